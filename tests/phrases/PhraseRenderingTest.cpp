/*
 * Tests how a phrase becomes a sorted list of notes and events, first on small hand-made scenes
 * and then on the real catalogue. The small scenes go through renderSceneNotes and
 * sortPhraseEvents, which work on a phrase prepared by startedPhrase; catalogue phrases go through
 * renderPerformance, which takes a whole PerformanceState and does every step itself. Expected
 * notes are compared as multisets, so those checks ignore order, and event order has tests of its
 * own. The last test sweeps the full index range under each complexity.
 */
#include "phrases/LayerPatchConversion.h"
#include "phrases/LayeredStoredScene.h"
#include "phrases/PhraseCatalogue.h"
#include "phrases/PhraseCatalogueLookup.h"
#include "phrases/PhraseRendering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
// Notes are numbered from 1 within their part, and the count doubles as the next free slot, so
// notes land in the order of the calls.
void addNote (Scene& scene, int layer, std::int32_t start, std::int32_t length, std::int32_t pitch, float velocity = 0.7f)
{
    auto& part = scene.parts[size_t (layer)];
    part.notes[size_t (part.noteCount)] = { part.noteCount + 1, start, length, pitch, velocity, 0 };
    ++part.noteCount;
}

// The range starts inverted, so the first note sets both ends and a phrase without notes stays
// recognisable by lowest above highest. renderSceneNotes appends to the phrase and widens this
// range, which is why it cannot start from zeros: a lone note at 5 would then report a lowest
// pitch of 0.
std::unique_ptr<RenderedPhrase> startedPhrase()
{
    auto phrase = std::make_unique<RenderedPhrase>();
    phrase->lowestPitch = 127;
    phrase->highestPitch = -127;
    return phrase;
}

std::unique_ptr<RenderedPhrase> renderedNotes (const Scene& scene, const NoteShaping& shaping)
{
    auto phrase = startedPhrase();
    renderSceneNotes (scene, shaping, *phrase);
    sortPhraseEvents (*phrase);
    return phrase;
}

// Needs no prepared range, unlike renderedNotes, because renderPerformance sets up the phrase it
// is given.
std::unique_ptr<RenderedPhrase> rendered (const PerformanceState& state)
{
    auto phrase = std::make_unique<RenderedPhrase>();
    renderPerformance (state, *phrase);
    return phrase;
}

// Key and resolvedKey are set together so that both name the same key, and all three layers take
// their sound from the phrase's own index unless a test changes that.
std::unique_ptr<PerformanceState> stateAt (std::int32_t index, std::int32_t key = 2)
{
    auto state = std::make_unique<PerformanceState>();
    state->index = index;
    state->key = state->resolvedKey = key;
    state->sounds.fill (index);
    return state;
}

using NoteKey = std::tuple<int, int, int, int>; // layer, start, length, pitch

// A multiset keeps duplicates, so a note rendered twice does not pass as one. Only the first
// noteCount slots are read, as the rest of the array holds no notes.
std::multiset<NoteKey> notesOf (const RenderedPhrase& phrase)
{
    std::multiset<NoteKey> notes;
    for (int k = 0; k < phrase.noteCount; ++k)
    {
        const auto& n = phrase.notes[size_t (k)];
        notes.insert ({ n.layer, n.start, n.length, n.pitch });
    }
    return notes;
}

// The scene's notes with every pitch of the listed classes moved by shift.
std::multiset<NoteKey> sceneNotes (const Scene& scene, std::set<int> classes = {}, int shift = 0)
{
    std::multiset<NoteKey> notes;
    for (int l = 0; l < 3; ++l)
        for (int k = 0; k < scene.parts[size_t (l)].usedNoteCount(); ++k)
        {
            const auto& n = scene.parts[size_t (l)].notes[size_t (k)];
            // The remainder of a negative number is negative in C++, so 12 is added before the
            // second remainder: -2 gives -2, then 10, and counts as class 10.
            const bool moved = classes.count (((n.pitch % 12) + 12) % 12) != 0;
            notes.insert ({ l, n.start, n.length, n.pitch + (moved ? shift : 0) });
        }
    return notes;
}

