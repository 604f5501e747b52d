/*
 * Drives Engine through its public calls and checks the results in three places: the snapshot
 * text, the performance text and the phrase handed over by takePublishedPhrase. The small helpers
 * parse those texts, so a check sees the state as it would be saved. Many tests first restore an
 * edited text to reach a state the setters cannot produce, then make one call and compare. A take
 * reports what was published since the previous take, so tests that watch for publication empty
 * the pending phrase first. Bag rules are also checked directly through rebuildBag, without an
 * engine.
 */
#include "phrases/OneNoteEngine.h"

#include "phrases/PerformanceBag.h"
#include "phrases/PerformanceJson.h"
#include "phrases/PhraseCatalogueLookup.h"
#include "support/PerformanceTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace tarvelo::onenote
{
namespace
{
using test::editedPerformanceText;
using test::performanceTextAt;

// EXPECT rather than ASSERT, because ASSERT macros return void and cannot stand in a function with
// a result. A text that fails to read is therefore reported here, yet the caller still receives a
// state.
std::unique_ptr<PerformanceState> stateOf (const Engine& engine)
{
    auto state = std::make_unique<PerformanceState>();
    EXPECT_TRUE (readPerformanceJson (engine.getPerformanceSnapshotJson(), *state));
    return state;
}

// Each call takes and parses a fresh snapshot, so values fetched before and after a change can be
// compared. A misspelt key gives a void var, which converts to 0 as an int and can hide a mistake
// in a check.
juce::var field (const Engine& engine, const char* key)
{
    return juce::JSON::parse (engine.getPerformanceSnapshotJson())[key];
}

// Uses the performance text, not the snapshot: after a snapshot restore the two can hold different
// roots, as the test with root 70 shows.
int soundingRoot (const Engine& engine) { return juce::JSON::parse (engine.getPerformanceJson())["root"]; }

TEST (OneNoteEngine, ANewEngineHasItsFirstPhrasePublished)
{
    Engine engine (9);
    EXPECT_FALSE (engine.hasPerformanceState());
    EXPECT_TRUE (engine.takePublishedPhrase());
    EXPECT_FALSE (engine.takePublishedPhrase()); // nothing newer
    const auto state = stateOf (engine);
    EXPECT_EQ (engine.takenPhrase().phraseIndex, state->index);
    EXPECT_GT (engine.takenPhrase().eventCount, 0);
    // rebuildBag leaves the cursor at 0, so 1 means the first bag entry has already been taken as
    // the current phrase.
    EXPECT_EQ (state->cursor, 1);
    EXPECT_EQ (state->mood, 0);
    EXPECT_TRUE (qualifiesForBag (state->index, 0, -1, kLatestCatalogueVersion));
    EXPECT_TRUE (Engine::isValidPerformanceJson (engine.getPerformanceJson()));
}

TEST (OneNoteEngine, SeedsMakeThePerformanceRepeatable)
{
    Engine a (42), b (42);
    EXPECT_EQ (a.getPerformanceSnapshotJson(), b.getPerformanceSnapshotJson());
    for (int k = 0; k < 5; ++k)
    {
        // Alternating 0 and 3 makes each call a real key change. Key 0 also draws from the stored
        // seed, so the two engines stay equal only if key draws and pattern rolls use up random
        // numbers in the same order.
        a.setKey (k % 2 == 0 ? 0 : 3);
        b.setKey (k % 2 == 0 ? 0 : 3);
        a.rollPattern();
        b.rollPattern();
    }
    EXPECT_EQ (a.getPerformanceSnapshotJson(), b.getPerformanceSnapshotJson());

    // Seed 0 draws from the process random source.
    Engine c (0), d (0);
    EXPECT_NE (field (c, "random"), field (d, "random"));
    EXPECT_NE (field (c, "random").toString(), "0");
}

TEST (OneNoteEngine, MoodSettersChooseOnlyTheirMoods)
{
    Engine engine (3);
    const auto before = engine.getPerformanceSnapshotJson();
    // Moods 1 and 5 exist in the catalogue but are not offered by the setters, 7 and -1 are out of
    // range, and 0 is already current. None of them may alter the text or mark the engine as
    // having a performance.
    for (const int mood : { 1, 5, 7, -1, 0 })
        engine.setMood (mood);
    EXPECT_EQ (engine.getPerformanceSnapshotJson(), before);
    EXPECT_FALSE (engine.hasPerformanceState());

    // Under performance version 0 the current mood moves on and switches to version 1.
    ASSERT_TRUE (engine.restorePerformance (editedPerformanceText (before, { { "performanceVersion", 0 } })));
    const auto index = int (field (engine, "index"));
    engine.setMood (0);
    EXPECT_EQ (int (field (engine, "performanceVersion")), 1);
    EXPECT_NE (int (field (engine, "index")), index);
    EXPECT_EQ (int (field (engine, "cursor")), 1); // a rebuilt bag

    struct Step
    {
        int from, direction, to;
    };
    // Steps walk the ring 0, 2, 3, 4, 6 and wrap at both ends. From 0 a step up skips 1 and gives
    // 2, a step down gives 6; from 4 a step up skips 5 and gives 6. Direction 0 stays where it is.
    for (const auto& s : { Step { 0, 1, 2 }, Step { 0, -1, 6 }, Step { 4, 1, 6 }, Step { 4, -1, 3 }, Step { 6, 1, 0 },
                           Step { 2, -1, 0 }, Step { 3, 0, 3 } })
    {
        engine.setMood (s.from);
        engine.stepMood (s.direction);
        EXPECT_EQ (engine.getMood(), s.to) << s.from << " by " << s.direction;
        // The phrase has to move along with the mood number, otherwise the state would name one
        // mood while playing a phrase of another.
        EXPECT_EQ (bagMood (field (engine, "index"), kLatestCatalogueVersion), s.to);
    }
}

TEST (OneNoteEngine, RollPatternLeavesAMoodTheSettersNeverChoose)
{
    // A restore can bring in mood 5 and a genre, neither of which the setters give. Rolling from
    // there falls back to mood 0 with genre -1, meaning no genre restriction, and builds a new bag
    // whose first entry is taken at once.
    Engine engine (11);
    ASSERT_TRUE (engine.restorePerformance (performanceTextAt (1700, { { "genre", 3 }, { "bag", test::qualifyingBag (5, 3) } })));
    EXPECT_EQ (engine.getMood(), 5);
    engine.rollPattern();
    EXPECT_EQ (engine.getMood(), 0);
    EXPECT_EQ (int (field (engine, "genre")), -1);
    EXPECT_EQ (bagMood (field (engine, "index"), kLatestCatalogueVersion), 0);
    EXPECT_EQ (int (field (engine, "cursor")), 1);

    // Within a choosable mood it takes the next bag entry.
    const auto bag = *field (engine, "bag").getArray();
    // With the cursor at 1, this roll must play bag[1]. The array was copied out beforehand
    // because the var returned by field() is a temporary.
    engine.rollPattern();
    EXPECT_EQ (field (engine, "index"), bag[1]);
}

TEST (OneNoteEngineBag, BagsHoldTheirMoodAndNeverStartWithThePlayingPhrase)
{
    auto state = std::make_unique<PerformanceState>();
    // A shuffle puts 17 first only now and then, so a single seed would prove little. Many seeds
    // make it likely that the rule against repeating the playing phrase is really exercised.
    for (std::uint64_t seed = 1; seed <= 300; ++seed)
    {
        state->seed = seed;
        state->index = 17; // a mood 0 phrase
        rebuildBag (*state);
        ASSERT_NE (state->bag[0], 17) << seed;
    }
    struct Case
    {
        int mood, genre;
    };
    // Genre -1 accepts phrases of any genre, while 2 and 6 narrow the bag further. The state still
    // holds index 17 from the loop above.
    for (const auto& c : { Case { 0, -1 }, Case { 3, -1 }, Case { 6, -1 }, Case { 0, 2 }, Case { 2, 6 } })
    {
        state->mood = c.mood;
        state->genre = c.genre;
        rebuildBag (*state);
        const auto begin = state->bag.begin(), end = begin + state->bagCount;
        EXPECT_EQ (state->bagCount, test::qualifyingBag (c.mood, c.genre).getArray()->size());
        // These two phrases belong to mood 0 in the current catalogue, but only without a genre.
        // The mood 3 case must not contain them, although 2339 counted as mood 3 under catalogue
        // version 16, as the last check shows.
        EXPECT_EQ (std::find (begin, end, 2339) != end, c.mood == 0 && c.genre < 0) << c.mood;
        EXPECT_EQ (std::find (begin, end, 2340) != end, c.mood == 0 && c.genre < 0) << c.mood;
        EXPECT_TRUE (std::none_of (begin, end, isBarredPhrase));
        EXPECT_TRUE (std::all_of (begin, end, [&] (int i) { return qualifiesForBag (i, c.mood, c.genre, 17); }));
        // Rebuilding only fills and orders the bag; taking the first entry is left to the caller.
        EXPECT_EQ (state->cursor, 0);
    }
    EXPECT_EQ (bagMood (2339, 16), 3);
}

TEST (OneNoteEngine, KeysAreSetDrawnAndNamed)
{
    Engine engine (5);
    // Neither call counts as a change: 2 is the default key, and 25 lies beyond the last key, 24.
    engine.setKey (2); // the current key
    EXPECT_FALSE (engine.hasPerformanceState());
    engine.setKey (25);
    EXPECT_EQ (engine.getKey(), 2);
    EXPECT_FALSE (engine.hasPerformanceState());

    const auto seedBefore = field (engine, "random");
    engine.setKey (0);
    EXPECT_TRUE (engine.hasPerformanceState());
    EXPECT_EQ (engine.getKey(), 0);
    const auto resolved = int (field (engine, "resolvedKey"));
    EXPECT_TRUE (resolved >= 1 && resolved <= 24);
    // Choosing the random key consumes a draw, so the stored seed moves on and a later restore
    // continues from there.
    EXPECT_NE (field (engine, "random"), seedBefore);

    engine.setKey (9);
    EXPECT_EQ (int (field (engine, "resolvedKey")), 9);

    struct Name
    {
        int key;
        const char* text;
    };
    // Keys run in major and minor pairs from C: (key - 1) / 2 is the note and an odd key is major.
    // For 15 that is 7, so G Major; for 24 it is 11, so B Minor. Numbers outside 1 to 24 read as
    // Random.
    for (const auto& n : { Name { 0, "Random" }, Name { 25, "Random" }, Name { -1, "Random" }, Name { 1, "C Major" },
                           Name { 4, "C# Minor" }, Name { 24, "B Minor" }, Name { 15, "G Major" } })
        EXPECT_EQ (Engine::keyName (n.key), n.text) << n.key;
    // Unlike keys, moods and layers outside their range still get a real name instead of a
    // fallback word.
    EXPECT_EQ (Engine::moodName (-2), "Dark");
    EXPECT_EQ (Engine::moodName (3), "Wavy");
    EXPECT_EQ (Engine::moodName (9), "Cinematic");
    EXPECT_EQ (Engine::layerName (-1), "Chords");
    EXPECT_EQ (Engine::layerName (1), "Bass");
    EXPECT_EQ (Engine::layerName (5), "Lead");
}

TEST (OneNoteEngine, TheKeyTextFollowsTheSoundingRoot)
{
    struct Case
    {
        int key, resolvedKey, performanceVersion;
        const char* text;
    };
    // Under performance version 1 the note comes from the sounding root and only major or minor
    // from the resolved key: root 64 gives 64 % 12 = 4, an E, so key 5 reads E Major. Under
    // version 0 the key number alone decides, and 5 reads D Major.
    for (const auto& c : { Case { 0, 2, 1, "Random (E Minor)" }, Case { 5, 5, 1, "E Major" }, Case { 5, 5, 0, "D Major" },
                           Case { 0, 5, 0, "Random (D Major)" } })
    {
        Engine engine (8);
        ASSERT_TRUE (engine.restorePerformance (test::editedPerformanceText (
            test::enginePerformanceText (64),
            { { "key", c.key }, { "resolvedKey", c.resolvedKey }, { "performanceVersion", c.performanceVersion } })));
        if (c.performanceVersion == 1)
            ASSERT_EQ (soundingRoot (engine), 64);
        EXPECT_EQ (engine.getKeyDisplayText(), c.text);
    }
}

TEST (OneNoteEngine, LayerMutesPublishAndLocksWaitForThePhraseChange)
{
    Engine engine (12);
    ASSERT_TRUE (engine.restorePerformance (test::enginePerformanceText (60, kRecipeSoundBank)));
    engine.takePublishedPhrase();
    const auto index = int (field (engine, "index"));

    engine.setLayerMuted (2, true);
    EXPECT_TRUE (engine.isLayerMuted (2));
    ASSERT_TRUE (engine.takePublishedPhrase());
    EXPECT_TRUE (engine.takenPhrase().mute[2]);
    engine.setLayerMuted (2, true); // unchanged: nothing published
    // Layers are numbered 0 to 2, so 3 is ignored rather than written past the mutes.
    engine.setLayerMuted (3, true);
    EXPECT_FALSE (engine.takePublishedPhrase());

    engine.setLayerSoundLocked (1, true);
    EXPECT_TRUE (engine.isLayerSoundLocked (1));
    EXPECT_FALSE (engine.takePublishedPhrase());
    const auto lockedSound = engine.getLayerSound (1);
    engine.rollPattern();
    const auto next = int (field (engine, "index"));
    ASSERT_NE (next, index);
    // An unlocked layer takes its sound from the new phrase, so its sound number equals the phrase
    // index. The locked bass keeps the number it had before the roll, and an invalid layer answers
    // -1.
    EXPECT_EQ (engine.getLayerSound (0), next);
    EXPECT_EQ (engine.getLayerSound (1), lockedSound);
    EXPECT_EQ (engine.getLayerSound (2), next);
    EXPECT_EQ (engine.getLayerSound (3), -1);
    EXPECT_FALSE (engine.isLayerSoundLocked (-1));
}

TEST (OneNoteEngine, AdoptingTheCurrentSoundBankAlwaysAsksForAWheelReset)
{
    Engine engine (13);
    engine.takePublishedPhrase();
    // The bank is already current, so there is nothing to publish and no performance to save, but
    // the wheel reset is still requested. That request is cleared by the first take.
    engine.adoptCurrentSoundBank();
    EXPECT_TRUE (engine.takePitchWheelResetRequest());
    EXPECT_FALSE (engine.takePitchWheelResetRequest());
    EXPECT_FALSE (engine.takePublishedPhrase());
    EXPECT_FALSE (engine.hasPerformanceState());

    Engine legacy (13);
    ASSERT_TRUE (legacy.restorePerformance (test::enginePerformanceText (60, kPresetSoundBank)));
    EXPECT_FALSE (legacy.isSoundBankCurrent());
    legacy.takePublishedPhrase();
    EXPECT_FALSE (legacy.takenPhrase().soundBankCurrent);
    legacy.adoptCurrentSoundBank();
    EXPECT_TRUE (legacy.isSoundBankCurrent());
    EXPECT_TRUE (legacy.takePitchWheelResetRequest());
    EXPECT_FALSE (legacy.takePublishedPhrase()) << "the same notes under the loaded sound play on";
    // A take that returns false can still refresh the taken phrase: its sound bank flag was false
    // after the previous take and is true now.
    EXPECT_TRUE (legacy.takenPhrase().soundBankCurrent);
    EXPECT_EQ (*field (legacy, "soundPresetIds").getArray(), (juce::Array<juce::var> { "", "", "" }));
}

TEST (OneNoteEngine, RestoresSetTheRootAndResetReturnsToTheDefaults)
{
    Engine engine (21);
    const auto text = test::editedPerformanceText (test::enginePerformanceText (50), { { "key", 7 }, { "resolvedKey", 7 } });
    ASSERT_TRUE (engine.restorePerformance (text));
    EXPECT_TRUE (engine.hasPerformanceState());
    EXPECT_EQ (engine.getPerformanceSnapshotJson(), text);
    EXPECT_EQ (soundingRoot (engine), 50);

    // The snapshot restore keeps the held key: a text stored at 50 sounds where 50 sounded.
    engine.setKey (11); // two semitones above key 7
    EXPECT_EQ (soundingRoot (engine), 52);
    ASSERT_TRUE (engine.restorePerformanceSnapshot (text));
    EXPECT_EQ (soundingRoot (engine), 50);
    // The text's root 70 is kept in the snapshot but does not move the sound, which stays at 50.
    // restorePerformance differs here, since it sounds at the root in the text.
    ASSERT_TRUE (engine.restorePerformanceSnapshot (test::editedPerformanceText (text, { { "root", 70 } })));
    EXPECT_EQ (soundingRoot (engine), 50);
    EXPECT_EQ (int (field (engine, "root")), 70);

    const auto seed = field (engine, "random");
    engine.resetPerformance();
    EXPECT_FALSE (engine.hasPerformanceState());
    EXPECT_EQ (soundingRoot (engine), 60);
    EXPECT_EQ (int (field (engine, "key")), 2);
    EXPECT_EQ (int (field (engine, "cursor")), 1);
    EXPECT_NE (field (engine, "random"), seed); // the new bag drew from the kept seed
}

// Phrase 2335 lies at offsets 14..22: from a held key of -11 (root 0 in B minor) a change to
// C minor fits the root at -11, which the text records an octave up.
TEST (OneNoteEngine, TheRecordedSoundingRootIsAlwaysAMidiNote)
{
    Engine engine (15);
    ASSERT_TRUE (engine.restorePerformance (performanceTextAt (2335, { { "root", 0 }, { "key", 24 }, { "resolvedKey", 24 } })));
    // From B down to C is 11 semitones, so the root goes from 0 to -11. With offsets 14 to 22 the
    // notes are 3 to 11, all playable although the root itself is below the MIDI range.
    engine.setKey (2);
    const auto text = engine.getPerformanceJson();
    EXPECT_TRUE (Engine::isValidPerformanceJson (text));
    // -11 + 12 = 1 keeps the pitch class and brings the root into 0 to 127, which the reader
    // demands.
    EXPECT_EQ (int (juce::JSON::parse (text)["root"]), 1);
    Engine restored (15);
    ASSERT_TRUE (restored.restorePerformance (text));
    EXPECT_EQ (soundingRoot (restored), 1);
}

TEST (OneNoteEngine, EnablingPublishesOnlyChanges)
{
    Engine engine (4);
    engine.takePublishedPhrase();
    // A new engine is already disabled, so this call changes nothing and must neither publish nor
    // mark a performance.
    engine.setEnabled (false);
    EXPECT_FALSE (engine.takePublishedPhrase());
    EXPECT_FALSE (engine.hasPerformanceState());
    engine.setEnabled (true);
    ASSERT_TRUE (engine.takePublishedPhrase());
    EXPECT_TRUE (engine.takenPhrase().enabled);
    EXPECT_TRUE (bool (field (engine, "enabled")));
    EXPECT_DOUBLE_EQ (engine.getLastTempo(), 120.0);
}
} // namespace
} // namespace tarvelo::onenote
