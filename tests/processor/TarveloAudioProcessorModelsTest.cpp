/*
 * Checks the values, texts and edits that the processor offers to its user interface by parameter
 * index. Writes pass through setValue(), which clamps them and routes special controls such as
 * filter modes and split LFO destinations, and getValue(), getChoiceText() and getDisplayValue()
 * read the outcome. Edits are bracketed by beginEdit() and endEdit() to form one undo step.
 * Several tests set up the shared state of the audio thread by hand or run blocks to see when
 * displayed values leave the plain ones.
 */
#include "support/HistoryTestSupport.h"

#include "parameters/ModulationDestinations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace
{
struct UiModelTest : ::testing::Test, tarvelo::state::test::HistoryFixture
{
    float value (const char* id) { return p.getValue (indexOf (id)); }
    juce::String choiceText (const char* id) { return p.getChoiceText (indexOf (id)); }

    // What a running audio thread publishes when matrix row 1 takes MACRO 1 to the parameter's
    // destination: that destination's first slot at `slotValue`.
    void publishMacroRowTo (const char* id, float slotValue)
    {
        constexpr int kMacro1Source = 11;
        const int destination = p.destinationForParameter (indexOf (id));
        // A negative index must not reach the table lookup below, and a fatal assertion leaves
        // this helper at once. That works only because the function returns void.
        ASSERT_GE (destination, 0) << id;
        tarvelo::dsp::ModulationSnapshot::Contents contents {};
        contents.rows[0] = { kMacro1Source, destination, 50.0f, false };
        contents.values[size_t (tarvelo::state::kModulationDestinations[size_t (destination)].slots[0])] = slotValue;
        // The test publishes from its own thread, in place of an audio thread that is not running
        // here.
        p.modulationSnapshot.publish (contents);
    }
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST_F (UiModelTest, SetValueClampsAndTreatsNonFiniteAsZero)
{
    struct Case
    {
        const char* id;
        float input;
        float expectedPlain;
    };
    // delay.time runs from 20 to 2000, so 1.7 clamps to 2000 and -0.2 to 20. Infinity is not
    // clamped to the top: like NaN it counts as 0 and gives 20.
    const Case cases[] {
        { "delay.time", 1.7f, 2000.0f }, { "delay.time", -0.2f, 20.0f }, { "delay.time", kNaN, 20.0f },
        { "delay.time", kInfinity, 20.0f }, { "osc1.type", 1.7f, 7.0f }, { "osc1.type", -0.2f, 0.0f },
        { "delay.active", kNaN, 0.0f }, { "delay.active", 1.0f, 1.0f }, { "osc1.pan", 0.5f, 0.0f },
        { "reverb.mode", 1.0f, 21.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.input));
        p.setValue (indexOf (c.id), c.input);
        EXPECT_FLOAT_EQ (plain (c.id), c.expectedPlain);
        EXPECT_FLOAT_EQ (value (c.id), parameter (c.id).getValue());
    }
    p.setValue (506, 1.0f); // ignored
    // An index without a parameter reads as 0, so callers need no range check of their own.
    EXPECT_EQ (p.getValue (506), 0.0f);
    EXPECT_EQ (p.getValue (65535), 0.0f);
}

TEST_F (UiModelTest, FilterModesReadThePairAndAskForOneSovietFilterOnly)
{
    p.setValue (indexOf ("filter2.mode"), 0.5f);
    // Filter 2 keeps its mode in bits 2 and 3, so mode 1 appears as 0b0100. The mask leaves only
    // the modes of the two filters.
    EXPECT_EQ (p.filterModes.load() & 0xFu, 0b0100u);
    EXPECT_EQ (value ("filter2.mode"), 0.5f);
    EXPECT_EQ (choiceText ("filter2.mode"), "SOVIET LP");
    p.setValue (indexOf ("filter.mode"), 1.0f); // refused: filter 2 holds a Soviet mode
    EXPECT_EQ (value ("filter.mode"), 0.0f);
    EXPECT_EQ (choiceText ("filter.mode"), "LADDER");
    // Filter 1 is still in mode 0 after the refusal, and its vintage switch then changes the text
    // from LADDER to VINTAGE. Filter 2 has its own switch and keeps its text.
    p.setValue (indexOf ("filter.vintage"), 1.0f);
    EXPECT_EQ (choiceText ("filter.mode"), "VINTAGE");
    EXPECT_EQ (choiceText ("filter2.mode"), "SOVIET LP");
}

TEST_F (UiModelTest, AnLfoDestinationControlStandsForItsSixParameters)
{
    const auto lfo2 = indexOf ("lfo2.dest");
    // The control spans 110 destinations, numbered 0 to 109, so destination d sits at d / 109. The
    // top one falls in the aftertouch part, whose own parameter then holds 1.
    p.setValue (lfo2, 1.0f);
    EXPECT_EQ (value ("lfo2.dest"), 1.0f);
    EXPECT_EQ (plain ("lfo2.dest.aftertouch"), 1.0f);
    EXPECT_EQ (choiceText ("lfo2.dest"), "AFTERTOUCH AMOUNT");
    p.setValue (lfo2, kNaN);
    EXPECT_EQ (value ("lfo2.dest"), 0.0f);
    EXPECT_EQ (choiceText ("lfo2.dest"), "CUTOFF");
    // Destination 3 is PITCH: 3 / 109 is about 0.028.
    p.setValue (lfo2, 3.0f / 109.0f);
    EXPECT_EQ (choiceText ("lfo2.dest"), "PITCH");

    // One drag across the split parts undoes as one step.
    const auto lfo3 = indexOf ("lfo3.dest");
    // The bracket has to cover the whole drag, since the writes below move from one of the six
    // parameters to another.
    p.beginEdit (lfo3);
    // The steps are 0, 10 and so on up to 100, so the last write is 100 / 109 and not the top of
    // the range.
    for (int d = 0; d <= 109; d += 10)
        p.setValue (lfo3, float (d) / 109.0f);
    p.endEdit (lfo3);
    ASSERT_EQ (history.undoSize(), 1u);
    EXPECT_TRUE (p.undo());
    EXPECT_EQ (value ("lfo3.dest"), 0.0f);
    EXPECT_TRUE (p.redo());
    EXPECT_NEAR (value ("lfo3.dest"), 100.0f / 109.0f, 1e-6f);
}

TEST_F (UiModelTest, ChoiceTextsForEveryKind)
{
    p.setValue (indexOf ("osc1.type"), 0.0f);
    EXPECT_EQ (choiceText ("osc1.type"), parameter ("osc1.type").getCurrentValueAsText());
    EXPECT_FALSE (choiceText ("osc1.type").isEmpty());
    // A continuous parameter has no choices and gives an empty text, as does an unknown index.
    EXPECT_TRUE (choiceText ("delay.time").isEmpty());
    EXPECT_TRUE (p.getChoiceText (506).isEmpty());

    const auto before = choiceText ("osc1.mode");
    setPlain ("osc1.oneshot.enabled", 1.0f);
    // The one-shot switch takes precedence over the mode in the text, though the mode parameter
    // itself does not change.
    EXPECT_EQ (choiceText ("osc1.mode"), "One-Shot");
    setPlain ("osc1.oneshot.enabled", 0.0f);
    EXPECT_EQ (choiceText ("osc1.mode"), before);
}

TEST_F (UiModelTest, AnEditOfAVintageSwitchRecordsTheWholeFilterModePair)
{
    p.setValue (indexOf ("filter.mode"), 1.0f); // SOVIET BP
    const auto vintage2 = indexOf ("filter2.vintage");
    p.beginEdit (vintage2);
    // Filter 1 has to leave its Soviet mode before filter 2 can take one; in the other order the
    // second write would be refused.
    p.setValue (indexOf ("filter.mode"), 0.0f);
    p.setValue (indexOf ("filter2.mode"), 0.5f);
    p.setValue (vintage2, 1.0f);
    p.endEdit (vintage2);
    ASSERT_EQ (history.undoSize(), 1u);

    EXPECT_TRUE (p.undo());
    // The pair goes back to modes 2 and 0, the state at beginEdit(), although the edit was opened
    // on the vintage switch alone.
    EXPECT_EQ (p.filterModes.modeOf (0), 2);
    EXPECT_EQ (p.filterModes.modeOf (1), 0);
    EXPECT_EQ (plain ("filter2.vintage"), 0.0f);
}

TEST_F (UiModelTest, EditsOffTheMessageThreadChangeValuesButRecordNothing)
{
    const auto sustain = indexOf ("amp.sustain");
    std::thread other ([&]
    {
        p.beginEdit (sustain);
        p.setValue (sustain, 0.1f);
        p.endEdit (sustain);
        p.setMacroName (0, "LEAD");
    });
    other.join();
    EXPECT_FLOAT_EQ (value ("amp.sustain"), 0.1f);
    EXPECT_EQ (history.undoSize(), 0u);
    // A depth of 0 shows that the other thread's beginEdit() left no transaction open.
    EXPECT_EQ (history.getTransactionDepth(), 0);
    EXPECT_EQ (p.getMacroName (0), "MACRO 1");
}

TEST_F (UiModelTest, DisplayValuesArePlainValuesUntilTheAudioThreadSyncs)
{
    setPlain ("macro2.value", 40.0f);
    p.macroDisplay.live[1].store (0.9f);
    // The synced value matches the parameter, so only the missing priming keeps the live 0.9 from
    // being shown.
    p.macroDisplay.synced[1].store (value ("macro2.value"));
    EXPECT_FLOAT_EQ (p.getDisplayValue (indexOf ("macro2.value")), 0.4f); // not primed yet
    EXPECT_FLOAT_EQ (p.getDisplayValue (indexOf ("amp.sustain")), value ("amp.sustain"));
}

TEST_F (UiModelTest, AMacroMovedByAControllerShowsTheValueTheAudioThreadUses)
{
    setPlain ("macro2.value", 40.0f);
    p.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    // The first block brings the audio thread's macro values into the display; from then on it can
    // differ from the parameter.
    p.processBlock (buffer, midi);
    EXPECT_FLOAT_EQ (p.getDisplayValue (indexOf ("macro2.value")), 0.4f);
    p.performanceRequests.pendingMacroValues[1].store (127); // learned controller at full, parameter not yet moved
    p.processBlock (buffer, midi);
    EXPECT_FLOAT_EQ (p.getDisplayValue (indexOf ("macro2.value")), 1.0f);
    p.resetMidiLearn();
    // Resetting the learned controllers also drops the pending 127, so the display returns to the
    // parameter's 40 of 100.
    EXPECT_FLOAT_EQ (p.getDisplayValue (indexOf ("macro2.value")), 0.4f);
    p.releaseResources();
}

TEST_F (UiModelTest, AMacroShowsItsOwnValueWhenAnotherMacroModulatesIt)
{
    publishMacroRowTo ("macro2.value", 77.0f);
    EXPECT_EQ (value ("macro2.value"), 0.0f);
    // The 77 published for this macro must not show: a macro displays its own value, unlike the
    // cutoff in the next test.
    EXPECT_EQ (p.getDisplayValue (indexOf ("macro2.value")), 0.0f);
}

TEST_F (UiModelTest, ModulatedDisplayValuesAreTheMessageThreadsOnly)
{
    publishMacroRowTo ("filter.frequency", 5000.0f);
    const auto cutoff = indexOf ("filter.frequency");
    const auto shown = parameter ("filter.frequency").convertTo0to1 (5000.0f);
    float elsewhere = -1.0f;
    std::thread other ([&] { elsewhere = p.getDisplayValue (cutoff); });
    other.join();
    // Off the message thread the call falls back to the plain value.
    EXPECT_EQ (elsewhere, p.getValue (cutoff));
    EXPECT_FLOAT_EQ (p.getDisplayValue (cutoff), shown);
    // Makes sure the modulated and plain values differ, since otherwise the comparisons above
    // would hold without any modulation.
    ASSERT_GT (std::abs (shown - p.getValue (cutoff)), 0.01f);
}

TEST_F (UiModelTest, PeaksAndHeldNotesBeforeTheAudioThreadRuns)
{
    // Channel 99, like note 200 below, is out of range and must read as silent or not held.
    for (std::size_t channel : { 0u, 1u, 2u, 99u })
        EXPECT_EQ (p.takeOutputPeak (channel), 0.0f);
    EXPECT_FALSE (p.isKeyHeld (60));
    EXPECT_FALSE (p.isKeyHeld (200));
}
} // namespace