// A minor phrase in a major key has classes 3, 8 and 10 raised by one, and a major phrase in a
// minor key has 4, 9 and 11 lowered by one. The cases treat odd keys as major and even keys as
// minor. Pitch -2 is class 10 and becomes -1, which shows that classes also hold below zero.
TEST (PhraseRendering, ConvertsBetweenThePhraseModeAndTheKeyMode)
{
    struct Case
    {
        bool majorPhrase, allowed;
        int key, pitch, expected;
    };
    const Case cases[] {
        { false, true, 1, 3, 4 },   { false, true, 1, 8, 9 },   { false, true, 1, -2, -1 },
        { false, true, 1, 4, 4 },   { false, true, 2, 3, 3 },   { false, true, 24, 10, 10 },
        { true, true, 2, 4, 3 },    { true, true, 2, 9, 8 },    { true, true, 2, -1, -2 },
        { true, true, 2, 3, 3 },    { true, true, 3, 4, 4 },    { true, false, 2, 4, 4 },
    };
    // Complexity 1 neither thins nor splits, so a change of pitch can come only from the mode
    // conversion.
    for (const auto& c : cases)
    {
        auto scene = std::make_unique<Scene>();
        addNote (*scene, 0, 0, 480, c.pitch);
        const auto phrase = renderedNotes (*scene, { c.majorPhrase, c.allowed, c.key, 1 });
        ASSERT_EQ (phrase->noteCount, 1);
        EXPECT_EQ (phrase->notes[0].pitch, c.expected) << c.majorPhrase << " key " << c.key << " pitch " << c.pitch;
    }
}

// Repeats the conversion with real phrases through renderPerformance: index 5 is minor and changes
// in key 1, while index 2080 is major and changes in key 8. In keys 2 and 7 the notes have to come
// out exactly as the scene holds them.
TEST (PhraseRendering, CatalogueModesFollowTheKey)
{
    const auto generated = buildCatalogueScene (5, true);
    EXPECT_EQ (notesOf (*rendered (*stateAt (5, 2))), sceneNotes (*generated));
    EXPECT_EQ (notesOf (*rendered (*stateAt (5, 1))), sceneNotes (*generated, { 3, 8, 10 }, 1));

    const auto stored = buildCatalogueScene (2080, true); // a major stored phrase
    EXPECT_EQ (notesOf (*rendered (*stateAt (2080, 7))), sceneNotes (*stored));
    EXPECT_EQ (notesOf (*rendered (*stateAt (2080, 8))), sceneNotes (*stored, { 4, 9, 11 }, -1));
}

// Layer 2 is the lead. Complexity 0 keeps its notes at 0 and 480 and leaves out those at 240 and
// 720, while the same starts on layer 0 all stay.
TEST (PhraseRendering, ComplexityThinsOrSplitsOnlyTheLead)
{
    auto scene = std::make_unique<Scene>();
    for (const auto start : { 0, 240, 480, 720 })
    {
        addNote (*scene, 0, start, 1000, 0);
        addNote (*scene, 2, start, 240, 12);
    }
    const auto thinned = renderedNotes (*scene, { false, true, 2, 0 });
    std::vector<int> leadStarts, chordStarts;
    for (int k = 0; k < thinned->noteCount; ++k)
        (thinned->notes[size_t (k)].layer == 2 ? leadStarts : chordStarts).push_back (thinned->notes[size_t (k)].start);
    EXPECT_EQ (leadStarts, (std::vector<int> { 0, 480 }));
    EXPECT_EQ (chordStarts, (std::vector<int> { 0, 240, 480, 720 }));
    // Thinning is intended, so the notes it leaves out are not counted as dropped.
    EXPECT_EQ (thinned->droppedCount, 0);

    auto longNotes = std::make_unique<Scene>();
    addNote (*longNotes, 2, 0, 1000, 12);
    addNote (*longNotes, 2, 2000, 479, 14);
    addNote (*longNotes, 0, 0, 1000, 0);
    addNote (*longNotes, 1, 0, 1000, -12);
    // Complexity 2 halves a lead note of 1000 into 500 + 500 but leaves one of 479 whole; notes of
    // 1000 on the other layers are not split.
    const auto split = renderedNotes (*longNotes, { false, true, 2, 2 });
    EXPECT_EQ (notesOf (*split), (std::multiset<NoteKey> { { 0, 0, 1000, 0 }, { 1, 0, 1000, -12 }, { 2, 0, 500, 12 },
                                                           { 2, 500, 500, 12 }, { 2, 2000, 479, 14 } }));
    // Five notes with an on and an off each.
    EXPECT_EQ (split->eventCount, 10);
}

