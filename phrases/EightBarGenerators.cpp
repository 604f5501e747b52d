/*
 * Runs one chain of steps for four generator versions: sounds, chord source, harmony, chords,
 * bass, pattern and a closing mood pass. A row of kEightBarVersions, picked by the version of the
 * source library, supplies the accepted categories and stream labels. Mood, chord and pattern
 * draws use three separately seeded states, so an extra draw in one stage does not shift another
 * stage's stream. The scene carries results from step to step, so the order of the calls is part
 * of the result.
 */
#include "phrases/EightBarGenerators.h"

#include "phrases/EightBarTexts.h"
#include "phrases/ExactTimePattern.h"
#include "phrases/GeneratorSteps.h"
#include "phrases/GeneratorTexts.h"
#include "phrases/HeldPattern.h"
#include "phrases/MoodSounds.h"
#include "phrases/RandomStreams.h"
#include "phrases/SourceHarmony.h"
#include "phrases/SourcePick.h"
#include "phrases/StreamLabels.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace tarvelo::onenote
{
namespace
{
// What the four versions do differently beyond the common steps and the source builders.
struct EightBarVersion
{
    std::int32_t version;
    SourceVersion sources;
    std::int32_t lowestCategory; // accepted categories; none checked without a message
    std::int32_t highestCategory;
    const char* categoryMessage;
    std::string_view moodLabel;  // n = category; empty: no mood stream
    std::string_view chordLabel; // n = category in the mood versions, else 0
    std::string_view patternLabel;
    bool moodTouches;
};

// clang-format off
const std::array<EightBarVersion, 4> kEightBarVersions {{
    { 11, SourceVersion::v11, -1, 5, nullptr,                 {},                       labels::kV11SourceChordPerformance, labels::kV11CompleteEarCandy,    false },
    { 12, SourceVersion::v12, 2,  5, texts::kV12Categories,   labels::kV12MoodSound,    labels::kV12SourceHarmony,          labels::kV12CompleteEarCandy,    true },
    { 13, SourceVersion::v13, 0,  5, texts::kV13Categories,   labels::kV13MoodSound,    labels::kV13SourceHarmony,          labels::kV13CompleteEarCandy,    true },
    { 15, SourceVersion::v15, 1,  5, texts::kV15Categories,   labels::kV15PreviewSound, labels::kV15SourceHarmony,          labels::kV15ExactTimeEarCandy,   false },
}};
// clang-format on

const EightBarVersion& eightBarVersion (SourceVersion sources) noexcept
{
    for (const auto& entry : kEightBarVersions)
        if (entry.sources == sources)
            return entry;
    // Reached for a source version that has no row; the last row is the one of version 15.
    return kEightBarVersions.back();
}

// Both limits are accepted values: version 12 takes 2..5, so 1 throws. Version 11 has no message,
// so its limits go unread and a category of any value passes.
void checkCategory (const EightBarVersion& version, std::int32_t category)
{
    if (version.categoryMessage != nullptr && (category < version.lowestCategory || category > version.highestCategory))
        throw std::runtime_error (version.categoryMessage);
}

// The stream value of a stage: the category in the mood versions, 0 in version 11.
std::uint32_t streamValue (const Scene& scene) noexcept
{
    // A plain cast would turn a negative category into a huge unsigned number. Category 0 yields
    // the same 0.
    return scene.category < 0 ? 0u : static_cast<std::uint32_t> (scene.category);
}

void buildPartSounds (Scene& scene, const EightBarVersion& version, std::uint64_t& moodState)
{
    // The touches draw from one shared state, so the parts must keep this order for a seed to give
    // the same sounds.
    for (int i = 0; i < kScenePartCount; ++i)
    {
        buildScenePartSound (scene, i);
        if (version.moodTouches)
            applyMoodTouches (scene.parts[static_cast<std::size_t> (i)].sound, scene.category, i, moodState);
    }
}

std::int32_t chooseChordSource (const Scene& scene, const SourceLibrary& sources, std::uint64_t& state)
{
    // Version 11 draws a position in the library's list of chord rows and ignores the category;
    // the others search the table with it.
    switch (sources.version)
    {
        case SourceVersion::v11: return sources.chordRows.rows[drawListPosition (sources.chordRows, state)];
        case SourceVersion::v12: return pickSource (sources.table, scene.category, true, state);
        case SourceVersion::v13: return pickSource (sources.table, scene.category, true, state, -1);
        case SourceVersion::v15: break;
    }
    // The break for version 15 leads here, which also gives the function a result for a value
    // outside the listed cases.
    return pickSource (sources.table, scene.category, true, state, false, 0);
}

void buildPattern (Scene& scene, const SourceLibrary& sources, std::uint64_t& state)
{
    if (sources.version == SourceVersion::v15)
        buildExactTimePattern (scene, state, sources.table);
    else
        buildHeldPattern (scene, state, sources);
}

void finishMood (Scene& scene, const SourceLibrary& sources, std::uint64_t& moodState)
{
    // Versions 11 and 12 pass through unchanged. Version 13 looks its chord row up again through
    // scene.harmonySource, so the harmony has to be settled before this runs.
    if (sources.version == SourceVersion::v13)
        applyV13MoodFinish (scene, sourceRow (sources.table, scene.harmonySource).pairGroup, moodState);
    else if (sources.version == SourceVersion::v15)
        applyV15MoodFinish (scene, moodState);
}
} // namespace

void generateSourceScene (Scene& scene, const SceneRequest& request, const SourceLibrary& sources)
{
    const auto& version = eightBarVersion (sources.version);
    // This check and the category check come before startScene, so a refused request leaves the
    // scene as it was.
    if (request.generatorVersion != version.version)
        throw std::runtime_error (texts::kUnsupportedGeneratorVersion);
    checkCategory (version, request.category);

    startScene (scene, request);
    chooseScenePalette (scene);
    buildSceneFx (scene);
    // Taken after startScene, because it reads scene.category and not the request.
    const auto n = streamValue (scene);
    // Used at both ends of the function: version 13 draws its part touches from it and later
    // continues with the finish, so one more touch would move the finish too. Version 11 seeds it
    // but has no step that receives it for drawing beyond the untouched loop.
    auto moodState = streamSeed (scene.seed, version.moodLabel, n);
    buildPartSounds (scene, version, moodState);

    auto chordState = streamSeed (scene.seed, version.chordLabel, n);
    const auto& chordRow = sourceRow (sources.table, chooseChordSource (scene, sources, chordState));
    // Second draw from the chord stream; placed before the source draw, it would change which row
    // a seed picks.
    scene.harmonyVariant = static_cast<std::int32_t> (randomBit (chordState));
    buildSourceHarmony (scene, chordRow, sources.version);
    buildSourceChords (scene, chordRow, sources.version);
    buildBassFromHarmony (scene);

    auto patternState = streamSeed (scene.seed, version.patternLabel, n);
    buildPattern (scene, sources, patternState);
    finishMood (scene, sources, moodState);
}

// Differs from the three functions below in the library it asks for; the version check in
// generateSourceScene applies to them alike.
void generateSceneV11 (Scene& scene, const SceneRequest& request)
{
    generateSourceScene (scene, request, builtInSources (SourceVersion::v11));
}

void generateSceneV12 (Scene& scene, const SceneRequest& request)
{
    generateSourceScene (scene, request, builtInSources (SourceVersion::v12));
}

void generateSceneV13 (Scene& scene, const SceneRequest& request)
{
    generateSourceScene (scene, request, builtInSources (SourceVersion::v13));
}

void generateSceneV15 (Scene& scene, const SceneRequest& request)
{
    generateSourceScene (scene, request, builtInSources (SourceVersion::v15));
}
} // namespace tarvelo::onenote
