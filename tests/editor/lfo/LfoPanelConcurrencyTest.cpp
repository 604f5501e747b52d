/*
 * Runs a writer thread that keeps publishing shapes to the first LFO's slot while the test thread
 * refreshes the panel and commits edits of its own. Both sides record what they stored in one log
 * keyed by revision, and after a refresh the graph must show the shape logged for the revision the
 * panel reports. An edit may then be taken, which must leave the next revision, or refused.
 */
#include "editor/lfo/LfoPanelFixture.h"

#include "support/ScopedWatchdog.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace tarvelo::ui044::test
{
namespace
{
// Every shape published to one slot, by the revision its publication left.
class PublicationLog
{
public:
    void add (std::int64_t revision, const dsp::mod::EditableShape& shape)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        shapes[revision] = shape;
    }
    [[nodiscard]] bool contains (std::int64_t revision) const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return shapes.count (revision) != 0;
    }
    [[nodiscard]] bool holds (std::int64_t revision, const dsp::mod::EditableShape& shape) const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        const auto found = shapes.find (revision);
        return found != shapes.end() && found->second == shape;
    }

private:
    mutable std::mutex mutex;
    std::map<std::int64_t, dsp::mod::EditableShape> shapes;
};

// Writer levels run from 0.1 to 0.599 and panel levels are their negatives (k = 750 gives 0.35 and
// -0.35), so a shape from one side cannot pass for one from the other.
float writerLevel (int k) { return 0.1f + 0.001f * static_cast<float> (k % 500); }
float panelLevel (int k) { return -writerLevel (k); }
} // namespace

TEST_F (LfoPanelFixture, ConcurrencyAWriterThreadNeverShowsAForeignShapeNorLosesANewerOne)
{
    tarvelo::test::ScopedWatchdog watchdog ("the LFO shape writer", 60000);
    set ("lfo1.shape.editable", 1.0f);
    auto& slot = processor.editableShapeSlots[0];
    PublicationLog log;
    log.add (slot.changeCount(), slot.getShape());
    panel->refresh();

    std::atomic<bool> stop { false };
    std::thread writer ([&] {
        for (int k = 0; ! stop.load(); ++k)
        {
            // Every third store holds the state mutex too, as a preset load does.
            std::unique_lock<std::recursive_mutex> state (processor.stateMutex, std::defer_lock);
            if (k % 3 == 0)
                state.lock();
            const auto shape = stepShape (writerLevel (k));
            {
                // The log entry is made under the same lock as the publication; logged after the
                // unlock, a revision could be on screen before the log knows it.
                const std::lock_guard<std::mutex> lock (slot.mutex());
                slot.publish (shape);
                log.add (slot.changeCount(), shape);
            }
            state = {};
            std::this_thread::sleep_for (std::chrono::microseconds (50));
        }
    });

    int commits = 0, refused = 0;
    for (int j = 0; j < 3000; ++j)
    {
        panel->refresh();
        const auto revision = panel->getCachedRevision();
        const auto shown = panel->getGraph().getShape();
        // A negative revision means no view is loaded, so there is nothing to look up.
        if (revision >= 0)
            ASSERT_TRUE (log.holds (revision, shown)) << "iteration " << j;
        if (j % 2 != 0 || revision < 0)
            continue;

        const auto edit = stepShape (panelLevel (j));
        panel->applyEditedShape (edit, nullptr);
        if (panel->getGraph().getShape() == edit)
        {
            // One publication moves the count by 2: had the writer stored first, the log would
            // already hold revision + 2.
            ASSERT_EQ (panel->getCachedRevision(), revision + 2);
            ASSERT_FALSE (log.contains (revision + 2)) << "a commit replaced a newer shape";
            log.add (revision + 2, edit);
            ++commits;
        }
        else
            ++refused;
    }
    stop = true;
    writer.join();
    EXPECT_GT (commits + refused, 0);
    RecordProperty ("commits", commits);
    RecordProperty ("refused", refused);
}
} // namespace tarvelo::ui044::test
