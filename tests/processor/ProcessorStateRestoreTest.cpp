/*
 * Drives the processor's save and restore entry points the way a host does and checks what a
 * restore changes and what it must leave alone. The restore helpers turn a tree or raw bytes into
 * a setStateInformation call, and hostState reads the result back, so most checks compare saved
 * bytes. Accepted states replace the sound, clear the edit history and reset the engine at the
 * next block; refused ones change nothing. The last test repeats saving and restoring on a second
 * thread while the first one edits.
 */
#include "support/HostileStateStreams.h"
#include "support/RejectedStateTrees.h"
#include "support/StateTreeFixture.h"

#include "parameters/ParameterIndices.h"
#include "state/ArpeggiatorStateText.h"
#include "state/StateStreamCheck.h"
#include "state/StateTreeParts.h"
#include "processor/TarveloAudioProcessor.h"

#include <gtest/gtest.h>

#include <thread>
#include "support/PerformanceTexts.h"

namespace tarvelo::state
{
using test::versionTree;

namespace
{
// The two filter modes depend on each other when a state loads, so the tests set them by hand
// instead of treating them like the other parameters.
constexpr int kFilterMode = kFilterModeIndex, kFilter2Mode = kFilter2ModeIndex;

juce::MemoryBlock hostState (TarveloAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// The host interface takes a signed int for the size, so a block has to stay below 2 GiB.
void restore (TarveloAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), int (block.getSize()));
}

// A state made from a tree alone has no view trailer, so restoring it leaves the view as it is.
void restore (TarveloAudioProcessor& p, const juce::ValueTree& tree)
{
    restore (p, test::bytesOf (tree));
}

// Differs from a default shape in its points, grids, baseline and smoothing. It has not been
// sanitised, so an expected value for comparison goes through EditableShape::sanitize first.
dsp::mod::EditableShape customShape (float peak)
{
    dsp::mod::EditableShape s;
    s.points[1] = { 0.3f, peak, 0.5f, 1 };
    s.points[2] = { 0.6f, -0.25f, -0.125f, 0 };
    s.timeGrid = 8;
    s.valueGrid = 4;
    s.baselineShape = 3;
    s.baselineFlags = 2;
    s.baselineValue = 0.5f;
    s.smoothing = 0.49f;
    return s;
}

// A v17 host state that sets every state text to something other than its default.
juce::ValueTree customTree()
{
    // The pairs are a parameter index and its plain value; the second one puts filter 2 in mode 1.
    auto tree = versionTree (17, { { 0, 4.0 }, { kFilter2Mode, 1.0 } });
    tree.setProperty ("rackOrder", "4,3,2,1,0", nullptr);
    tree.setProperty ("editableShapes", writeEditableShapes ({ customShape (0.75f), customShape (-1.0f), customShape (1.0f) }), nullptr);
    tree.setProperty ("macroNamesV1", writeMacroNames ({ "CUT", "RES", "DRIVE", "SPACE" }), nullptr);
    tree.setProperty ("oneNoteRoleRouting", true, nullptr);
    tree.setProperty ("lightCpuMode", true, nullptr);
    tree.setProperty ("arpeggiator", writeArpeggiatorState ({ true, true, 4, 7, 3 }), nullptr);
    tree.setProperty ("performanceModWheel", 0.5, nullptr);
    tree.setProperty ("oneNoteV13", tarvelo::test::enginePerformanceText (67), nullptr);
    return tree;
}

// Writes the view directly behind the tree's own bytes, which is where it sits in a host state.
juce::MemoryBlock withViewTrailer (const juce::ValueTree& tree, const ViewState& view)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    tree.writeToStream (out);
    writeViewState (view, out);
    // The stream keeps spare capacity in the block while writing; flushing trims the block to the
    // bytes written, so no stray bytes follow the trailer.
    out.flush();
    return block;
}

// Everything a state restore may change, in one comparable value.
struct Observed
{
    juce::MemoryBlock state;
    // Kept apart from the bytes because the host state says nothing about the undo history.
    std::size_t undoSteps;
    std::uint32_t viewWord;

    bool operator== (const Observed& o) const { return state == o.state && undoSteps == o.undoSteps && viewWord == o.viewWord; }
};

// A history entry without effect that succeeds in both directions. Tests push one so that they can
// see whether a restore cleared the history.
struct NoOpAction : EditHistory::Action
{
    bool apply (int) override { return true; }
    std::uint64_t memoryCost() const override { return 1; }
};

Observed observe (TarveloAudioProcessor& p)
{
    return { hostState (p), p.getEditHistory().undoSize(), p.viewStateWord.load() };
}
} // namespace

