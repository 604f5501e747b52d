/*
 * Turns arpeggiator numbers into panel texts, holding list indices inside their tables.
 */
#include "pages/r73/ArpeggiatorTexts.h"

namespace tarvelo::ui::r73
{
juce::String arpModeText (std::int32_t mode)
{
    return kArpModePanelTexts[(std::size_t) juce::jlimit (0, kArpModes - 1, (int) mode)];
}

juce::String arpDivisionText (std::int32_t rateIndex)
{
    return kArpRateTexts[(std::size_t) juce::jlimit (0, kArpRates - 1, (int) rateIndex)];
}

juce::String arpFreeRateText (float hz)
{
    constexpr float kOneDecimalFrom = 10.0f;
    // A rate of 9.5 reads "9.50 Hz" and 10 reads "10.0 Hz".
    return juce::String (hz, hz < kOneDecimalFrom ? 2 : 1) + " Hz";
}
} // namespace tarvelo::ui::r73
