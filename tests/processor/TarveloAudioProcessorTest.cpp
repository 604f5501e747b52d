/*
 * Drives a processor directly from the test thread, with no host and no audio callback. The tests
 * of macro requests write into performanceRequests as an audio thread would, then call
 * timerCallback() by hand, so that each request reaches its parameter at a known moment. Other
 * tests check the starting state, the answers given to a host, the rack order, calls made off the
 * message thread and the ring behind the on-screen keys. The live instance count and the release
 * hook are shared by the whole process, so no processor may outlive its own test.
 */
#include "processor/InstanceRegistry.h"
#include "processor/TarveloAudioProcessor.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Reads the unnormalised value, such as 100 for a macro at its top. JUCE returns a null pointer
// for an unknown id, so id must name an existing parameter.
float plainValue (TarveloAudioProcessor& p, const char* id)
{
    return p.parameters.getRawParameterValue (id)->load();
}

// Calls a function whenever one parameter changes, as a host or the audio thread might react.
struct ParameterSpy : juce::AudioProcessorValueTreeState::Listener
{
    // Registration comes last, once the callback is stored. The state is held by reference and
    // used again in the destructor, so it must outlive the spy.
    ParameterSpy (juce::AudioProcessorValueTreeState& s, juce::String parameterId, std::function<void()> fn)
        : state (s), id (std::move (parameterId)), onChange (std::move (fn))
    {
        state.addParameterListener (id, this);
    }
    ~ParameterSpy() override { state.removeParameterListener (id, this); }
    void parameterChanged (const juce::String&, float) override { onChange(); }

    juce::AudioProcessorValueTreeState& state;
    juce::String id;
    std::function<void()> onChange;
};
} // namespace

TEST (TarveloAudioProcessor, StartsWithItsStateTreeAndRequestWords)
{
    TarveloAudioProcessor p;
    EXPECT_EQ (p.parameters.state.getType().toString(), "TARVELO_ANALOG_M1");
    EXPECT_EQ (int (p.parameters.state["schemaVersion"]), 17);
    EXPECT_EQ (p.parameters.state["productVersion"].toString(), "0.4.14");
    EXPECT_EQ (p.parameters.state["rackOrder"].toString(), "2,3,4,0,1");
    EXPECT_EQ (p.getParameters().size(), TarveloAudioProcessor::kNumParameters);
    for (int i = 0; i < 4; ++i)
    {
        // -1 and -2 mean that nothing is waiting. 0 could not mark an empty value slot, because it
        // is a controller value in its own right.
        EXPECT_EQ (p.performanceRequests.pendingMacroValues[size_t (i)].load(), -1);
        EXPECT_EQ (p.performanceRequests.pendingMacroAssignments[size_t (i)].load(), -2);
    }
    EXPECT_EQ (p.performanceRequests.midiLearnSlot.load(), -1);
    EXPECT_EQ (p.viewStateWord.load(), 128u);
    EXPECT_TRUE (p.isTimerRunning());
}

TEST (TarveloAudioProcessor, HostFacingAnswers)
{
    TarveloAudioProcessor p;
    EXPECT_EQ (p.getName(), "QUORVANE");
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.hasEditor()); // the plug-in's processor opens the editor
    EXPECT_EQ (p.createEditor(), nullptr);
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "Default");
    EXPECT_EQ (p.getTotalNumInputChannels(), 0);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
}

TEST (TarveloAudioProcessor, AcceptsOnlyNoInputAndStereoOutput)
{
    TarveloAudioProcessor p;
    using Set = juce::AudioChannelSet;
    struct Case { Set input, output; bool supported; };
    const Case cases[] = {
        { Set::disabled(), Set::stereo(), true },
        { Set::disabled(), Set::mono(), false },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::stereo(), false },
        { Set::disabled(), Set::create5point1(), false },
        { Set::disabled(), Set::disabled(), false },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        // No input is expressed as a layout without input buses, while a disabled output is still
        // added as a bus.
        if (! c.input.isDisabled())
            layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (p.isBusesLayoutSupported (layout), c.supported)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }
}

TEST (TarveloAudioProcessor, ReleaseHookRunsOnceWhenTheLastInstanceGoes)
{
    int calls = 0;
    tarvelo::state::setLastInstanceReleaseHook ([&calls] { ++calls; });
    {
        auto first = std::make_unique<TarveloAudioProcessor>();
        auto second = std::make_unique<TarveloAudioProcessor>();
        EXPECT_EQ (tarvelo::state::liveInstanceCount(), 2);
        first.reset();
        // The count has only gone from 2 to 1, so the hook must not have run yet.
        EXPECT_EQ (calls, 0);
        second.reset();
        EXPECT_EQ (calls, 1);
        EXPECT_EQ (tarvelo::state::liveInstanceCount(), 0);
    }
    {
        // The hook stays installed after it has run: this instance takes the count from 1 to 0
        // again and causes the second call.
        TarveloAudioProcessor third;
        EXPECT_EQ (tarvelo::state::liveInstanceCount(), 1);
    }
    EXPECT_EQ (calls, 2);
    // The hook refers to the local variable calls, so it is replaced before that variable goes
    // away.
    tarvelo::state::setLastInstanceReleaseHook ({});
}

TEST (TarveloAudioProcessor, LearnedControllerBecomesTheMacroControllerAndDisarms)
{
    TarveloAudioProcessor p;
    // Slots count from 0, so slot 1 belongs to macro2.
    p.performanceRequests.midiLearnSlot.store (1);
    p.performanceRequests.pendingMacroAssignments[1].store (7); // as the audio thread posts a learned controller
    p.timerCallback();
    EXPECT_FLOAT_EQ (plainValue (p, "macro2.midi.cc"), 7.0f);
    // The normalised value fits a linear range that starts at -1 and spans 120 steps: (7 + 1) /
    // 120.
    EXPECT_FLOAT_EQ (p.parameters.getParameter ("macro2.midi.cc")->getValue(), 8.0f / 120.0f);
    EXPECT_EQ (p.performanceRequests.midiLearnSlot.load(), -1);
    EXPECT_EQ (p.performanceRequests.pendingMacroAssignments[1].load(), -2);
}

