/*
 * Checks the text form of the arpeggiator settings in both directions. writeArpeggiatorState turns
 * settings into a fixed JSON line, and readArpeggiatorState turns such a line into one packed word
 * that dsp::ArpSettings can decode. The reader has to accept keys in another order, refuse
 * malformed or out-of-range input, and leave the caller's word alone when it refuses.
 */
#include "state/ArpeggiatorStateText.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
TEST (ArpeggiatorStateText, WritesTheSixKeysInOrderAndReadsThePackedWord)
{
    EXPECT_EQ (writeArpeggiatorState ({}),
               "{\"version\": 1, \"enabled\": false, \"latch\": false, \"mode\": 0, \"rate\": 2, \"octaves\": 2}");
    std::uint32_t word = 0;
    ASSERT_TRUE (readArpeggiatorState (writeArpeggiatorState ({}), word));
    // Rate 2 shifted by 4 gives 32, and octaves are stored less one, so 1 shifted by 7 gives 128.
    // Together that is 160, or 0xA0.
    EXPECT_EQ (word, 0xA0u);

    const dsp::ArpSettings s { true, false, 4, 5, 4 };
    ASSERT_TRUE (readArpeggiatorState (writeArpeggiatorState (s), word));
    // Mode 4 needs three bits: its low two are 0 at bit 2 and its high bit sits apart at bit 9.
    // Octaves 4 is stored as 3, and the whole word is 977.
    EXPECT_EQ (word, 1u | (0u << 2) | (5u << 4) | (3u << 7) | (1u << 9));
    EXPECT_EQ (dsp::ArpSettings::decode (word), s);
    ASSERT_TRUE (readArpeggiatorState ("{ \"octaves\":1,\"rate\":0,\"mode\":3,\"latch\":true,\"enabled\":false,\"version\":1 }", word));
    // Latch is bit 1 and mode 3 fills bits 2 and 3, giving 14. Rate 0 and one octave add nothing.
    EXPECT_EQ (word, 2u | (3u << 2));
}

TEST (ArpeggiatorStateText, RejectsWithoutTouchingTheWord)
{
    // Each text breaks one rule: an extra key, another version, octaves 0, a fractional number
    // form, a number for a flag, mode 5, rate 8, a missing key, an array, and a text cut short.
    const char* bad[] {
        "{\"version\": 1, \"enabled\": false, \"latch\": false, \"mode\": 0, \"rate\": 2, \"octaves\": 2, \"x\": 0}",
        "{\"version\": 2, \"enabled\": false, \"latch\": false, \"mode\": 0, \"rate\": 2, \"octaves\": 2}",
        "{\"version\": 1, \"enabled\": false, \"latch\": false, \"mode\": 0, \"rate\": 2, \"octaves\": 0}",
        "{\"version\": 1, \"enabled\": false, \"latch\": false, \"mode\": 1.0, \"rate\": 2, \"octaves\": 2}",
        "{\"version\": 1, \"enabled\": 0, \"latch\": false, \"mode\": 0, \"rate\": 2, \"octaves\": 2}",
        "{\"version\": 1, \"enabled\": false, \"latch\": false, \"mode\": 5, \"rate\": 2, \"octaves\": 2}",
        "{\"version\": 1, \"enabled\": false, \"latch\": false, \"mode\": 0, \"rate\": 8, \"octaves\": 2}",
        "{\"version\": 1, \"enabled\": false, \"latch\": false, \"mode\": 0, \"rate\": 2}",
        "[1, false, false, 0, 2, 2]",
        "{\"version\": 1, \"enabled\": false",
    };
    for (const auto* text : bad)
    {
        // 77 is a marker set anew for each text, so a write before the refusal would show.
        std::uint32_t word = 77;
        EXPECT_FALSE (readArpeggiatorState (text, word)) << text;
        EXPECT_EQ (word, 77u);
    }
    std::uint32_t word = 77;
    // The unpadded text is accepted in the test above, so the 512 trailing blanks alone cause this
    // refusal.
    EXPECT_FALSE (readArpeggiatorState (writeArpeggiatorState ({}) + juce::String::repeatedString (" ", 512), word));
}
} // namespace tarvelo::state
