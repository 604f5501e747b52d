#pragma once

#include <cstdint>

// Range, loop and direction of a one-shot sample; positions are fractions 0..1 of its length.
namespace tarvelo::dsp::oneshot
{
struct PlaybackSettings
{
    enum LoopMode : std::int32_t
    {
        noLoop = 0,
        forwardLoop = 1,
        pingPongLoop = 2
    };

    double start = 0.0;
    double end = 1.0;
    double loopStart = 0.0;
    double loopEnd = 1.0;
    double loopFade = 0.0; // crossfade length as a fraction of half the loop
    bool reverse = false;
    std::int32_t loopMode = noLoop;

    // All five fractions finite and within 0..1, start < end, start <= loopStart < loopEnd <= end,
    // loopMode 0..2.
    [[nodiscard]] bool isValid() const noexcept;

    // NaN fractions never compare equal.
    [[nodiscard]] bool operator== (const PlaybackSettings& other) const noexcept;
    [[nodiscard]] bool operator!= (const PlaybackSettings& other) const noexcept { return ! (*this == other); }
};

// Any settings made valid: fractions clamped to 0..1 (NaN and infinities to their defaults),
// start and end ordered and apart, the loop inside them (the whole range when it collapses),
// an unknown loop mode off. `reverse` is kept. [any]
[[nodiscard]] PlaybackSettings sanitizePlaybackSettings (PlaybackSettings settings) noexcept;
} // namespace tarvelo::dsp::oneshot