TEST (PhraseRendering, VelocitiesAndOffsetsOutsideTheTableAreHandled)
{
    struct Case
    {
        int pitch;
        float velocity;
        int expectedVelocity; // 0: dropped
    };
    // Velocity is scaled by 127 and rounded, with 1 as the floor: 0.5 gives 63.5 and so 64, 0.7
    // gives 88.9 and so 89, and 0.001 would round to 0, which as a note-on velocity means an off
    // in MIDI. Pitch offsets from -60 to 67 are kept, and those just outside are dropped rather
    // than clamped.
    const Case cases[] { { 0, 0.001f, 1 }, { 0, 1.0f, 127 }, { 0, 0.5f, 64 }, { 67, 0.7f, 89 },
                         { 68, 0.7f, 0 },  { -60, 0.7f, 89 }, { -61, 0.7f, 0 } };
    for (const auto& c : cases)
    {
        auto scene = std::make_unique<Scene>();
        addNote (*scene, 1, 0, 480, c.pitch, c.velocity);
        const auto phrase = renderedNotes (*scene, {});
        SCOPED_TRACE (c.pitch);
        EXPECT_EQ (phrase->droppedCount, c.expectedVelocity == 0 ? 1 : 0);
        // Has to be an ASSERT, since the checks below read the first note and event.
        ASSERT_EQ (phrase->noteCount, c.expectedVelocity == 0 ? 0 : 1);
        if (c.expectedVelocity != 0)
        {
            EXPECT_EQ (phrase->notes[0].velocity, c.expectedVelocity);
            EXPECT_EQ (phrase->events[0].value, c.expectedVelocity);
            EXPECT_EQ (phrase->lowestPitch, c.pitch);
            EXPECT_EQ (phrase->highestPitch, c.pitch);
        }
    }
}

// A note shorter than a tick would sound its off before its on and ring on: it is left out.
TEST (PhraseRendering, NotesShorterThanATickAreDroppedOnEveryLayer)
{
    struct Case
    {
        int length;
        bool kept;
    };
    const Case cases[] { { 0, false }, { -240, false }, { 1, true } };
    for (const auto& c : cases)
        for (int layer = 0; layer < kPhraseLayerCount; ++layer)
            for (const int complexity : { 0, 1, 2 })
            {
                SCOPED_TRACE (testing::Message() << "length " << c.length << " layer " << layer << " complexity " << complexity);
                auto scene = std::make_unique<Scene>();
                // Start 480 is one that complexity 0 keeps on the lead, so a missing note here is
                // due to its length and not to thinning.
                addNote (*scene, layer, 480, c.length, 5);
                const auto phrase = renderedNotes (*scene, { false, true, 2, complexity });
                EXPECT_EQ (phrase->noteCount, c.kept ? 1 : 0);
                EXPECT_EQ (phrase->eventCount, c.kept ? 2 : 0);
                EXPECT_EQ (phrase->droppedCount, c.kept ? 0 : 1);
                EXPECT_EQ (phrase->lowestPitch, c.kept ? 5 : 127) << "a dropped note does not widen the range";
            }
}

// The counter goes up once for a note that does not fit whole, however many pieces are missing.
// With one free slot and two notes split into four halves, one half is stored and three are not,
// yet the count is 2.
TEST (PhraseRendering, FullNoteAndEventListsCountWhatFindsNoRoom)
{
    auto scene = std::make_unique<Scene>();
    addNote (*scene, 2, 0, 1000, 0);
    addNote (*scene, 2, 1000, 1000, 2);

    auto notesNearlyFull = startedPhrase();
    notesNearlyFull->noteCount = kMaxPhraseNotes - 1;
    renderSceneNotes (*scene, { false, true, 2, 2 }, *notesNearlyFull); // each note splits in two
    EXPECT_EQ (notesNearlyFull->noteCount, kMaxPhraseNotes);
    EXPECT_EQ (notesNearlyFull->droppedCount, 2);

    auto eventsNearlyFull = startedPhrase();
    // Three free slots take the on and off of the first note. The second note finds one slot left
    // and is refused as a whole, because an on without its off would never end; the last slot
    // stays empty.
    eventsNearlyFull->eventCount = kMaxPhraseEvents - 3;
    renderSceneNotes (*scene, {}, *eventsNearlyFull);
    EXPECT_EQ (eventsNearlyFull->eventCount, kMaxPhraseEvents - 1);
    EXPECT_EQ (eventsNearlyFull->noteCount, 1);
    EXPECT_EQ (eventsNearlyFull->droppedCount, 1);
}

