/*
 * Turns a request into the shared parts of a scene, with the version's step table deciding the
 * rule, stream label or scale at each stage. startScene has to come first, because the later steps
 * look up the version in the scene. The palette must be set before the effect recipe, and both
 * before the part sounds, which take the palette and the drawn division. The bass draws nothing at
 * random but needs the harmonic timeline filled in.
 */
#include "phrases/GeneratorSteps.h"

#include "phrases/FxRecipeBuilder.h"
#include "phrases/GeneratorTexts.h"
#include "phrases/MinorScale.h"
#include "phrases/RandomStreams.h"
#include "phrases/SoundRecipeBuilder.h"
#include "phrases/VersionSteps.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tarvelo::onenote
{
namespace
{
constexpr std::array<std::int32_t, 6> kPaletteByCategory { 0, 6, 6, 1, 1, 3 };
constexpr std::array<std::int32_t, 5> kPaletteList { 0, 1, 2, 3, 6 };
constexpr std::uint32_t kDrawnPaletteCount = 7;
constexpr float kSceneFxAmountCMax = 0.72f;

constexpr int kBassPart = 1;
constexpr int kPatternPart = 2;
constexpr std::int32_t kBassRangeLow = -36;
constexpr std::int32_t kBassRangeHigh = -13;
constexpr float kBassVelocity = 0.7f;

// Checks the range before the cast, so the result can index the palette table or number a stream;
// -1 and 6 both throw.
std::uint32_t checkedCategory (std::int32_t category)
{
    if (category < 0 || category >= static_cast<std::int32_t> (kPaletteByCategory.size()))
        throw std::runtime_error (texts::kUnsupportedCategory);
    return static_cast<std::uint32_t> (category);
}

std::int32_t degreeBassPitch (std::int32_t degree) noexcept
{
    return scaleDegreePitch (degree) - 24;
}

// Drops the root two octaves, or three when two would still end above -13: root 11 gives -13,
// while root 12 would give -12 and so becomes -24.
std::int32_t rootBassPitch (std::int32_t root) noexcept
{
    return root - 24 <= kBassRangeHigh ? root - 24 : root - 36;
}
} // namespace

void startScene (Scene& scene, const SceneRequest& request)
{
    const auto& steps = versionSteps (request.generatorVersion);
    resetScene (scene);
    scene.seed = request.seed;
    scene.generatorVersion = steps.version;
    scene.bars = steps.bars;
    scene.reserved = 0;
    if (steps.moodVersion)
        scene.category = request.category;
}

std::int32_t paletteForCategory (std::int32_t category)
{
    return kPaletteByCategory[checkedCategory (category)];
}

void chooseScenePalette (Scene& scene)
{
    const auto& steps = versionSteps (scene.generatorVersion);
    if (steps.paletteRule == PaletteRule::ByCategory)
    {
        scene.palette = paletteForCategory (scene.category);
        return;
    }

    auto state = streamSeed (scene.seed, steps.paletteLabel, 0);
    scene.palette = steps.paletteRule == PaletteRule::DrawnFromSeven
                        ? static_cast<std::int32_t> (boundedRandom (state, kDrawnPaletteCount))
                        : kPaletteList[boundedRandom (state, static_cast<std::uint32_t> (kPaletteList.size()))];
}

void buildSceneFx (Scene& scene)
{
    const auto& steps = versionSteps (scene.generatorVersion);
    // Versions without moods use stream number 0 and skip the category check, so a category
    // outside 0..5 throws here only under a mood version.
    const auto n = steps.moodVersion ? checkedCategory (scene.category) : 0u;
    auto state = streamSeed (scene.seed, steps.fxLabel, n);

    auto fx = buildFxRecipe (scene.palette, state);
    fx.amountA = fx.amountA * steps.fxAmountAScale;
    // This cap holds for each palette, not just the one that buildFxRecipe caps itself.
    fx.amountC = std::min (fx.amountC, kSceneFxAmountCMax);
    scene.fx = fx;
}

void buildScenePartSound (Scene& scene, int partIndex)
{
    const auto& steps = versionSteps (scene.generatorVersion);
    auto& part = scene.parts.at (static_cast<std::size_t> (partIndex));
    part.role = kGeneratedPartRoles[static_cast<std::size_t> (partIndex)];
    part.layerMask = 1u << partIndex;

    // One state serves both the sound and the touches, so the touches go on from wherever
    // buildPartSound left the stream.
    auto state = streamSeed (scene.seed, steps.partLabel, static_cast<std::uint32_t> (partIndex));
    part.sound = buildPartSound (part.role, scene.palette, scene.fx.division, state);
    if (partIndex != kBassPart)
        applySoundTouches (part.sound, *steps.touches, partIndex == kPatternPart, steps.patternMonophonic, state);
}

void buildScenePartSounds (Scene& scene)
{
    for (int i = 0; i < kScenePartCount; ++i)
        buildScenePartSound (scene, i);
}

void buildBassFromHarmony (Scene& scene)
{
    const auto form = versionSteps (scene.generatorVersion).bassForm;
    auto& bass = scene.parts[kBassPart];
    bass.rangeLow = kBassRangeLow;
    bass.rangeHigh = kBassRangeHigh;
    bass.clearNotes();

    for (int i = 0; i < scene.usedContextCount(); ++i)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (i)];
        const auto pitch = form == BassForm::Degree ? degreeBassPitch (context.degree) : rootBassPitch (context.root);
        auto* last = bass.noteCount > 0 ? &bass.notes[static_cast<std::size_t> (bass.noteCount - 1)] : nullptr;
        // Only the pitch is compared, so this relies on contexts following one another in time:
        // two contexts of 3840 ticks on one pitch give a single note of 7680.
        if (last != nullptr && last->pitch == pitch)
            last->length += context.length; // a tie over a repeated pitch is not cut at the phrase end
        else
            bass.appendNote (context.start, context.length, pitch, kBassVelocity, false);
    }
    bass.sortNotes();
}
} // namespace tarvelo::onenote
