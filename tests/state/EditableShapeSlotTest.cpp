/*
 * Checks how shapes pass from setShape to an audio reader, first on one thread and then with two
 * threads racing. The reader keeps its own shape and sequence number and hands both to
 * readPublished, which returns true when it delivered something newer. The racing test compares
 * whole shapes, so a mix of two writes would match none of the allowed values.
 */
#include "state/EditableShapeSlot.h"

#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <thread>

namespace tarvelo::state
{
using dsp::mod::EditableShape;

namespace
{
EditableShape shapeWith (float level)
{
    EditableShape s;
    // Skips the first and last point, so both ends keep their default y.
    for (std::uint32_t i = 1; i + 1 < s.count; ++i)
        s.points[i].y = level;
    s.baselineValue = level;
    s.smoothing = 0.25f;
    return s;
}
} // namespace

TEST (EditableShapeSlot, PublishesSanitisedShapesToTheAudioReader)
{
    EditableShapeSlot slot;
    EditableShape audio = shapeWith (0.5f);
    std::uint32_t sequence = 0;
    // With sequence 0 the first read delivers the slot's initial default shape, before any
    // setShape.
    ASSERT_TRUE (slot.readPublished (audio, sequence));
    EXPECT_EQ (audio, EditableShape {});
    EXPECT_FALSE (slot.readPublished (audio, sequence)); // nothing newer

    auto wild = shapeWith (0.5f);
    wild.count = 40;
    slot.setShape (wild);
    EXPECT_EQ (slot.getShape(), EditableShape::sanitize (wild));

    // Created after setShape, so the counts cover the reader's call and not the writer's.
    tarvelo::test::RealtimeGuard guard;
    const bool taken = slot.readPublished (audio, sequence);
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
    ASSERT_TRUE (taken);
    EXPECT_EQ (audio, EditableShape::sanitize (wild));
}

TEST (StateConcurrency, ShapeReaderNeverTakesATornShape)
{
    EditableShapeSlot slot;
    const EditableShape shapes[] { shapeWith (0.5f), shapeWith (-0.75f) };
    std::atomic<bool> done { false };
    std::atomic<int> taken { 0 };

    // The writer keeps publishing until the reader has taken some shapes, however the threads are
    // scheduled; it ends on the second shape.
    std::thread writer ([&]
    {
        // The loop can end only at an even i. Leaving at 20000 means that 19999 wrote last, and
        // 19999 % 2 picks shapes[1].
        for (int i = 0; i < 20000 || taken.load() < 100 || i % 2 != 0; ++i)
        {
            slot.setShape (shapes[i % 2]);
            if (i >= 20000)
                std::this_thread::yield();
        }
        done.store (true);
    });

    EditableShape audio;
    std::uint32_t sequence = 0;
    while (! done.load())
    {
        if (slot.readPublished (audio, sequence))
        {
            ++taken;
            // The default shape is allowed because the reader may run before the writer's first
            // setShape.
            ASSERT_TRUE (audio == shapes[0] || audio == shapes[1] || audio == EditableShape {});
        }
    }
    writer.join();
    EXPECT_GT (taken, 0);
    slot.readPublished (audio, sequence); // false when the last shape was taken already
    EXPECT_EQ (audio, shapes[1]);
}
} // namespace tarvelo::state
