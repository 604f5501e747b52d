/*
 * Builds four-bar scenes by running builder steps in a fixed order on one Scene that they fill in
 * turn: harmony, then chord voicing, then bass, then pattern. Version 10 first runs the whole of
 * version 9, drops its contexts and notes, and repeats that order with its own builders. The
 * harmony, voicing and pattern steps each draw from a stream seeded by the scene seed and a label,
 * so extra draws in one do not shift the others.
 */
#include "phrases/FourBarGenerators.h"

#include "phrases/ArpPattern.h"
#include "phrases/CompletePhrasePattern.h"
#include "phrases/GeneratorSteps.h"
#include "phrases/RandomStreams.h"
#include "phrases/StreamLabels.h"
#include "phrases/V10ChordSpacing.h"
#include "phrases/V10Harmony.h"
#include "phrases/V7Harmony.h"
#include "phrases/V7Voicing.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tarvelo::onenote
{
namespace
{
constexpr std::uint64_t kSecondVariantSeed = 700330;
constexpr std::array<std::uint64_t, 10> kFirstVariantSeeds {
    700018, 700045, 700064, 700114, 700242, 700307, 700426, 700544, 700601, 700704,
};

std::uint64_t stream (const Scene& scene, std::string_view label, std::int32_t n = 0) noexcept
{
    return streamSeed (scene.seed, label, static_cast<std::uint32_t> (n));
}
} // namespace

std::int32_t arpVariant (std::uint64_t seed) noexcept
{
    if (seed == kSecondVariantSeed)
        return 2;
    return std::find (kFirstVariantSeeds.begin(), kFirstVariantSeeds.end(), seed) != kFirstVariantSeeds.end() ? 1 : 0;
}

void generateSceneV9 (Scene& scene, const SceneRequest& request, std::int32_t arpeggioVariant)
{
    startScene (scene, { request.seed, 9, request.category });
    chooseScenePalette (scene);

    auto harmony = stream (scene, labels::kV7Harmony);
    buildV7Harmony (scene, harmony);
    buildSceneFx (scene);
    buildScenePartSounds (scene);

    auto voicing = stream (scene, labels::kV7Voicing);
    voiceV7Chords (scene, voicing);
    buildBassFromHarmony (scene);

    // The variant enters only this stream's seed, so changing it leaves harmony and voicing as
    // they were.
    auto arpeggio = stream (scene, labels::kV9SourceDerivedArp, arpeggioVariant);
    buildArpPattern (scene, arpeggio);
}

void startSceneV10 (Scene& scene, const SceneRequest& request)
{
    generateSceneV9 (scene, request, arpVariant (request.seed));
    scene.generatorVersion = 10;
    // copyHarmonyRow writes only a row's used slots, so version 9 contexts beyond a shorter new
    // row would survive without this fill.
    scene.contexts.fill (HarmonyContext {});
    scene.contextCount = 0;
    for (auto& part : scene.parts)
        part.clearNotes();
}

void generateSceneV10 (Scene& scene, const SceneRequest& request)
{
    startSceneV10 (scene, request);
    chooseScenePalette (scene);
    buildSceneFx (scene);
    buildScenePartSounds (scene);

    auto harmony = stream (scene, labels::kV10ExplicitHarmony);
    buildV10Harmony (scene, harmony);
    auto spacing = stream (scene, labels::kV10VoiceSpacing);
    spaceV10Chords (scene, spacing);
    buildBassFromHarmony (scene);

    auto phrases = stream (scene, labels::kV10CompletePhrases);
    buildCompletePhrasePattern (scene, phrases);
}
} // namespace tarvelo::onenote
