/*
 * Gathers blocks in a ring on the audio thread, unrolls the ring into the slot the writer owns,
 * and swaps that slot's index with the shared one. The writer, shared and reader indices start as
 * 0, 1 and 2, and an exchange only trades two of them, so no slot has two owners. A raised
 * generation empties the ring at the next push that gets past the early return, and makes the
 * reader drop older frames.
 */
#include "engine/output/ScopeFeed.h"

#include <algorithm>

namespace tarvelo::dsp
{
void ScopeFeed::prepare (double newSampleRate) noexcept
{
    sampleRate = static_cast<float> (newSampleRate);
    generation.fetch_add (1, std::memory_order_acq_rel);
}

void ScopeFeed::pushScopeBlock (const float* left, const float* right, std::size_t numSamples) noexcept
{
    if (! enabled.load (std::memory_order_relaxed) || left == nullptr || right == nullptr || numSamples == 0)
        return;

    const auto current = generation.load (std::memory_order_acquire);
    if (current != lastGeneration)
    {
        lastGeneration = current;
        writePosition = fill = sinceLastPublish = 0;
    }

    writeRing (left, right, numSamples);
    // Blocks of 48 samples give 48, 96, 144, so the third one publishes. Capping at the ring size
    // keeps the sum from overflowing.
    sinceLastPublish = std::min<std::uint64_t> (sinceLastPublish + std::min<std::uint64_t> (numSamples, kRingSize), kRingSize);
    if (sinceLastPublish >= kPublishInterval)
        publish();
}

void ScopeFeed::writeRing (const float* left, const float* right, std::size_t numSamples) noexcept
{
    if (numSamples >= kRingSize)
    {
        const auto start = numSamples - kRingSize;
        std::copy (left + start, left + numSamples, ringLeft.begin());
        std::copy (right + start, right + numSamples, ringRight.begin());
        writePosition = 0;
        fill = kRingSize;
        return;
    }

    for (std::size_t i = 0; i < numSamples; ++i)
    {
        const auto position = (writePosition + i) % kRingSize;
        ringLeft[position] = left[i];
        ringRight[position] = right[i];
    }
    writePosition = (writePosition + numSamples) % kRingSize;
    fill = std::min<std::uint64_t> (fill + numSamples, kRingSize);
}

void ScopeFeed::publish() noexcept
{
    sinceLastPublish = 0;
    auto& slot = slots[static_cast<std::size_t> (writerIndex)];
    slot.count = fill;
    slot.sampleRate = sampleRate;
    // The oldest sample: after the first 300 samples (300 + 1024 - 300) % 1024 = 0, and with a
    // full ring it is writePosition itself. Adding kRingSize first keeps the unsigned difference
    // from wrapping below 0.
    const auto start = (writePosition + kRingSize - fill) % kRingSize;
    for (std::uint64_t i = 0; i < fill; ++i)
    {
        const auto position = (start + i) % kRingSize;
        slot.left[i] = ringLeft[position];
        slot.right[i] = ringRight[position];
    }
    // The generation seen at the start of the push, not a new load: if it is raised meanwhile, the
    // frame carries the old number and the reader drops it.
    slot.generation = lastGeneration;
    // Release the slot just written; acquire the one the reader gave back.
    writerIndex = sharedIndex.exchange (writerIndex | kFreshBit, std::memory_order_acq_rel) & kIndexMask;
}

void ScopeFeed::setCaptureEnabled (bool shouldCapture) noexcept
{
    if (enabled.exchange (shouldCapture, std::memory_order_acq_rel) != shouldCapture)
        generation.fetch_add (1, std::memory_order_acq_rel);
}

const ScopeFrame* ScopeFeed::takeNewFrame() noexcept
{
    // Without the fresh bit the shared slot is one the reader gave back, or the initial one, so a
    // swap would bring no newer data.
    if (! enabled.load (std::memory_order_relaxed) || (sharedIndex.load (std::memory_order_relaxed) & kFreshBit) == 0)
        return nullptr;
    readerIndex = sharedIndex.exchange (readerIndex, std::memory_order_acq_rel) & kIndexMask;
    return currentGenerationFrame();
}

const ScopeFrame& ScopeFeed::readFrame() noexcept
{
    if (! enabled.load (std::memory_order_relaxed))
        return silentFrame;
    if (const auto* fresh = takeNewFrame())
        return *fresh;
    // The slot of an earlier take still belongs to the reader, but a generation raised since then
    // makes it stale.
    const auto* held = currentGenerationFrame();
    return held != nullptr ? *held : silentFrame;
}

const ScopeFrame* ScopeFeed::currentGenerationFrame() const noexcept
{
    const auto& slot = slots[static_cast<std::size_t> (readerIndex)];
    return slot.generation == generation.load (std::memory_order_acquire) ? &slot : nullptr;
}
} // namespace tarvelo::dsp