// At a shared tick the controller comes first, then offs, then ons by layer and by pitch within a
// layer. Offs go ahead of ons so that a repeated pitch is not silenced by the end of the note
// before it.
TEST (PhraseRendering, EventsAtOneTickPlayControllersThenOffsThenLayersInOrder)
{
    auto scene = std::make_unique<Scene>();
    addNote (*scene, 1, 480, 240, 5);
    addNote (*scene, 0, 480, 240, 7);
    addNote (*scene, 0, 480, 240, 3);
    addNote (*scene, 2, 0, 480, 12);
    auto phrase = startedPhrase();
    renderSceneNotes (*scene, {}, *phrase);
    // Added by hand after rendering and before sorting, so it sits last in the list and only the
    // sort can bring it to its place. Controller -1 marks a note event, and value 0 marks an off.
    phrase->events[size_t (phrase->eventCount++)] = { 480, 0, 127, 2, 64 };
    sortPhraseEvents (*phrase);

    const std::vector<PhraseEvent> atTick {
        { 480, 0, 127, 2, 64 }, { 480, 12, 0, 2, -1 }, { 480, 3, 89, 0, -1 }, { 480, 7, 89, 0, -1 }, { 480, 5, 89, 1, -1 },
    };
    // Four notes give eight events and the controller is the ninth. The three offs at 720 follow
    // the five events compared below.
    ASSERT_EQ (phrase->eventCount, 9);
    EXPECT_EQ (phrase->events[0], (PhraseEvent { 0, 12, 89, 2, -1 }));
    EXPECT_TRUE (std::equal (atTick.begin(), atTick.end(), phrase->events.begin() + 1));
}

// With offsets from -30 to 40 the root must lie between 30 and 87 to keep every pitch within 0 to
// 127. Whole octaves are used so the pitch class survives: 20 becomes 32, and 100 passes 88, still
// one too high, to reach 76.
TEST (PhraseRendering, FitRootMovesTheRangeByOctavesOntoTheKeyboard)
{
    auto phrase = startedPhrase();
    phrase->lowestPitch = -30;
    phrase->highestPitch = 40;
    struct Case
    {
        bool followsKey;
        int candidate, expected;
    };
    // When the root does not follow the key, the candidate is first limited to 0 to 127. So 200
    // becomes 127 and then 79, where octaves alone would give 80, and -5 becomes 0 and then 36.
    for (const auto& c : { Case { true, 20, 32 }, Case { true, 100, 76 }, Case { true, 60, 60 }, Case { false, 200, 79 },
                           Case { false, -5, 36 } })
    {
        phrase->rootFollowsKey = c.followsKey;
        EXPECT_EQ (fitRoot (*phrase, c.candidate), c.expected) << c.candidate;
    }
    const auto empty = startedPhrase();
    // A phrase without notes sets no limits, so even 130 comes back unchanged.
    EXPECT_EQ (fitRoot (*empty, 130), 130);
}

// The bank version decides where the layers get their sounds: the current bank gives no preset
// index and no converted patch, the preset bank uses soundPresetIndex and marks the patches valid,
// and the recipe bank reads recipes from the catalogue.
TEST (PhraseRendering, LayerSoundsFollowTheSoundBank)
{
    auto state = stateAt (100);
    const auto current = rendered (*state);
    EXPECT_TRUE (current->soundBankCurrent);
    EXPECT_EQ (current->layerPresetIndex, (std::array<std::int32_t, 3> { -1, -1, -1 }));
    EXPECT_EQ (current->layerPatchValid, (std::array<bool, 3> {}));

    state->soundBankVersion = kPresetSoundBank;
    state->soundPresetIndex = { 3, 9, 10 };
    const auto presets = rendered (*state);
    EXPECT_FALSE (presets->soundBankCurrent);
    EXPECT_EQ (presets->layerPresetIndex, state->soundPresetIndex);
    EXPECT_EQ (presets->layerPatchValid, (std::array<bool, 3> { true, true, true }));

    state->soundBankVersion = kRecipeSoundBank;
    // Three different indexes show that each layer takes the sound of its own part from its own
    // index, not from the phrase being played.
    state->sounds = { 100, 900, 2200 };
    const auto recipes = rendered (*state);
    EXPECT_EQ (recipes->layerPresetIndex, (std::array<std::int32_t, 3> { -1, -1, -1 }));
    EXPECT_EQ (recipes->layerSounds[0], buildCatalogueScene (100, true)->parts[0].sound);
    EXPECT_EQ (recipes->layerSounds[1], buildCatalogueScene (900, false)->parts[1].sound);
    EXPECT_EQ (recipes->layerSounds[2], buildCatalogueScene (2200, false)->parts[2].sound);
    EXPECT_FLOAT_EQ (recipes->layerGainDb[1], layerGainDb (recipes->layerSounds[1]));
    EXPECT_EQ (notesOf (*recipes), notesOf (*current)); // the sound bank changes no note
}

