/*
 * Collects the serial of every preview record made by the slot helper, makeOneShotPreview,
 * modifiedOneShotPreview and the bundle builder, and checks that no two are equal. The fields
 * filled in from a slot are checked at the end.
 */
#include "presets/format/OneShotPreviewRecords.h"

#include "presets/format/OneShotBundleBuilder.h"
#include "support/OneShotContentSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvelo::state
{
// A changed copy takes a serial of its own: a busy copy and a failure copy of one record must
// never look alike to the editor.
TEST (OneShotPreviewRecordsTest, SerialsNeverRepeat)
{
    // A set drops duplicates, so one repeated serial leaves it smaller than `made`.
    std::set<std::int64_t> serials;
    std::size_t made = 0;
    const auto add = [&] (const preview::OneShotPreview& record)
    {
        serials.insert (record.serial);
        ++made;
    };
    const auto slot = test::makeNamedSlot (test::makeOneShotSample (test::makeOneShotAudio (800, false, 1)), "Clap");
    add (*slot.preview);
    const auto fresh = makeOneShotPreview (slot);
    add (*fresh);
    for (int i = 0; i < 3; ++i)
    {
        auto busy = modifiedOneShotPreview (*fresh);
        busy->busy = true;
        add (*busy);
        auto failed = modifiedOneShotPreview (*fresh);
        failed->message = "The file could not be read.";
        add (*failed);
        // A copy with nothing changed afterwards still needs a new serial.
        add (*modifiedOneShotPreview (*busy));
    }
    add (*makeOneShotPreview (OneShotSlot {}));
    const auto bundle = buildOneShotBundle ({ OneShotBundle::Lane { slot, { test::makeNamedSlot (test::makeOneShotSample (test::makeOneShotAudio (800, false, 2)), "Clap 2") }, {} } });
    ASSERT_NE (bundle, nullptr);
    // The serial of slot.preview is already in the set, so the builder has to give the head a
    // record of its own.
    add (*bundle->lanes[0].head.preview);
    add (*bundle->lanes[0].roundRobin[0].preview);
    EXPECT_EQ (serials.size(), made);
    // The set is sorted, so checking the smallest serial shows that all are positive.
    EXPECT_GT (*serials.begin(), 0);
    EXPECT_EQ (fresh->name, "Clap");
    EXPECT_TRUE (fresh->hasSample);
    EXPECT_EQ (fresh->rootNote, 60);
    EXPECT_DOUBLE_EQ (fresh->durationSeconds, 800.0 / 44100.0);
}
} // namespace tarvelo::state