// Saves processor a, restores b from those bytes and expects b to save the same bytes again. The
// fixed random seed keeps a failure repeatable.
TEST (ProcessorStateRestore, RoundTripRestoresEverythingTheStateDescribes)
{
    TarveloAudioProcessor a;
    restore (a, withViewTrailer (customTree(), { 3, 5, 2, 2304, false, true }));
    juce::Random random (17);
    // The filter modes keep the values from customTree: random ones could form a pair that loading
    // changes, and mode 1 of the second filter is checked below.
    for (int i = 0; i < kNumParameters; ++i)
        if (i != kFilterMode && i != kFilter2Mode)
            a.getParameters()[i]->setValueNotifyingHost (random.nextFloat());

    const auto saved = hostState (a);
    TarveloAudioProcessor b;
    restore (b, saved);
    EXPECT_EQ (hostState (b), saved);

    // Equal bytes alone would miss a value that is saved but never applied, so the live
    // parameters, shapes, names and orders are compared too.
    for (int i = 0; i < kNumParameters; ++i)
    {
        const auto id = parameterIdText (i);
        EXPECT_EQ (b.parameters.getRawParameterValue (id)->load(), a.parameters.getRawParameterValue (id)->load()) << id;
    }
    EXPECT_EQ (b.filterModes.modeOf (1), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (b.getEditableShape (i), a.getEditableShape (i));
    EXPECT_EQ (b.getEditableShape (0), dsp::mod::EditableShape::sanitize (customShape (0.75f)));
    EXPECT_EQ (b.getMacroNames(), (MacroNames { "CUT", "RES", "DRIVE", "SPACE" }));
    EXPECT_EQ (b.getRackOrder(), (dsp::RackOrder { 4, 3, 2, 1, 0 }));
    EXPECT_EQ (b.parameters.state["rackOrder"].toString(), "4,3,2,1,0");
    EXPECT_EQ (b.getViewState(), (ViewState { 3, 5, 2, 2304, false, true }));
    EXPECT_EQ (b.oneNote.getPerformanceJson(), a.oneNote.getPerformanceJson());

    // The remaining settings are read from the saved tree, which stands for b as well because both
    // saved identical bytes.
    const auto tree = readCheckedValueTree (saved.getData(), saved.getSize(), kStateTreeFormat);
    std::uint32_t word = 0;
    ASSERT_TRUE (readArpeggiatorState (tree["arpeggiator"].toString(), word));
    EXPECT_EQ (dsp::ArpSettings::decode (word), (dsp::ArpSettings { true, true, 4, 7, 3 }));
    EXPECT_TRUE (bool (tree["oneNoteRoleRouting"]));
    EXPECT_TRUE (bool (tree["lightCpuMode"]));
    // The wheel is held in 7-bit steps: 0.5 * 127 is 63.5, which becomes 64, so about 0.5039 comes
    // back. The expected value is divided in float and then widened, to match bit for bit.
    EXPECT_DOUBLE_EQ (double (tree["performanceModWheel"]), double (64.0f / 127.0f));
}

// Loads a full state first, so that defaults seen after the bare one come from the second restore
// and not from a fresh processor.
TEST (ProcessorStateRestore, AbsentTextsTakeTheirDefaultsAndTheViewStays)
{
    TarveloAudioProcessor p;
    restore (p, withViewTrailer (customTree(), { 1, 0, 0, 0, true, false }));
    const auto view = p.viewStateWord.load();
    restore (p, versionTree (17));

    EXPECT_EQ (p.getMacroNames(), defaultMacroNames());
    EXPECT_EQ (p.getRackOrder(), dsp::defaultRackOrder());
    EXPECT_EQ (p.getEditableShape (2), dsp::mod::EditableShape {});
    // The second state has no trailer, which means "keep the view", not "reset it".
    EXPECT_EQ (p.viewStateWord.load(), view);
    EXPECT_FALSE (p.oneNote.hasPerformanceState());
    EXPECT_EQ (int (juce::JSON::parse (p.oneNote.getPerformanceSnapshotJson())["root"]), 60);
    const auto state = hostState (p);
    const auto tree = readCheckedValueTree (state.getData(), state.getSize(), kStateTreeFormat);
    // A wheel at rest is left out of the state, whereas the arpeggiator text is written even when
    // it holds defaults.
    EXPECT_FALSE (tree.hasProperty ("performanceModWheel"));
    EXPECT_FALSE (bool (tree["lightCpuMode"]));
    EXPECT_EQ (tree["arpeggiator"].toString(), writeArpeggiatorState ({}));
}

// Modes 1 and 2 cannot run in both filters at once. The pair 2 and 1 therefore loads as 2 and 0,
// the first filter winning, while 0 and 2 loads unchanged because there is no conflict.
TEST (ProcessorStateRestore, BothFiltersInPolivoksModesLoadWithTheSecondOnLadder)
{
    TarveloAudioProcessor p;
    restore (p, versionTree (17, { { kFilterMode, 2.0 }, { kFilter2Mode, 1.0 } }));
    EXPECT_EQ (p.filterModes.modeOf (0), 2);
    EXPECT_EQ (p.filterModes.modeOf (1), 0);

    restore (p, versionTree (17, { { kFilterMode, 0.0 }, { kFilter2Mode, 2.0 } }));
    EXPECT_EQ (p.filterModes.modeOf (0), 0);
    EXPECT_EQ (p.filterModes.modeOf (1), 2);
}

// The processor starts with custom texts, a custom view and one undo step, so a restore that stops
// halfway or clears the history too early shows up in the comparison.
TEST (ProcessorStateRestore, RejectedStatesLeaveTheProcessorExactlyAsItWas)
{
    TarveloAudioProcessor p;
    restore (p, withViewTrailer (customTree(), { 2, 1, 1, 800, true, true }));
    p.getEditHistory().pushAction (std::make_shared<NoOpAction>());
    const auto before = observe (p);
    ASSERT_EQ (before.undoSteps, 1u);

    for (const auto& [what, make] : test::rejectedStateTrees())
    {
        restore (p, make());
        EXPECT_TRUE (observe (p) == before) << what;
    }
    // The root type's name on its own. The calls below try a zero size, a negative size, a null
    // pointer with a positive size, and finally the name with its terminator, which ends before
    // any property count.
    const char junk[] = "TARVELO_ANALOG_M1";
    p.setStateInformation (junk, 0);
    p.setStateInformation (junk, -1);
    p.setStateInformation (nullptr, 10);
    p.setStateInformation (junk, int (sizeof (junk)));
    EXPECT_TRUE (observe (p) == before);
}

TEST (ProcessorStateRestore, HostileShapesAreRefusedBeforeTheFrameworkBuildsThem)
{
    TarveloAudioProcessor p;
    restore (p, withViewTrailer (customTree(), { 2, 1, 1, 800, true, true }));
    p.getEditHistory().pushAction (std::make_shared<NoOpAction>());
    juce::MemoryBlock tree;
    // A valid state without a trailer, handed to the stream builders as their starting material.
    p.writeStateWithoutView (tree);
    const auto before = observe (p);

    constexpr int kBytes = 4 << 20;
    for (const auto& shape : test::hostileStateStreams (tree, kBytes))
    {
        SCOPED_TRACE (shape.what);
        const auto blob = shape.make();
        // Keeps the test input itself within bounds: 4 MiB plus slack, and on top of that the
        // valid tree when the damage sits in the trailer.
        ASSERT_LE (blob.getSize(), (shape.inTrailer ? tree.getSize() : 0) + size_t (kBytes) + test::kSlackBytes);
        p.setStateInformation (blob.getData(), int (blob.getSize()));
        ViewState view;
        EXPECT_FALSE (readViewState (blob.getData(), blob.getSize(), view));
        // A trailer is read apart from its state, which loads: only the history goes.
        EXPECT_EQ (checkValueTreeStream (blob.getData(), blob.getSize(), kStateTreeFormat).has_value(), shape.inTrailer);
        // Holds for both kinds: a refused state changes nothing, and one with a bad trailer
        // carries the same tree that is already loaded.
        EXPECT_EQ (hostState (p), before.state);
        EXPECT_EQ (p.viewStateWord.load(), before.viewWord);
        // The action is pushed once before the loop, so shapes with a bad trailer have to come
        // after the others; once one has cleared the history, the count stays at 0.
        EXPECT_EQ (p.getEditHistory().undoSize(), shape.inTrailer ? 0u : 1u);
    }
}

TEST (ProcessorStateRestore, StatesUpToSeventySixMebibytesAreRead)
{
    // 76 * 1024 * 1024 bytes.
    constexpr int kLimit = 79691776;
    TarveloAudioProcessor p;
    auto block = test::bytesOf (customTree());
    // Pads the valid tree with zero bytes. The limit applies to the size the host passes, not to
    // the length of the tree inside it.
    block.setSize (size_t (kLimit) + 1, true);

    // One byte over the limit is refused, so the names are still the defaults; the same block at
    // exactly the limit loads.
    p.setStateInformation (block.getData(), kLimit + 1);
    EXPECT_EQ (p.getMacroNames(), defaultMacroNames());
    p.setStateInformation (block.getData(), kLimit);
    EXPECT_EQ (p.getMacroNames()[0], "CUT");
}

// A restore asks the audio thread for a full reset with the saved wheel, also when the state
// carries none: the next block starts from silence with no note held.
TEST (ProcessorStateRestore, AnAcceptedStateResetsTheEngineAtTheNextBlock)
{
    for (const double wheel : { 0.0, 0.5 })
    {
        SCOPED_TRACE (wheel);
        TarveloAudioProcessor p;
        // Set before saving, so the state carries a wheel value for 0.5 and none for 0.
        p.setModWheel (float (wheel));
        const auto saved = hostState (p);
        p.prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
        p.processBlock (buffer, midi);
        midi.clear();
        p.processBlock (buffer, midi);
        // Proves that a note really is held before the restore; otherwise the checks for silence
        // would pass without a reset.
        ASSERT_TRUE (p.isKeyHeld (60));

        restore (p, saved);
        // The reset is carried out inside this block, so the key and the output are checked after
        // it. Exactly zero output means that no release or effect tail survives either.
        p.processBlock (buffer, midi);
        EXPECT_FALSE (p.isKeyHeld (60));
        EXPECT_EQ (buffer.getMagnitude (0, 256), 0.0f);
        const auto state = hostState (p);
        const auto tree = readCheckedValueTree (state.getData(), state.getSize(), kStateTreeFormat);
        EXPECT_EQ (double (tree.getProperty ("performanceModWheel", 0.0)), wheel > 0.0 ? double (64.0f / 127.0f) : 0.0);
        p.releaseResources();
    }
}

// An older schema version is accepted too, and clears the history just like a current one.
TEST (ProcessorStateRestore, AcceptedStateClearsTheHistory)
{
    TarveloAudioProcessor p;
    p.getEditHistory().pushAction (std::make_shared<NoOpAction>());
    restore (p, versionTree (5));
    EXPECT_EQ (p.getEditHistory().undoSize(), 0u);
}

TEST (StateConcurrency, HostThreadSavesAndRestoresWhileTheMessageThreadEdits)
{
    TarveloAudioProcessor p;
    const auto stateA = test::bytesOf (customTree());
    EditableShapes shapesA;
    // Parses the shapes from the state's own text, so the expected values have gone through the
    // same conversion as the ones the processor loads.
    ASSERT_TRUE (readEditableShapes (customTree()["editableShapes"], shapesA, 2));
    const auto stateB = test::bytesOf (versionTree (17));
    p.getEditHistory().pushAction (std::make_shared<NoOpAction>());

    std::atomic<bool> done { false };
    std::thread host ([&]
    {
        for (int i = 0; i < 40; ++i)
        {
            // Even passes load the custom state and odd ones the bare state, so the shapes keep
            // switching between custom and default.
            restore (p, i % 2 == 0 ? stateA : stateB);
            juce::MemoryBlock saved;
            p.getStateInformation (saved);
            EXPECT_TRUE (readCheckedValueTree (saved.getData(), saved.getSize(), kStateTreeFormat).isValid());
        }
        done.store (true);
    });

    int edits = 0;
    // Runs on until the host thread has finished, and for at least 10 edits, so the message thread
    // does some work even when the other one is quick.
    while (! done.load() || edits < 10)
    {
        p.setMacroNames ({ "M" + juce::String (edits), "B", "C", "D" });
        juce::MemoryBlock saved;
        p.writeProcessorState (saved, true, false);
        EXPECT_TRUE (readCheckedValueTree (saved.getData(), saved.getSize(), kStateTreeFormat).isValid());
        // Each slot holds one of the two states' shapes whole, never a mix of them.
        const int slot = edits % 3;
        const auto shape = p.getEditableShape (slot);
        // The default shape is also what the processor holds before the first restore, so an early
        // read passes.
        EXPECT_TRUE (shape == shapesA[size_t (slot)] || shape == dsp::mod::EditableShape {}) << "slot " << slot;
        ++edits;
    }
    // Joined before the final checks, so nothing restores a state while they read it.
    host.join();

    // The host thread's clears wait for the message thread's next pass.
    p.applyPendingOscillatorChanges (false);
    EXPECT_EQ (p.getEditHistory().undoSize(), 0u);
    std::array<float, kNumParameters> values {};
    dsp::RackOrder order {};
    const auto final = hostState (p);
    // The state left after all the interleaving must still pass the full reading and migration,
    // not just the stream check.
    EXPECT_TRUE (TarveloAudioProcessor::readAndMigrateState (readCheckedValueTree (final.getData(), final.getSize(), kStateTreeFormat),
                                                             values, order, false, nullptr, nullptr));
}
} // namespace tarvelo::state
