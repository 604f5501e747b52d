/*
 * Checks the counting fakes themselves, so that UI tests can rely on their logs. Each test drives
 * a model directly, then compares the recorded calls, the fault texts and the stored values.
 */
#include "support/CountingModMatrixModel.h"
#include "support/CountingUiModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace tarvelo::ui::test
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

TEST (CountingUiModel, RecordsEachCallWithItsParameterValueAndThread)
{
    CountingUiModel model;
    model.beginEdit (12);
    model.setValue (12, 0.25f);
    model.endEdit (12);
    model.pressKey (60, 0.5f);
    model.releaseKey (60);

    const auto thread = std::this_thread::get_id();
    // Calls that carry no value are recorded with 0.0f, and the order must match exactly.
    EXPECT_THAT (model.log.calls(), ElementsAre (ModelCall { Operation::beginEdit, 12, 0.0f, thread },
                                                 ModelCall { Operation::setValue, 12, 0.25f, thread },
                                                 ModelCall { Operation::endEdit, 12, 0.0f, thread },
                                                 ModelCall { Operation::pressKey, 60, 0.5f, thread },
                                                 ModelCall { Operation::releaseKey, 60, 0.0f, thread }));
    EXPECT_FLOAT_EQ (model.getValue (12), 0.25f);
    EXPECT_THAT (model.log.faults(), IsEmpty());
}

// Every case gets a fresh model, since an open gesture or a stored fault would carry over into the
// next. A gesture still open when the faults are read counts as a fault, while a second begin
// gives one fault and a single end still closes the gesture.
TEST (CountingUiModel, FlagsWritesOutsideTheirGestureAndGesturesLeftOpen)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*calls) (CountingUiModel&);
        std::vector<juce::String> faults;
    };
    const Case cases[] = {
        { "set without begin", [] (CountingUiModel& m) { m.setValue (3, 0.5f); }, { "setValue of 3 outside a gesture" } },
        { "set inside another parameter's gesture",
          [] (CountingUiModel& m) { m.beginEdit (4); m.setValue (3, 0.5f); m.endEdit (4); },
          { "setValue of 3 outside a gesture" } },
        { "set after the end", [] (CountingUiModel& m) { m.beginEdit (3); m.endEdit (3); m.setValue (3, 0.5f); },
          { "setValue of 3 outside a gesture" } },
        { "begin without end", [] (CountingUiModel& m) { m.beginEdit (3); m.setValue (3, 0.5f); },
          { "gesture of 3 left without its end" } },
        { "begin twice", [] (CountingUiModel& m) { m.beginEdit (3); m.beginEdit (3); m.endEdit (3); },
          { "beginEdit of 3 while its gesture is open" } },
        { "end without begin", [] (CountingUiModel& m) { m.endEdit (3); }, { "endEdit of 3 without its begin" } },
    };

    for (const auto& c : cases)
    {
        CountingUiModel model;
        c.calls (model);
        EXPECT_EQ (model.log.faults(), c.faults) << c.what;
    }
}

TEST (CountingUiModel, FlagsCallsOffTheMessageThread)
{
    CountingUiModel model;
    // Joining before the checks means the log is never read while the other thread writes to it.
    std::thread ([&] {
        model.beginEdit (7);
        model.setValue (7, 1.0f);
        model.endEdit (7);
    }).join();

    // The gesture itself is in order, so the three faults come from the thread alone, one per
    // call.
    EXPECT_EQ (model.log.faults().size(), 3u);
    EXPECT_NE (model.log.calls().front().thread, std::this_thread::get_id());
}

TEST (CountingModMatrixModel, DepthWritesNeedTheirRowsGestureAndRowsFollowTheWrites)
{
    CountingModMatrixModel matrix;
    matrix.setRow (2, { 4, 57, 25.0f, false });
    matrix.beginDepthEdit (2);
    matrix.setDepth (2, -40.0f);
    matrix.endDepthEdit (2);
    EXPECT_THAT (matrix.log.faults(), IsEmpty());
    EXPECT_EQ (matrix.getRows().rows[2].source, 4);
    EXPECT_EQ (matrix.getRows().rows[2].destination, 57);
    EXPECT_FLOAT_EQ (matrix.getRows().rows[2].depth, -40.0f);
    // Row 2 now has source 4, but row 0 was never written and is the first free one.
    EXPECT_EQ (matrix.findFreeRow(), 0);

    // The gesture of row 2 has already ended, and opening one for row 5 afterwards does not cover
    // this write.
    matrix.setDepth (2, 10.0f);
    matrix.beginDepthEdit (5);
    EXPECT_THAT (matrix.log.faults(), ElementsAre ("setDepth of 2 outside a gesture", "gesture of 5 left without its end"));

    matrix.clearRow (2);
    EXPECT_EQ (matrix.getRows().rows[2].source, 0);
    EXPECT_EQ (matrix.log.count (Operation::clearRow), 1);
    // Setting row 2 to destination 57 did not touch the destinations table, which the test has to
    // fill itself.
    EXPECT_EQ (matrix.destinationForParameter (51), -1);
}
} // namespace
} // namespace tarvelo::ui::test
