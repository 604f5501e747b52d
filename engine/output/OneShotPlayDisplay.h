#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// For each oscillator, the play position (0..1) and round-robin sample of the one-shot sample of
// the newest sounding voice, for the editor's sample panel. The audio thread describes its
// voices in VoiceState records after rendering; the editor reads the result lock-free.
namespace tarvelo::dsp
{
class OneShotPlayDisplay
{
public:
    static constexpr int kOscillators = 3;
    static constexpr double kNothingPlaying = -1.0;

    struct VoiceState
    {
        bool active = false;
        bool sounding = false;
        std::uint64_t oneShotStamp = 0; // start counter at the voice's last note start
        std::array<bool, kOscillators> oneShotMode {};
        // The play position of oscillator j's player in the first unison unit: 0..1, or -1 when
        // it holds no sample, has finished without looping or has no length.
        std::array<double, kOscillators> playPosition { kNothingPlaying, kNothingPlaying, kNothingPlaying };
        std::array<std::int32_t, kOscillators> roundRobinIndex {}; // 0 the lane's head sample
    };

    // [audio] Picks, per oscillator, the qualifying voice with the latest stamp (a later voice
    // wins a tie); nothing playing when none qualifies.
    void update (const VoiceState* voices, std::size_t voiceCount) noexcept;

    // [audio] Nothing playing on every oscillator.
    void clear() noexcept;

    // [any] Position 0..1 or -1 (also for oscillators outside 0..2), and the sample index (0
    // outside 0..2).
    [[nodiscard]] double getPlayPosition (int oscillator) const noexcept;
    [[nodiscard]] std::int32_t getPlayingSample (int oscillator) const noexcept;

private:
    void store (std::size_t oscillator, double position, std::int32_t sample) noexcept;

    std::array<std::atomic<double>, kOscillators> positions { kNothingPlaying, kNothingPlaying, kNothingPlaying };
    std::array<std::atomic<std::int32_t>, kOscillators> samples {};
};
} // namespace tarvelo::dsp
