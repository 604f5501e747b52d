/*
 * Drives the One Note actions against a real processor and checks what they change, how many undo
 * steps they leave and when the two edit callbacks run. The rig clears the history, then stores
 * the engine's performance as JSON, and the tests compare later snapshots with that baseline. The
 * callbacks log a snapshot too, which shows whether a change fell between them. The last test uses
 * a bare engine with empty callbacks instead.
 */
#include "editor/onenote/OneNoteActions.h"

#include "phrases/OneNoteEngine.h"
#include "support/HistoryTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using tarvelo::onenote::Actions;
using tarvelo::onenote::DiceOptions;

// The actions wired to a real processor the way the artboard wires them, logging each callback
// with the performance it saw.
struct ActionsRig : tarvelo::state::test::HistoryFixture
{
    struct Call
    {
        // The phrase field takes the whole snapshot, so it compares with initialPerformance, not
        // with initialPhrase, which is only the "index" property.
        juce::String name, phrase;
    };

    ActionsRig()
    {
        p.clearEditHistory();
        initialPhrase = phraseIndex();
        initialPerformance = p.oneNote.getPerformanceSnapshotJson();
    }

    juce::String phraseIndex() const
    {
        // Looking at "index" alone separates a new phrase from other edits: a key choice changes
        // the engine but has to leave this value as it was.
        return juce::JSON::parse (p.oneNote.getPerformanceSnapshotJson()).getProperty ("index", {}).toString();
    }

    // The callbacks capture this, so the result must not outlive the rig. The tests declare it
    // after the rig and it is therefore destroyed first.
    std::unique_ptr<Actions> makeActions (bool withRandomizer = true)
    {
        return std::make_unique<Actions> (
            p.oneNote,
            [this] { log ("before"); p.beginOneNoteEdit(); },
            [this] { p.endOneNoteEdit(); log ("after"); },
            withRandomizer ? Actions::Callback ([this] { p.randomizeSound (juce::Random().nextInt64()); })
                           : Actions::Callback());
    }

    void log (const char* name) { calls.push_back ({ name, p.oneNote.getPerformanceSnapshotJson() }); }

    juce::String initialPhrase, initialPerformance;
    std::vector<Call> calls;
};

struct EditCase
{
    const char* name;
    DiceOptions dice;
    std::function<void (Actions&)> act;
    bool changesPhrase;
};

