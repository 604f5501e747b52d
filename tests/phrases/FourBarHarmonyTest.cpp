/*
 * Tests which chords a scene gets in versions 9 and 10 and how they are voiced in part 0. Random
 * choices are pinned in two ways: a second copy of the state replays the draws with boundedRandom,
 * or a state is picked whose next draws are known. Version 10 voicings are compared with those of
 * version 9 from the same seed, because spaceV10Chords keeps the searched notes except where an
 * explicit voicing takes over. Contexts, variant and colour context have to be set before a
 * voicing call.
 */
#include "phrases/FourBarHarmonyTables.h"
#include "phrases/GeneratorTexts.h"
#include "phrases/RandomStreams.h"
#include "phrases/V10ChordSpacing.h"
#include "phrases/V10Harmony.h"
#include "phrases/V7Harmony.h"
#include "phrases/V7Voicing.h"
#include "support/RandomStateSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvelo::onenote
{
using test::stateBeforeOutput;
using test::stepsBetween;

namespace
{
std::unique_ptr<Scene> sceneWith (std::initializer_list<HarmonyContext> contexts)
{
    auto scene = std::make_unique<Scene>();
    for (const auto& context : contexts)
        scene->contexts[static_cast<std::size_t> (scene->contextCount++)] = context;
    return scene;
}

// A state whose next draws give the wanted values.
std::uint64_t stateDrawing (const std::function<bool (std::uint64_t&)>& wanted)
{
    // Tries seeds upwards until the draws fit, and returns the untouched seed, not the probe that
    // has already advanced. A condition that no seed meets would keep this loop running forever.
    for (std::uint64_t seed = 1;; ++seed)
    {
        auto probe = seed;
        if (wanted (probe))
            return seed;
    }
}

// Pitches come in stored order, unsorted, so a comparison with an ascending list also checks the
// order of the voices.
std::vector<std::int32_t> pitchesAt (const ScenePart& part, std::int32_t start)
{
    std::vector<std::int32_t> pitches;
    for (int i = 0; i < part.noteCount; ++i)
        if (part.notes[static_cast<std::size_t> (i)].start == start)
            pitches.push_back (part.notes[static_cast<std::size_t> (i)].pitch);
    return pitches;
}

std::string messageOf (const std::function<void()>& call)
{
    try { call(); }
    catch (const std::runtime_error& e) { return e.what(); }
    return {};
}
} // namespace

TEST (OneNoteFourBarHarmony, ColoursChangeOnlyTheChordsTheirRulesApplyTo)
{
    struct Case
    {
        std::int32_t pitchClasses, degree, colour, expected;
    };
    // Colours count in scale steps from the chord's root, which is 0 for degree 0, 7 for degree 4
    // and 10 for degree 6. Colour 1 adds the seventh and 2 the second; 3 and 4 trade the third for
    // the second or the fourth. On degree 6 colour 4 turns 2 into 3, so {2, 5, 10} becomes {3, 5,
    // 10}.
    const Case cases[] {
        // Template 6 under colour 3: the third becomes the second; degree 6 holds 10, 2 and 5.
        { pitchClassSet (0, 3, 7), 0, 3, pitchClassSet (0, 2, 7) },
        { pitchClassSet (2, 5, 10), 6, 3, pitchClassSet (0, 5, 10) },
        { pitchClassSet (0, 3, 7), 0, 4, pitchClassSet (0, 5, 7) },
        { pitchClassSet (2, 5, 10), 6, 4, pitchClassSet (3, 5, 10) },
        { pitchClassSet (0, 3, 7), 0, 1, pitchClassSet (0, 3, 7, 10) },
        { pitchClassSet (2, 7, 10), 4, 1, pitchClassSet (2, 5, 7, 10) },
        { pitchClassSet (0, 3, 7), 0, 2, pitchClassSet (0, 2, 3, 7) },
        { pitchClassSet (2, 5, 10), 6, 2, pitchClassSet (0, 2, 5, 10) },
        // No room for a fifth class, no full triad to suspend, no colour.
        { pitchClassSet (0, 2, 3, 5, 7), 0, 1, pitchClassSet (0, 2, 3, 5, 7) },
        { pitchClassSet (0, 2, 3, 5, 7), 0, 2, pitchClassSet (0, 2, 3, 5, 7) },
        { pitchClassSet (0, 3, 7, 10), 0, 1, pitchClassSet (0, 3, 7, 10) },
        { pitchClassSet (0, 7), 0, 3, pitchClassSet (0, 7) },
        { pitchClassSet (0, 2, 3, 7), 0, 4, pitchClassSet (0, 2, 5, 7) },
        { pitchClassSet (0, 3, 7), 0, 0, pitchClassSet (0, 3, 7) },
    };
    for (const auto& c : cases)
        EXPECT_EQ (colourChord (c.pitchClasses, c.degree, c.colour), c.expected) << c.pitchClasses << " " << c.colour;
}

TEST (OneNoteFourBarHarmony, VersionNineHarmonyCopiesAColouredTemplate)
{
    int coloured[5] {};
    for (std::uint64_t seed = 0; seed < 400; ++seed)
    {
        auto scene = std::make_unique<Scene>();
        auto state = seed;
        buildV7Harmony (*scene, state);

        // Replays the draws on a second state, template first, then colour. Equal states
        // afterwards show that buildV7Harmony advanced by these two draws and no more.
        auto check = seed;
        const auto source = boundedRandom (check, 11);
        const auto k = boundedRandom (check, 10);
        EXPECT_EQ (state, check);
        ASSERT_EQ (scene->harmonySource, static_cast<std::int32_t> (source));
        // Six of the ten values leave the chords plain; 6 to 9 become colours 1 to 4. Being fatal,
        // the check also keeps the index into the five counters in range.
        ASSERT_EQ (scene->harmonyVariant, k < 6 ? 0 : static_cast<std::int32_t> (k) - 5);
        ++coloured[scene->harmonyVariant];

        const auto& row = kHarmonyTemplates[source];
        ASSERT_EQ (scene->contextCount, row.count);
        for (int i = 0; i < row.count; ++i)
        {
            auto expected = row.slots[static_cast<std::size_t> (i)];
            expected.pitchClasses = colourChord (expected.pitchClasses, expected.degree, scene->harmonyVariant);
            EXPECT_EQ (scene->contexts[static_cast<std::size_t> (i)], expected);
        }
        EXPECT_EQ (scene->contexts[static_cast<std::size_t> (row.count)], HarmonyContext {});
    }
    EXPECT_GT (coloured[0], 200); // 6 in 10
    for (int colour = 1; colour <= 4; ++colour)
        EXPECT_GT (coloured[colour], 15) << colour;
}

TEST (OneNoteFourBarHarmony, CandidatesRotateTheChordOverTwoOctavesAndThreeVariants)
{
    const auto minor = voicingCandidates (pitchClassSet (0, 3, 7));
    // Three rotations, two octaves and three variants make 18. Five of them leave the range -12 to
    // 18, with voices at -21, 19, -17, 24 and 27, so 13 stay.
    EXPECT_EQ (minor.generated, 18);
    EXPECT_EQ (minor.kept, 13);
    for (int j = 0; j < minor.kept; ++j)
    {
        const auto& voicing = minor.voicings[static_cast<std::size_t> (j)];
        ASSERT_EQ (voicing.count, 3);
        EXPECT_TRUE (std::is_sorted (voicing.pitches.begin(), voicing.pitches.begin() + 3));
        EXPECT_GE (voicing.pitches[0], -12);
        EXPECT_LE (voicing.pitches[2], 18);
    }
    // Rotation 0, octave -1: plain, second voice down, last voice up.
    EXPECT_EQ (minor.voicings[0].pitches[0], -12);
    // The plain voicing is {-12, -9, -5}. Moving its second voice down gives -21, which is
    // dropped, so the next one kept has the last voice raised to -5 + 12 = 7.
    EXPECT_EQ (minor.voicings[1].pitches[2], 7);
    EXPECT_EQ (voicingCandidates (0).generated, 0);
    EXPECT_EQ (voicingCandidates (0).kept, 0);
}

TEST (OneNoteFourBarHarmony, TheFirstChordPrefersTheDrawnCandidateNumber)
{
    // {0, 7, 10} keeps 10 candidates, none with a semitone or a wide span: q = 14 prefers 4.
    const auto candidates = voicingCandidates (pitchClassSet (0, 7, 10));
    ASSERT_EQ (candidates.kept, 10);
    // The null pointer stands for a first chord with no voices to lead from. The preferred number
    // wraps at the candidates kept, 14 mod 10 = 4, while 4 and 7 are taken as they are.
    EXPECT_EQ (cheapestVoicing (candidates, nullptr, 14), 4);
    EXPECT_EQ (cheapestVoicing (candidates, nullptr, 4), 4);
    EXPECT_EQ (cheapestVoicing (candidates, nullptr, 7), 7);

    const auto state = stateDrawing ([] (std::uint64_t& s) { return boundedRandom (s, 5) == 4 && boundedRandom (s, 3) == 2; });
    auto scene = sceneWith ({ { 0, 15360, 0, pitchClassSet (0, 7, 10), -1 } });
    auto drawn = state;
    voiceV7Chords (*scene, drawn);
    // Candidate 4, counted from zero: rotation 0 keeps two voicings in either octave, then comes
    // rotation 1 an octave down, {7, 10, 12} minus 12.
    EXPECT_EQ (pitchesAt (scene->parts[0], 0), (std::vector<std::int32_t> { -5, -2, 0 }));
    EXPECT_EQ (scene->parts[0].rangeLow, -12);
    EXPECT_EQ (scene->parts[0].rangeHigh, 18);
    EXPECT_EQ (scene->parts[0].notes[0].velocity, 0.57f);
    EXPECT_EQ (scene->parts[0].notes[0].length, 15360);
    EXPECT_EQ (stepsBetween (state, drawn), 2u);
}

TEST (OneNoteFourBarHarmony, LaterChordsLeadFromThePreviousVoices)
{
    // From {-5, -2, 0} the nearest voicing of {0, 3, 7} keeps 0 and moves by a step.
    const auto state = stateDrawing ([] (std::uint64_t& s) { return boundedRandom (s, 5) == 4 && boundedRandom (s, 3) == 2; });
    auto scene = sceneWith ({ { 0, 7680, 0, pitchClassSet (0, 7, 10), -1 }, { 7680, 7680, 0, pitchClassSet (0, 3, 7), -1 } });
    auto drawn = state;
    voiceV7Chords (*scene, drawn);
    // Voice by voice, -5 stays, -2 rises to 0 and 0 rises to 3.
    EXPECT_EQ (pitchesAt (scene->parts[0], 7680), (std::vector<std::int32_t> { -5, 0, 3 }));

    // A chord without pitch classes yields no candidates, so the search has to throw, even after a
    // first chord that could be voiced.
    auto empty = sceneWith ({ { 0, 7680, 0, pitchClassSet (0, 3, 7), -1 }, { 7680, 7680, 0, 0, -1 } });
    EXPECT_EQ (messageOf ([&] { auto s = state; voiceV7Chords (*empty, s); }), texts::kV7NoVoicing);
}

TEST (OneNoteFourBarHarmony, AnExplicitVoicingNeedsTwoNonZeroLowBitsAndAChordOfItsRoot)
{
    auto scene = sceneWith ({ { 0, 7680, 0, pitchClassSet (0, 3, 7), 0 }, { 7680, 7680, 4, pitchClassSet (2, 7, 11), 7 } });
    // Values that the call has to overwrite; starting from 0 and -1 would hide a missing reset.
    scene->harmonyVariant = 9;
    scene->colourContext = 4;

    // Low bits 00: no voicing, one draw.
    const auto none = stateBeforeOutput (0x1234567890ABCDE4ull);
    auto state = none;
    chooseExplicitVoicing (*scene, state);
    EXPECT_EQ (scene->harmonyVariant, 0);
    EXPECT_EQ (scene->colourContext, -1);
    EXPECT_EQ (stepsBetween (none, state), 1u);

    // Roots that no voicing row has: nothing after the draw either.
    auto rootless = sceneWith ({ { 0, 7680, 1, pitchClassSet (2, 5, 8), 2 }, { 7680, 7680, 1, pitchClassSet (2, 5, 9), 2 } });
    const auto before = rootless->contexts;
    state = stateBeforeOutput (0x1234567890ABCDE5ull);
    chooseExplicitVoicing (*rootless, state);
    EXPECT_EQ (rootless->harmonyVariant, 0);
    EXPECT_EQ (rootless->colourContext, -1);
    EXPECT_EQ (rootless->contexts, before);

    // Otherwise a row of root 0 or 7 recolours a chord of that root.
    for (std::uint64_t seed = 0; seed < 200; ++seed)
    {
        auto drawn = sceneWith ({ { 0, 7680, 0, pitchClassSet (0, 3, 7), 0 }, { 7680, 7680, 4, pitchClassSet (2, 7, 11), 7 } });
        auto s = seed;
        chooseExplicitVoicing (*drawn, s);
        if (drawn->harmonyVariant == 0)
            continue;
        const auto& voicing = kExplicitVoicings[static_cast<std::size_t> (drawn->harmonyVariant - 1)];
        ASSERT_TRUE (voicing.root == 0 || voicing.root == 7);
        ASSERT_TRUE (drawn->colourContext == 0 || drawn->colourContext == 1);
        const auto& chord = drawn->contexts[static_cast<std::size_t> (drawn->colourContext)];
        EXPECT_EQ (chord.root, voicing.root);
        EXPECT_EQ (chord.pitchClasses, voicing.pitchClasses);
        // The assertion above limits the index to 0 or 1, so 1 minus it is the other chord, which
        // has to keep its set.
        const auto& other = drawn->contexts[static_cast<std::size_t> (1 - drawn->colourContext)];
        EXPECT_EQ (other.pitchClasses, other.root == 0 ? pitchClassSet (0, 3, 7) : pitchClassSet (2, 7, 11));
    }
}

TEST (OneNoteFourBarHarmony, VersionTenHarmonyCopiesAProgression)
{
    for (std::uint64_t seed = 0; seed < 100; ++seed)
    {
        auto scene = std::make_unique<Scene>();
        auto state = seed;
        buildV10Harmony (*scene, state);
        auto check = seed;
        // The progression is the first draw, out of 46. Later draws may give one chord an explicit
        // voicing, so that chord is left out below; with colour context -1 all are compared.
        const auto& row = kProgressions[boundedRandom (check, 46)];
        ASSERT_EQ (scene->contextCount, row.count);
        for (int i = 0; i < row.count; ++i)
            if (i != scene->colourContext)
                EXPECT_EQ (scene->contexts[static_cast<std::size_t> (i)], row.slots[static_cast<std::size_t> (i)]);
    }
}

TEST (OneNoteFourBarHarmony, AnExplicitVoicingSitsAtTheOctaveNearestTheSearchedChord)
{
    // Row 1 ({3, 7, 10}, root 3: 3, 15, 19, 22) fits -12..28 moved by -12 or 0.
    const auto layout = [] {
        auto scene = sceneWith ({ { 0, 7680, 0, pitchClassSet (0, 3, 7), 0 }, { 7680, 7680, 2, pitchClassSet (3, 7, 10), 3 } });
        scene->harmonyVariant = 2;
        scene->colourContext = 1;
        return scene;
    };
    for (std::uint64_t seed = 0; seed < 30; ++seed)
    {
        auto searched = layout();
        auto s = seed;
        voiceV7Chords (*searched, s);
        // Starts from the same seed as the scene before, so the chord search finds the same notes
        // in both and any difference comes from the explicit voicing.
        auto spaced = layout();
        s = seed;
        spaceV10Chords (*spaced, s);

        const auto& part = spaced->parts[0];
        EXPECT_EQ (part.rangeLow, -12);
        EXPECT_EQ (part.rangeHigh, 28);
        EXPECT_EQ (pitchesAt (part, 0), pitchesAt (searched->parts[0], 0));

        const auto nearSearched = pitchesAt (searched->parts[0], 7680);
        // Sums, over the four voicing pitches, the distance to the nearest pitch of the searched
        // chord. The starting value 100 exceeds any distance possible here, as all pitches lie
        // between -12 and 22.
        const auto cost = [&nearSearched] (std::int32_t shift) {
            int total = 0;
            for (const auto pitch : { 3, 15, 19, 22 })
            {
                int nearest = 100;
                for (const auto other : nearSearched)
                    nearest = std::min (nearest, std::abs (pitch + shift - other));
                total += nearest;
            }
            return total;
        };
        // Only these two moves fit the range: +12 would put 22 at 34, and -24 would put 3 at -21.
        // On a tie the lower octave wins.
        const auto shift = cost (-12) <= cost (0) ? -12 : 0;
        EXPECT_EQ (pitchesAt (part, 7680), (std::vector<std::int32_t> { 3 + shift, 15 + shift, 19 + shift, 22 + shift })) << seed;
        for (int i = 0; i < part.noteCount; ++i)
            EXPECT_EQ (part.notes[static_cast<std::size_t> (i)].id, i + 1);
    }

    // Without an explicit voicing the searched chords stay, and so does the range.
    auto plain = layout();
    // The colour context stays 1, so the variant alone switches the explicit voicing off.
    plain->harmonyVariant = 0;
    auto searched = layout();
    std::uint64_t a = 5, b = 5;
    spaceV10Chords (*plain, a);
    voiceV7Chords (*searched, b);
    EXPECT_EQ (plain->parts[0], searched->parts[0]);

    // A colour context whose set is not the row's keeps the searched chord, in the raised range.
    auto mismatched = layout();
    // Adding 2 makes the set differ from row 1's {3, 7, 10}, so the row is not used although
    // variant and root still fit.
    mismatched->contexts[1].pitchClasses = pitchClassSet (3, 7, 10, 2);
    auto searchedMismatch = layout();
    searchedMismatch->contexts[1].pitchClasses = pitchClassSet (3, 7, 10, 2);
    a = 5, b = 5;
    spaceV10Chords (*mismatched, a);
    voiceV7Chords (*searchedMismatch, b);
    // Only the notes are compared, since the upper end of the range is 28 here and 18 after
    // voiceV7Chords.
    EXPECT_EQ (mismatched->parts[0].notes, searchedMismatch->parts[0].notes);
    EXPECT_EQ (mismatched->parts[0].rangeHigh, 28);
}
} // namespace tarvelo::onenote
