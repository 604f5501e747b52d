/*
 * Covers the text shown in the readout when a control or a modulation depth changes. A small host
 * lets each test plant the raw text that a parameter returns, so the formatter's work can be seen
 * by itself: it picks a name, tidies the number and adds a unit. The lookup runs by parameter id
 * through the value tree, and a control whose id the host does not have still has to yield a
 * readable line.
 */
#include "editor/controls/ReadoutText.h"

#include "support/SilentProcessor.h"

#include <gtest/gtest.h>

#include <map>

namespace tarvelo::ui
{
namespace
{
constexpr preview::Control kAmpAttack = 31;   // seconds by its id
constexpr preview::Control kFeedback = 40;    // no unit
constexpr preview::Control kMix = 42;         // labelled
constexpr preview::Control kDelayTime = 39;   // milliseconds by its id
constexpr preview::Control kMissing = 0;

// A processor whose few parameters show whatever text the test plants.
class PlantedTextHost : public test::SilentProcessor
{
public:
    // Runs layout while the members are still being built, which is why it is static and gets the
    // map as an argument.
    PlantedTextHost() : tree (*this, nullptr, "PLANTED", layout (texts)) {}

    static juce::AudioProcessorValueTreeState::ParameterLayout layout (std::map<juce::String, juce::String>& texts)
    {
        juce::AudioProcessorValueTreeState::ParameterLayout parameters;
        const auto add = [&] (const char* id, const char* name, const char* label) {
            // The text function ignores the value and returns whatever is planted at the time of
            // the call. It holds the map by reference, so later changes take effect, but keeps its
            // own copy of the key.
            auto attributes = juce::AudioParameterFloatAttributes()
                                  .withLabel (label)
                                  .withStringFromValueFunction ([&texts, key = juce::String (id)] (float, int) { return texts[key]; });
            parameters.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, name,
                                                                         juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f,
                                                                         attributes));
        };
        add ("amp.attack", "Amp Attack", "");
        // The spaces around this name must be trimmed in the readout. The empty name of delay.time
        // below makes the formatter fall back to the id.
        add ("delay.feedback", " Delay Feedback ", "");
        add ("delay.mix", "Delay Mix", "%");
        add ("delay.time", "", "");
        return parameters;
    }

    // Must stay ahead of the tree: the parameters refer to this map, so it has to be built first
    // and destroyed last.
    std::map<juce::String, juce::String> texts;
    juce::AudioProcessorValueTreeState tree;
};

TEST (FormatReadoutText, TidiesNumbersAndAddsTheUnit)
{
    struct Case
    {
        preview::Control control;
        const char* planted;
        float value;
        const char* expected;
    };
    // A unit comes from the label or, failing that, from the id, and is not added twice: "2 S"
    // already has one despite its case. 12.3456 is cut to 12.35, but a tiny number keeps its
    // digits, as two decimals would turn it into 0. Text such as 1/8 passes unchanged. Empty text
    // falls back to the value with three decimals, and a missing parameter shows two dashes.
    const Case cases[] = {
        { kAmpAttack, "0.00420", 0.1f, "AMP ATTACK: 0.0042 s" },
        { kAmpAttack, "1.5000", 0.1f, "AMP ATTACK: 1.5 s" },
        { kAmpAttack, "2 s", 0.1f, "AMP ATTACK: 2 s" },
        { kAmpAttack, "2 S", 0.1f, "AMP ATTACK: 2 S" },
        { kFeedback, "-0.00", 0.1f, "DELAY FEEDBACK: 0" },
        { kFeedback, "1/8", 0.1f, "DELAY FEEDBACK: 1/8" },
        { kFeedback, "12.3456", 0.1f, "DELAY FEEDBACK: 12.35" },
        { kFeedback, "0.0000001234", 0.1f, "DELAY FEEDBACK: 0.0000001234" },
        { kFeedback, "", 0.25f, "DELAY FEEDBACK: 0.250" },
        { kMix, "35.0", 0.1f, "DELAY MIX: 35 %" },
        { kDelayTime, "375", 0.1f, "DELAY.TIME: 375 ms" },
        { kMissing, "", 0.1f, "OSC1.TYPE: --" },
    };

    PlantedTextHost host;
    ControlEnvironment environment;
    environment.parameters = &host.tree;
    for (const auto& c : cases)
    {
        // Data and size are passed together, so the id need not end in a null character.
        host.texts[juce::String (state::kParameterIds[c.control].data(), state::kParameterIds[c.control].size())] = c.planted;
        EXPECT_EQ (formatReadoutText (environment, c.control, c.value), juce::String (c.expected)) << c.planted;
    }
}

TEST (FormatReadoutText, DepthReadoutNamesSourceAndParameter)
{
    PlantedTextHost host;
    ControlEnvironment environment;
    environment.parameters = &host.tree;
    EXPECT_EQ (depthReadoutText (environment, kAmpAttack, 1, 25.0f), "LFO 1 -> AMP ATTACK: +25.0 %");
    // The depth is rounded to one decimal, -12.54 to -12.5, and a positive one gets an explicit
    // plus sign.
    EXPECT_EQ (depthReadoutText (environment, kFeedback, 8, -12.54f), "MOD WHEEL -> DELAY FEEDBACK: -12.5 %");
    EXPECT_EQ (withoutTrailingZeros ("-0.00"), "0");
    // Zeros count as trailing only after a decimal point, so 100 must not shrink to 1.
    EXPECT_EQ (withoutTrailingZeros ("100"), "100");
}
} // namespace
} // namespace tarvelo::ui
