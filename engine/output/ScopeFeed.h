#pragma once

#include "engine/output/ScopeFrame.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// Hands the last 1024 output samples from the audio thread to the editor through a triple
// buffer: the writer publishes a frame at most every 128 samples, the reader takes the newest
// one, and neither ever waits. A generation number drops frames captured before a prepare or
// before the capture was switched off and on. One writer thread, one reader thread.
namespace tarvelo::dsp
{
class ScopeFeed
{
public:
    static constexpr std::uint64_t kPublishInterval = 128;

    // [audio] Called by prepare (never concurrently with pushScopeBlock): sets the frame rate and
    // starts a new generation.
    void prepare (double sampleRate) noexcept;

    // [audio] Captures a block of the finished output; nothing while the capture is off.
    void pushScopeBlock (const float* left, const float* right, std::size_t numSamples) noexcept;

    // [message] Switches the capture; a change starts a new generation.
    void setCaptureEnabled (bool shouldCapture) noexcept;
    [[nodiscard]] bool isCaptureEnabled() const noexcept { return enabled.load (std::memory_order_relaxed); }

    // [message] The newest frame of the current generation, or a silent frame. The reference
    // stays valid and unchanged until the next call.
    [[nodiscard]] const ScopeFrame& readFrame() noexcept;
    // [message] The frame published since the last take or read, when it belongs to the current
    // generation; null while the capture is off, when nothing new came or the frame is stale.
    // The frame stays valid and unchanged until the next call.
    [[nodiscard]] const ScopeFrame* takeNewFrame() noexcept;

    [[nodiscard]] std::uint32_t getGeneration() const noexcept { return generation.load (std::memory_order_acquire); }

private:
    static constexpr std::int32_t kFreshBit = 4;
    static constexpr std::int32_t kIndexMask = 3;
    static constexpr std::uint64_t kRingSize = ScopeFrame::kCapacity;

    void writeRing (const float* left, const float* right, std::size_t numSamples) noexcept;
    void publish() noexcept;
    [[nodiscard]] const ScopeFrame* currentGenerationFrame() const noexcept;

    std::array<ScopeFrame, 3> slots {};
    const ScopeFrame silentFrame {};
    std::array<float, kRingSize> ringLeft {};
    std::array<float, kRingSize> ringRight {};
    std::uint64_t writePosition = 0;
    std::uint64_t fill = 0;
    std::uint64_t sinceLastPublish = 0;
    std::atomic<std::int32_t> sharedIndex { 1 };
    std::int32_t writerIndex = 0; // audio thread only
    std::int32_t readerIndex = 2; // reader thread only
    std::atomic<std::uint32_t> generation { 0 };
    std::uint32_t lastGeneration = 0;
    float sampleRate = 48000.0f;
    std::atomic<bool> enabled { false };
};
} // namespace tarvelo::dsp