TEST (PhraseRendering, StoredControllersPlayOnTheirLayer)
{
    const auto pedal = rendered (*stateAt (2090));
    const auto& header = storedHeader (2090);
    int controllers = 0;
    for (int k = 0; k < pedal->eventCount; ++k)
        if (pedal->events[size_t (k)].controller == 64)
        {
            ++controllers;
            EXPECT_EQ (pedal->events[size_t (k)].layer, header.layer);
        }
    EXPECT_EQ (controllers, header.controllerCount);
    EXPECT_EQ (pedal->lengthTicks, header.lengthTicks);

    // The layered form repeats the lead row's pitch wheel over the phrase.
    const auto layered = rendered (*stateAt (3471));
    const auto& lead = kSecondStoredTable.headers[35];
    const auto period = storedPhraseLength (35);
    // Rounds up, because a last pass that only partly fits still counts: a length of 10 with a
    // period of 4 gives 13 / 4 = 3 passes. A period of 0 counts as one pass and avoids the
    // division.
    const auto passes = period > 0 ? (layered->lengthTicks + period - 1) / period : 1;
    int wheels = 0;
    for (int k = 0; k < layered->eventCount; ++k)
        wheels += layered->events[size_t (k)].controller == kPitchWheelController ? 1 : 0;
    // Without this a lead row with no controllers would let the next check pass as 0 against 0.
    EXPECT_GT (lead.controllerCount, 0);
    EXPECT_EQ (wheels, lead.controllerCount * passes);
    EXPECT_EQ (layered->droppedCount, 0);
}

// The same index renders as three layers over 16 bars under the default performance version, and
// as the single stored layer with its own length under version 0.
TEST (PhraseRendering, LayeredPhrasesNeedPerformanceVersionOne)
{
    auto state = stateAt (3445);
    const auto layered = rendered (*state);
    EXPECT_EQ (layered->lengthTicks, 16 * kTicksPerBar);
    EXPECT_TRUE (layered->rootFollowsKey);
    std::set<int> layers;
    for (int k = 0; k < layered->noteCount; ++k)
        layers.insert (layered->notes[size_t (k)].layer);
    EXPECT_EQ (layers, (std::set<int> { 0, 1, 2 }));

    state->performanceVersion = 0;
    const auto single = rendered (*state);
    EXPECT_FALSE (single->rootFollowsKey);
    EXPECT_EQ (single->lengthTicks, storedHeader (3445).lengthTicks);
    layers.clear();
    for (int k = 0; k < single->noteCount; ++k)
        layers.insert (single->notes[size_t (k)].layer);
    EXPECT_EQ (layers, (std::set<int> { storedHeader (3445).layer }));
}

// Every phrase of the catalogue renders, sorted and within the offsets; stored and layered
// phrases fit whole. Generated phrases that drop notes are listed.
TEST (PhraseRenderingCatalogue, EveryIndexRendersUnderEveryComplexity)
{
    // Both objects are reused for every render, so this also relies on renderPerformance clearing
    // what the phrase held before; leftover notes or drops would show up under the next index.
    auto state = std::make_unique<PerformanceState>();
    auto phrase = std::make_unique<RenderedPhrase>();
    std::set<int> droppingGenerated;
    for (int index = 0; index < kCatalogueIndexCount; ++index)
        for (const int version : { 1, 0 })
            for (const int complexity : { 0, 1, 2 })
            {
                // Version 0 matters only for the second stored block, so earlier indexes are
                // rendered under version 1 alone.
                if (version == 0 && index < kSecondStoredIndex)
                    continue;
                state->index = index;
                state->sounds.fill (index);
                state->complexity = complexity;
                state->performanceVersion = version;
                ASSERT_NO_THROW (renderPerformance (*state, *phrase)) << index;
                const auto events = phrase->events.begin();
                EXPECT_TRUE (std::is_sorted (events, events + phrase->eventCount, playsBefore)) << index;
                EXPECT_GE (phrase->lowestPitch, kLowestPitchOffset) << index;
                EXPECT_LE (phrase->highestPitch, kHighestPitchOffset) << index;
                EXPECT_GT (phrase->noteCount, 0) << index;
                // A stored phrase fails on the spot, while generated ones are gathered in a set,
                // so an index that drops notes under several complexities is listed once.
                if (isStoredIndex (index))
                    EXPECT_EQ (phrase->droppedCount, 0) << index << " complexity " << complexity;
                else if (phrase->droppedCount > 0)
                    droppingGenerated.insert (index);
            }
    EXPECT_TRUE (droppingGenerated.empty()) << ::testing::PrintToString (droppingGenerated);
}
} // namespace
} // namespace tarvelo::onenote