TEST (OneNoteActions, EachEngineChangeIsOneUndoStepBetweenTheTwoCallbacks)
{
    const EditCase cases[] {
        { "enable", {}, [] (Actions& a) { a.perform ("enable", nullptr); }, false },
        { "roll pattern", { true, false }, [] (Actions& a) { a.perform ("roll", nullptr); }, true },
        { "roll sound", { false, true }, [] (Actions& a) { a.perform ("roll", nullptr); }, false },
        { "roll both", { true, true }, [] (Actions& a) { a.perform ("roll", nullptr); }, true },
        { "previous-mood", {}, [] (Actions& a) { a.perform ("previous-mood", nullptr); }, true },
        { "next-mood", {}, [] (Actions& a) { a.perform ("next-mood", nullptr); }, true },
        { "key choice", {}, [] (Actions& a) { a.applyKeyChoice (6); }, false },
        { "mood choice", {}, [] (Actions& a) { a.applyMoodChoice (7); }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ActionsRig rig;
        // Mood choice 7 sets mood 6 (id minus one). An engine that already had mood 6 would make
        // that case a change to nothing.
        ASSERT_NE (rig.p.oneNote.getMood(), 6);
        const auto parametersBefore = rig.p.parameters.copyState().toXmlString();
        auto actions = rig.makeActions();
        actions->setDiceOptions (c.dice);

        c.act (*actions);

        // This has to be an ASSERT, because the next lines index both entries.
        ASSERT_EQ (rig.calls.size(), 2u);
        EXPECT_EQ (rig.calls[0].name, "before");
        EXPECT_EQ (rig.calls[1].name, "after");
        EXPECT_EQ (rig.calls[0].phrase, rig.initialPerformance);
        // One step is expected even for "roll both", where the phrase and the processor's
        // parameters change together.
        EXPECT_EQ (rig.history.undoSize(), 1u);
        EXPECT_EQ (rig.phraseIndex() != rig.initialPhrase, c.changesPhrase);
        // The name check keeps the dice of the other cases out of it: parameters may change just
        // for "roll sound" and "roll both".
        const bool soundRolled = c.dice.sound && juce::String (c.name).startsWith ("roll");
        EXPECT_EQ (rig.p.parameters.copyState().toXmlString() != parametersBefore, soundRolled);

        ASSERT_TRUE (rig.p.undo());
        EXPECT_EQ (rig.p.oneNote.getPerformanceSnapshotJson(), rig.initialPerformance);
    }
}

TEST (OneNoteActions, IgnoredIdsAndStaleResultsCallNothingAndRecordNothing)
{
    ActionsRig rig;
    auto actions = rig.makeActions();
    // Both handlers are made while the actions exist and used again after reset(), so they have to
    // notice that their target is gone.
    const auto mood = Actions::moodChoiceHandler (*actions);
    const auto key = Actions::keyChoiceHandler (*actions);

    actions->perform ("unknown", nullptr);
    actions->perform ("mood", nullptr); // no anchor: no menu
    actions->perform ("key", nullptr);
    // 0 is what a JUCE menu reports when dismissed, 2 and 6 are gaps between the offered moods,
    // and 8 and -1 lie outside the range.
    for (const int id : { 0, 2, 6, 8, -1 })
        mood (id);
    key (0);
    actions.reset();
    // 1 and 3 are valid choices, so the destroyed actions are the one reason for nothing to happen
    // here.
    mood (1);
    key (3);

    EXPECT_TRUE (rig.calls.empty());
    EXPECT_EQ (rig.history.undoSize(), 0u);
    EXPECT_EQ (rig.p.oneNote.getPerformanceSnapshotJson(), rig.initialPerformance);
}

TEST (OneNoteActions, KeyAndMoodChoicesSetWhatTheirIdsName)
{
    ActionsRig rig;
    auto actions = rig.makeActions();
    actions->applyKeyChoice (6);
    // The engine's key is the id minus one: 6 gives 5, and 1 gives 0.
    EXPECT_EQ (rig.p.oneNote.getKey(), 5);
    actions->applyKeyChoice (1); // "Random"
    EXPECT_EQ (rig.p.oneNote.getKey(), 0);
    for (const int id : { 1, 3, 4, 5, 7 })
    {
        actions->applyMoodChoice (id);
        EXPECT_EQ (rig.p.oneNote.getMood(), id - 1);
    }
}

TEST (OneNoteActions, EnableSwitchesTheEngineBothWays)
{
    ActionsRig rig;
    auto actions = rig.makeActions();
    // The starting state is read, not assumed, so the test holds whichever way the engine starts.
    const bool initially = rig.p.oneNote.isEnabled();
    actions->perform ("enable", nullptr);
    EXPECT_EQ (rig.p.oneNote.isEnabled(), ! initially);
    actions->perform ("enable", nullptr);
    EXPECT_EQ (rig.p.oneNote.isEnabled(), initially);
}

TEST (OneNoteActions, WithoutCallbacksTheEngineStillChanges)
{
    tarvelo::onenote::Engine engine (3);
    Actions actions (engine, {}, {}, {});
    EXPECT_EQ (actions.getDiceOptions(), (DiceOptions { true, false }));
    const auto before = engine.getPerformanceSnapshotJson();
    actions.setDiceOptions ({ false, true }); // the sound option without a randomizer rolls nothing
    actions.perform ("roll", nullptr);
    EXPECT_EQ (engine.getPerformanceSnapshotJson(), before);
    actions.perform ("next-mood", nullptr);
    EXPECT_NE (engine.getPerformanceSnapshotJson(), before);
}
} // namespace
