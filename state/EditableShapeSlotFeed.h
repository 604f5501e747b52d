/*
 * Routes a render-path read of one LFO's shape to that slot's lock-free mirror; an index outside 0
 * to 2 gives false, so `out` and `lastSequence` stay as they were.
 */
#pragma once

#include "engine/modulation/EditableShapeFeed.h"
#include "state/EditableShapeSlot.h"

#include <array>

// The processor's three editable-shape slots as the render path reads them.
namespace tarvelo::state
{
class EditableShapeSlotFeed final : public dsp::EditableShapeFeed
{
public:
    explicit EditableShapeSlotFeed (const std::array<EditableShapeSlot, 3>& slotsToRead) noexcept : slots (slotsToRead) {}

    bool readPublished (int lfo, dsp::mod::EditableShape& out, std::uint32_t& lastSequence) const noexcept override
    {
        return lfo >= 0 && lfo < 3 && slots[static_cast<std::size_t> (lfo)].readPublished (out, lastSequence);
    }

private:
    // Held by reference, so the slot array must outlive this feed.
    const std::array<EditableShapeSlot, 3>& slots;
};
} // namespace tarvelo::state
