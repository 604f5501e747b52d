#pragma once

#include "engine/modulation/EditableShape.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

// One LFO's editable shape as the processor holds it: the message-thread copy under a mutex and
// a sequence-counted mirror of its 139 words that the audio thread reads without a lock.
namespace tarvelo::state
{
class EditableShapeSlot
{
public:
    EditableShapeSlot() noexcept;

    // [message or state restore] Sanitises, then publishes under the slot mutex.
    void setShape (const dsp::mod::EditableShape& shape);

    // Stores and republishes the shape as given; the caller holds mutex(). [message]
    void publish (const dsp::mod::EditableShape& shape) noexcept;

    // [any] A copy of the message-thread shape, taken under the slot mutex.
    [[nodiscard]] dsp::mod::EditableShape getShape() const;

    std::mutex& mutex() const noexcept { return slotMutex; }

    // [any] Moves on every publish.
    [[nodiscard]] std::uint32_t changeCount() const noexcept { return sequence.load (std::memory_order_acquire); }

    // [audio] Copies the mirror into `out` when a newer complete shape than `lastSequence` is
    // published and the copy was not torn; returns whether `out` was replaced. Never waits.
    bool readPublished (dsp::mod::EditableShape& out, std::uint32_t& lastSequence) const noexcept;

private:
    mutable std::mutex slotMutex;
    dsp::mod::EditableShape shape;
    std::array<std::atomic<std::uint32_t>, dsp::mod::kEditableShapeWords> mirror {};
    std::atomic<std::uint32_t> sequence { 0 };
};
} // namespace tarvelo::state
