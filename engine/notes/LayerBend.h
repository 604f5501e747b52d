#pragma once

#include <cstdint>

// One Note's layer pitch bends, queued for the voices of one block instead of being written as
// pitch-wheel messages.
namespace tarvelo::dsp
{
// A layer bend at a sample position of the block: layer channel 1..3 and a 14-bit value.
struct LayerBend
{
    std::int32_t samplePosition = 0;
    std::int32_t channel = 1;
    std::int32_t value = 8192;
};

// A block's bends in time order; the entries belong to the queue's owner.
struct LayerBendQueue
{
    const LayerBend* entries = nullptr;
    int count = 0;
};
} // namespace tarvelo::dsp