TEST (TarveloAudioProcessor, ControllerValuesBecomeMacroValues)
{
    TarveloAudioProcessor p;
    p.performanceRequests.pendingMacroValues[0].store (127);
    p.performanceRequests.pendingMacroValues[3].store (0);
    p.timerCallback();
    // The controller's 127 lands on the macro's 100, and 0 stays 0.
    EXPECT_FLOAT_EQ (plainValue (p, "macro1.value"), 100.0f);
    EXPECT_FLOAT_EQ (plainValue (p, "macro4.value"), 0.0f);
    EXPECT_EQ (p.performanceRequests.pendingMacroValues[0].load(), -1);
    EXPECT_EQ (p.performanceRequests.pendingMacroValues[3].load(), -1);
    EXPECT_EQ (p.getEditHistory().undoSize(), 0u); // controller moves are not undo steps
}

TEST (TarveloAudioProcessor, AValueArrivingDuringTheTickWaitsForTheNextTick)
{
    TarveloAudioProcessor p;
    // While the timer sets macro 1, the audio thread posts a newer value.
    bool posted = false;
    // Declared after p, so it is destroyed first and can still remove itself from p.parameters.
    ParameterSpy spy (p.parameters, "macro1.value", [&]
    {
        // The second tick changes the parameter and calls this again. Without the flag it would
        // post another 0, and the slot would not end at -1.
        if (! posted)
            p.performanceRequests.pendingMacroValues[0].store (0);
        posted = true;
    });
    p.performanceRequests.pendingMacroValues[0].store (127);
    // The tick takes 127 and sets the parameter, whose listener stores 0 before the slot is
    // emptied. The swap expects 127, finds 0 and leaves it there.
    p.timerCallback();
    EXPECT_FLOAT_EQ (plainValue (p, "macro1.value"), 100.0f);
    EXPECT_EQ (p.performanceRequests.pendingMacroValues[0].load(), 0); // the swap failed: the newer value is kept
    p.timerCallback();
    EXPECT_FLOAT_EQ (plainValue (p, "macro1.value"), 0.0f);
    EXPECT_EQ (p.performanceRequests.pendingMacroValues[0].load(), -1);
}

TEST (TarveloAudioProcessor, RackOrderAcceptsOnlyPermutations)
{
    TarveloAudioProcessor p;
    p.setRackOrder ({ 0, 1, 2, 3, 4 });
    EXPECT_EQ (p.getRackOrder(), (std::array<std::uint8_t, 5> { 0, 1, 2, 3, 4 }));
    // 0 appears twice and 1 is missing, so the whole order is refused and the earlier one stays.
    p.setRackOrder ({ 0, 0, 2, 3, 4 });
    EXPECT_EQ (p.getRackOrder(), (std::array<std::uint8_t, 5> { 0, 1, 2, 3, 4 }));
}

TEST (TarveloAudioProcessor, HistoryClearFromAnotherThreadWaitsForTheMessageThread)
{
    TarveloAudioProcessor p;
    struct Marker : tarvelo::state::EditHistory::Action
    {
        bool apply (int) override { return true; }
        std::uint64_t memoryCost() const override { return 8; }
    };
    auto& history = p.getEditHistory();
    history.pushAction (std::make_shared<Marker>());
    std::thread host ([&p] { p.clearEditHistory(); });
    host.join();
    // The call from the other thread has only left a request, so the entry remains until
    // timerCallback() runs here.
    EXPECT_EQ (history.undoSize(), 1u);
    p.timerCallback();
    EXPECT_EQ (history.undoSize(), 0u);
}

TEST (TarveloAudioProcessor, UndoAndRedoAreRefusedOffTheMessageThread)
{
    TarveloAudioProcessor p;
    // Both start as true, so a false can only have come from the calls.
    bool undone = true, redone = true;
    std::thread other ([&] { undone = p.undo(); redone = p.redo(); });
    other.join();
    EXPECT_FALSE (undone);
    EXPECT_FALSE (redone);
}

TEST (TarveloAudioProcessor, OnScreenKeysQueueForTheAudioThread)
{
    TarveloAudioProcessor p;
    auto& ring = p.performanceRequests.keyboard;
    std::vector<tarvelo::dsp::KeyboardRing::Entry> taken;
    const auto drain = [&] { taken.clear(); ring.drain ([&] (const auto& e) { taken.push_back (e); }); };

    p.pressKey (200, 0.0f); // notes clamp to 127, velocity 0 still sounds
    p.releaseKey (60);
    drain();
    ASSERT_EQ (taken.size(), 2u);
    EXPECT_EQ (taken[0].note, 127);
    EXPECT_EQ (taken[0].velocity, 1);
    EXPECT_EQ (taken[0].isNoteOn, 1);
    EXPECT_EQ (taken[1].isNoteOn, 0);

    // The ring is empty here and holds 63 entries: notes 0 to 62 go in and the press of note 63 is
    // dropped.
    for (int i = 0; i < 64; ++i)
        p.pressKey (std::uint8_t (i), 1.0f);
    EXPECT_FALSE (ring.takeOverflow()); // a full ring drops presses silently
    p.releaseKey (3);
    EXPECT_TRUE (ring.takeOverflow()); // but flags a lost release
    drain();
    EXPECT_EQ (taken.size(), 63u);
}
