#pragma once

#include <cstdint>

// Plays a one-shot sample for one oscillator of one unison unit at the oscillator's frequency:
// play range, forward and ping-pong loops with seam crossfades, an end fade, and 5 ms crossfades
// when the sample changes or the note retriggers. Audio thread only; it only points at shared
// immutable samples, which the owner keeps alive while the player refers to them.
namespace tarvelo::dsp
{
namespace oneshot
{
struct Sample;
}

struct StereoFrame
{
    float left = 0.0f;
    float right = 0.0f;
};

class OneShotPlayer
{
public:
    // Voice rate, clamped to 8000..384000 (48000 when not finite); keeps the sample, stops playing.
    void prepare (double sampleRate) noexcept;

    // An invalid sample counts as none. With crossfade the change blends in over 5 ms.
    void setSample (const oneshot::Sample* sample, bool crossfade) noexcept;
    void start() noexcept;
    void retrigger() noexcept;
    void stop() noexcept;
    void dropTail() noexcept;

    // One frame at the oscillator's frequency in Hz.
    [[nodiscard]] StereoFrame renderFrame (double frequencyHz) noexcept;

    // 0..1 through the sample, -1 when idle, finished or without a sample.
    [[nodiscard]] double getPlayPosition() const noexcept;
    [[nodiscard]] bool isPlaying() const noexcept { return playing; }
    // In the state stop() leaves: stopping it again changes nothing.
    [[nodiscard]] bool isStopped() const noexcept;
    [[nodiscard]] bool isCrossfading() const noexcept { return crossfadeLeft > 0; }
    [[nodiscard]] bool usesSample (const oneshot::Sample* sample) const noexcept;
    [[nodiscard]] const oneshot::Sample* getSample() const noexcept { return current.sample; }
    [[nodiscard]] std::uint32_t getCrossfadeLength() const noexcept { return crossfadeLength; }

    // Read position of the current sound in frames, and its play range.
    [[nodiscard]] double getPositionFrames() const noexcept { return current.position; }
    [[nodiscard]] double getStartFrames() const noexcept { return current.start; }
    [[nodiscard]] double getEndFrames() const noexcept { return current.end; }
    [[nodiscard]] int getDirection() const noexcept { return current.direction; }

private:
    struct PlayState
    {
        const oneshot::Sample* sample = nullptr;
        const float* left = nullptr;
        const float* right = nullptr;
        std::int64_t lastIndex = 0;
        double position = 0.0;
        double rate = 0.0;
        double start = 0.0;
        double end = 0.0;
        double loopStart = 0.0;
        double loopEnd = 0.0;
        double maxLoopFade = 0.0;
        double maxPosition = 0.0;
        std::int32_t loopMode = 0;
        std::int32_t direction = 1;

        [[nodiscard]] bool isFinished() const noexcept;
        void restart() noexcept;
        [[nodiscard]] StereoFrame readAt (double p) const noexcept;
    };

    [[nodiscard]] PlayState buildState (const oneshot::Sample* sample) const noexcept;
    [[nodiscard]] StereoFrame readState (PlayState& state, double frequencyHz) const noexcept;
    [[nodiscard]] double loopFadeLength (const PlayState& state, double step) const noexcept;
    [[nodiscard]] static bool continuesPlayback (const PlayState& old, PlayState& next) noexcept;
    [[nodiscard]] static double advancedPosition (const PlayState& state, double step, double fadeFrames) noexcept;
    [[nodiscard]] static double foldIntoLoop (PlayState& state, double position) noexcept;

    PlayState current;
    PlayState tail;
    double sampleRate = 48000.0;
    double samplesPerMs = 48.0;
    std::uint32_t crossfadeLength = 240;
    std::uint32_t crossfadeLeft = 0;
    StereoFrame lastOutput;
    StereoFrame heldOutput;
    bool playing = false;
    bool holdTail = false;
};
} // namespace tarvelo::dsp
