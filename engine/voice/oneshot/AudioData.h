#pragma once

#include <cstddef>
#include <vector>

// Decoded 32-bit float audio of one one-shot file. Created on the message thread or a worker
// thread (lane jobs, payload reads, content imports), shared and
// never changed afterwards, so the audio thread reads it without locks.
namespace tarvelo::dsp::oneshot
{
struct AudioData
{
    static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;

    std::vector<float> left;
    std::vector<float> right; // empty for mono audio

    [[nodiscard]] std::size_t frameCount() const noexcept { return left.size(); }
    [[nodiscard]] std::size_t channelCount() const noexcept { return right.empty() ? 1u : 2u; }
    [[nodiscard]] bool isStereo() const noexcept { return ! right.empty(); }

    // At least two frames, a right channel empty or as long as the left, at most 16 MiB of data.
    [[nodiscard]] bool hasValidShape() const noexcept;
    // The shape, and every value finite with magnitude at most 64.
    [[nodiscard]] bool isValid() const noexcept;
};
} // namespace tarvelo::dsp::oneshot
