/*
 * Checks processor state that is shared between the interface, the audio callback and saved data:
 * the arpeggiator word, the light CPU mode and the One Note switch. The arpeggiator word changes
 * at once, whereas a CPU mode request is applied by the next rendered block, which renderBlock()
 * supplies. The One Note switch has to follow its setter, undo and redo, and a restored
 * performance alike.
 */
#include "support/HistoryTestSupport.h"
#include "support/PerformanceTexts.h"

#include "engine/notes/ArpSettings.h"

#include <gtest/gtest.h>

namespace
{
struct SharedStateTest : ::testing::Test, tarvelo::state::test::HistoryFixture
{
    void renderBlock()
    {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
    }
};

TEST_F (SharedStateTest, ArpeggiatorBitsAreClearedThenSet)
{
    // The result is (start & ~clear) | set. In the rate case, 0xA0 without the bits of 0x70 is
    // 0x80, and adding 0x50 gives 0xD0. Clearing comes first, so a bit named in both masks ends up
    // set.
    const struct
    {
        std::uint32_t start, clear, set, expected;
    } cases[] = {
        { 0xA0, 0, 0x1, 0xA1 },          // enable
        { 0xA1, 0x1, 0, 0xA0 },          // disable
        { 0xA0, 0x70, 0x50, 0xD0 },      // rate field replaced
        { 0x3FF, 0x3FF, 0x3, 0x3 },      // whole settings replaced
        { 0xFFFFFC00, 0x3FF, 0xA0, 0xFFFFFCA0 }, // bits outside the masks stay
    };
    for (const auto& c : cases)
    {
        p.setArpeggiatorWord (c.start);
        EXPECT_EQ (p.changeArpeggiatorBits (c.clear, c.set), c.expected);
        EXPECT_EQ (p.getArpeggiatorWord(), c.expected);
    }
}

TEST_F (SharedStateTest, TheAppliedLightCpuModeFollowsTheRequestOnceABlockRan)
{
    EXPECT_FALSE (p.isLightCpuModeRequested());
    EXPECT_EQ (p.getAppliedLightCpuMode(), -1) << "no voices have taken a mode before prepare";

    p.prepareToPlay (48000.0, 64);
    EXPECT_EQ (p.getAppliedLightCpuMode(), 0);

    p.setLightCpuModeRequested (true);
    EXPECT_TRUE (p.isLightCpuModeRequested());
    EXPECT_EQ (p.getAppliedLightCpuMode(), 0) << "the audio side has not taken the request yet";
    renderBlock();
    EXPECT_EQ (p.getAppliedLightCpuMode(), 1);

    p.setLightCpuModeRequested (false);
    renderBlock();
    EXPECT_EQ (p.getAppliedLightCpuMode(), 0);
    p.releaseResources();
}

TEST_F (SharedStateTest, OneNoteEnabledFollowsItsSetterUndoAndRestore)
{
    EXPECT_FALSE (p.oneNote.isEnabled());
    // The begin and end calls enclose the change so that the history can record it as a step to
    // undo.
    p.beginOneNoteEdit();
    p.oneNote.setEnabled (true);
    p.endOneNoteEdit();
    EXPECT_TRUE (p.oneNote.isEnabled());

    ASSERT_TRUE (p.undo());
    EXPECT_FALSE (p.oneNote.isEnabled());
    ASSERT_TRUE (p.redo());
    EXPECT_TRUE (p.oneNote.isEnabled());

    // Redo has just left the switch on, so a restored text with enabled set to false makes a
    // visible difference.
    const auto off = tarvelo::test::editedPerformanceText (p.oneNote.getPerformanceJson(), { { "enabled", false } });
    ASSERT_TRUE (p.oneNote.restorePerformance (off));
    EXPECT_FALSE (p.oneNote.isEnabled());
}
} // namespace
