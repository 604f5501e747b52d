/*
 * Keeps one shape for readers that take the mutex and mirrors it as atomic words behind a counter
 * for a reader that does not. setShape publishes under the mutex, which keeps writers apart, and
 * readPublished accepts a copy only if the counter was even and did not move meanwhile.
 */
#include "state/EditableShapeSlot.h"

#include <cstring>

namespace tarvelo::state
{
using dsp::mod::EditableShape;
using dsp::mod::kEditableShapeWords;

EditableShapeSlot::EditableShapeSlot() noexcept
{
    publish (EditableShape {});
}

void EditableShapeSlot::setShape (const EditableShape& newShape)
{
    const auto clean = EditableShape::sanitize (newShape);
    std::lock_guard<std::mutex> lock (slotMutex);
    publish (clean);
}

void EditableShapeSlot::publish (const EditableShape& newShape) noexcept
{
    shape = newShape;
    std::array<std::uint32_t, kEditableShapeWords> words;
    std::memcpy (words.data(), &shape, sizeof (shape));

    // Odd while the words change; the audio thread drops a copy that saw an odd or moved count.
    sequence.fetch_add (1, std::memory_order_acq_rel);
    std::atomic_thread_fence (std::memory_order_release);
    for (std::size_t i = 0; i < kEditableShapeWords; ++i)
        mirror[i].store (words[i], std::memory_order_relaxed);
    sequence.fetch_add (1, std::memory_order_release);
}

EditableShape EditableShapeSlot::getShape() const
{
    std::lock_guard<std::mutex> lock (slotMutex);
    return shape;
}

bool EditableShapeSlot::readPublished (EditableShape& out, std::uint32_t& lastSequence) const noexcept
{
    const auto before = sequence.load (std::memory_order_acquire);
    // With a last count of 4, reading 4 means nothing new, 5 means a write is under way, and 6
    // lets the copy go ahead.
    if ((before & 1u) != 0 || before == lastSequence)
        return false;

    std::array<std::uint32_t, kEditableShapeWords> words;
    for (std::size_t i = 0; i < kEditableShapeWords; ++i)
        words[i] = mirror[i].load (std::memory_order_relaxed);
    // Keeps the word loads ahead of the second look at the counter; otherwise a half-changed copy
    // could pass as whole.
    std::atomic_thread_fence (std::memory_order_acquire);
    if (sequence.load (std::memory_order_relaxed) != before)
        return false;

    // Both outputs change only for an accepted copy, so a failed call can simply be repeated
    // later.
    std::memcpy (&out, words.data(), sizeof (out));
    lastSequence = before;
    return true;
}
} // namespace tarvelo::state
