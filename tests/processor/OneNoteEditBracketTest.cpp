/*
 * Checks how the processor's undo history treats edits made between beginOneNoteEdit and
 * endOneNoteEdit. The light CPU flag, the arpeggiator word and the One Note switch are recorded
 * together as one step, and only if something differs at the end. Undo first compares the current
 * state with what the step recorded and refuses if they disagree.
 */
#include "support/HistoryTestSupport.h"

#include "engine/notes/ArpSettings.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using tarvelo::dsp::ArpSettings;

constexpr std::uint32_t kEnabledBit = 0x1;

struct OneNoteEditBracketTest : ::testing::Test, tarvelo::state::test::HistoryFixture
{
    // Runs `edit` between the two calls; the tests look at the history only after the closing one.
    void bracket (const std::function<void()>& edit)
    {
        p.beginOneNoteEdit();
        edit();
        p.endOneNoteEdit();
    }
};

TEST_F (OneNoteEditBracketTest, ALightCpuToggleIsOneStepThatUndoAndRedoFollow)
{
    bracket ([this] { p.setLightCpuModeRequested (true); });
    EXPECT_EQ (history.undoSize(), 1u);

    ASSERT_TRUE (p.undo());
    EXPECT_FALSE (p.isLightCpuModeRequested());
    ASSERT_TRUE (p.redo());
    EXPECT_TRUE (p.isLightCpuModeRequested());
}

TEST_F (OneNoteEditBracketTest, AnArpeggiatorChangeIsOneStepAndItsUndoRestoresTheWord)
{
    const auto before = p.getArpeggiatorWord();
    const auto changed = ArpSettings { true, true, 4, 6, 3 }.encode();
    // The first argument names the bits to clear and the second those to set, so clearing all
    // settings bits first replaces the old settings instead of merging with them.
    bracket ([&] { p.changeArpeggiatorBits (ArpSettings::kSettingsBits, changed); });
    ASSERT_EQ (history.undoSize(), 1u);

    ASSERT_TRUE (p.undo());
    EXPECT_EQ (p.getArpeggiatorWord(), before);
    ASSERT_TRUE (p.redo());
    EXPECT_EQ (p.getArpeggiatorWord(), changed);
}

TEST_F (OneNoteEditBracketTest, OneBracketOverAllThreeIsOneStep)
{
    bracket ([this] {
        p.setLightCpuModeRequested (true);
        p.changeArpeggiatorBits (0, kEnabledBit);
        p.oneNote.setEnabled (true);
    });
    ASSERT_EQ (history.undoSize(), 1u);

    ASSERT_TRUE (p.undo());
    EXPECT_FALSE (p.isLightCpuModeRequested());
    EXPECT_EQ (p.getArpeggiatorWord() & kEnabledBit, 0u);
    EXPECT_FALSE (p.oneNote.isEnabled());
}

TEST_F (OneNoteEditBracketTest, ABracketThatChangesNothingRecordsNothing)
{
    bracket ([this] { p.setLightCpuModeRequested (true); });
    // This one step is the reference: the count must still be 1 after all the edits below.
    ASSERT_EQ (history.undoSize(), 1u);

    // The last edit sets a bit and clears it again, so what counts is the state before and after
    // the bracket, not whether a setter was called.
    const std::function<void()> unchanged[] {
        [] {},
        [this] { p.setLightCpuModeRequested (true); },
        [this] { p.changeArpeggiatorBits (0, 0); },
        [this] { p.oneNote.setEnabled (false); },
        [this] {
            p.changeArpeggiatorBits (0, kEnabledBit);
            p.changeArpeggiatorBits (kEnabledBit, 0);
        },
    };
    for (const auto& edit : unchanged)
        bracket (edit);
    EXPECT_EQ (history.undoSize(), 1u);
    EXPECT_EQ (history.redoSize(), 0u);
}

TEST_F (OneNoteEditBracketTest, AStepWhoseRecordedValueNoLongerMatchesIsRefused)
{
    const struct
    {
        const char* what;
        std::function<void (TarveloAudioProcessor&)> edit, meddle;
    } cases[] {
        { "arpeggiator", [] (TarveloAudioProcessor& q) { q.changeArpeggiatorBits (0, kEnabledBit); },
          [] (TarveloAudioProcessor& q) { q.changeArpeggiatorBits (0, 0x2); } },
        { "light CPU", [] (TarveloAudioProcessor& q) { q.setLightCpuModeRequested (true); },
          [] (TarveloAudioProcessor& q) { q.setLightCpuModeRequested (false); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new processor for each case, so its history starts empty and the count of 1 below
        // comes from this edit alone.
        TarveloAudioProcessor q;
        auto& h = q.getEditHistory();
        q.beginOneNoteEdit();
        c.edit (q);
        q.endOneNoteEdit();
        ASSERT_EQ (h.undoSize(), 1u);

        c.meddle (q); // outside any bracket, as a state change the history did not see
        const auto word = q.getArpeggiatorWord();
        const auto light = q.isLightCpuModeRequested();
        // The light CPU case goes back to its value from before the edit and is still refused,
        // because the comparison is with the value after it. A refused undo keeps the step and
        // changes no state.
        EXPECT_FALSE (q.undo());
        EXPECT_EQ (h.undoSize(), 1u);
        EXPECT_EQ (h.redoSize(), 0u);
        EXPECT_EQ (q.getArpeggiatorWord(), word);
        EXPECT_EQ (q.isLightCpuModeRequested(), light);
    }
}

TEST_F (OneNoteEditBracketTest, AnUndoChangesOnlyTheSettingsBitsOfTheWord)
{
    bracket ([this] { p.changeArpeggiatorBits (0, kEnabledBit); });
    // Bit 20 lies outside the settings bits. Setting it after the step must neither block the
    // undo, as changing bit 0x2 does above, nor be wiped by it.
    constexpr std::uint32_t kOutsideBit = 1u << 20;
    p.changeArpeggiatorBits (0, kOutsideBit);

    ASSERT_TRUE (p.undo());
    EXPECT_EQ (p.getArpeggiatorWord(), ArpSettings::kDefaultWord | kOutsideBit);
}
} // namespace
