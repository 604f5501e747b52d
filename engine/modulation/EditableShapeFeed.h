#pragma once

#include "engine/modulation/EditableShape.h"

#include <cstdint>

// Where the per-block sync takes the editable LFO shapes from: the holder publishes each shape
// on the message thread behind a sequence counter, the audio thread copies only a complete one.
namespace tarvelo::dsp
{
class EditableShapeFeed
{
public:
    virtual ~EditableShapeFeed() = default;

    // [audio] lfo 0..2: copies a newer complete shape than lastSequence into out and moves
    // lastSequence on; false leaves both for a later block. Never waits.
    virtual bool readPublished (int lfo, mod::EditableShape& out, std::uint32_t& lastSequence) const noexcept = 0;
};
} // namespace tarvelo::dsp
