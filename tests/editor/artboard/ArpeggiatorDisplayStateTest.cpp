/*
 * Checks how one packed word becomes the arpeggiator's display fields, and how the sync value,
 * rate and one-note flag given beside it are carried over. Bit 0 is enabled, bit 1 latch, bits 2,
 * 3 and 9 the mode, bits 4 to 6 the rate index, and bits 7 and 8 the octaves less one.
 */
#include "editor/artboard/ArpeggiatorDisplayState.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
TEST (ArpeggiatorDisplayState, TheWordDecodesIntoThePanelsFields)
{
    struct Case
    {
        std::uint32_t word;
        bool enabled, latch;
        int mode, rate, octaves;
    };
    // 0x0A0 sets bits 5 and 7: the rate field reads 2, and the octave field reads 1, shown as 2.
    // Mode values above 4 are held at 4.
    const Case cases[] {
        { 0x000, false, false, 0, 0, 1 },
        { 0x0A0, false, false, 0, 2, 2 }, // the default word
        { 0x001, true, false, 0, 0, 1 },
        { 0x002, false, true, 0, 0, 1 },
        { 0x00C, false, false, 3, 0, 1 },
        { 0x200, false, false, 4, 0, 1 }, // bit 9 is the mode's third bit
        { 0x20C, false, false, 4, 0, 1 }, // 7 reads as the last mode
        { 0x070, false, false, 0, 7, 1 },
        { 0x180, false, false, 0, 0, 4 },
        { 0x3FF, true, true, 4, 7, 4 },
    };
    for (const auto& c : cases)
    {
        const auto state = decodeArpeggiatorState (c.word, false, 1.0f, 8.0f);
        EXPECT_EQ (state.enabled, c.enabled) << std::hex << c.word;
        EXPECT_EQ (state.latch, c.latch) << std::hex << c.word;
        EXPECT_EQ (state.mode, c.mode) << std::hex << c.word;
        EXPECT_EQ (state.rateIndex, c.rate) << std::hex << c.word;
        EXPECT_EQ (state.octaves, c.octaves) << std::hex << c.word;
    }
}

TEST (ArpeggiatorDisplayState, SyncFromHalfAndTheRateAndOneNoteAsGiven)
{
    EXPECT_TRUE (decodeArpeggiatorState (0, false, 0.5f, 3.0f).sync);
    EXPECT_FALSE (decodeArpeggiatorState (0, false, 0.49f, 3.0f).sync);
    EXPECT_EQ (decodeArpeggiatorState (0, false, 0.0f, 3.5f).rateHz, 3.5f);
    EXPECT_TRUE (decodeArpeggiatorState (0, true, 0.0f, 3.0f).oneNoteOn);
}
} // namespace tarvelo::ui
