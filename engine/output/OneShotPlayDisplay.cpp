#include "engine/output/OneShotPlayDisplay.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
static_assert (std::atomic<double>::is_always_lock_free, "the play display must be lock-free for the audio thread");

bool isOscillator (int oscillator) noexcept { return oscillator >= 0 && oscillator < OneShotPlayDisplay::kOscillators; }

bool plays (const OneShotPlayDisplay::VoiceState& voice, std::size_t oscillator) noexcept
{
    const auto position = voice.playPosition[oscillator];
    return voice.active && voice.sounding && voice.oneShotMode[oscillator] && std::isfinite (position) && position >= 0.0;
}
} // namespace

void OneShotPlayDisplay::update (const VoiceState* voices, std::size_t voiceCount) noexcept
{
    for (std::size_t j = 0; j < positions.size(); ++j)
    {
        const VoiceState* newest = nullptr;
        std::uint64_t bestStamp = 0;
        for (std::size_t v = 0; voices != nullptr && v < voiceCount; ++v)
        {
            if (voices[v].oneShotStamp >= bestStamp && plays (voices[v], j))
            {
                newest = &voices[v];
                bestStamp = voices[v].oneShotStamp;
            }
        }
        if (newest == nullptr)
            store (j, kNothingPlaying, 0);
        else
            store (j, std::clamp (newest->playPosition[j], 0.0, 1.0), newest->roundRobinIndex[j]);
    }
}

void OneShotPlayDisplay::clear() noexcept
{
    for (std::size_t j = 0; j < positions.size(); ++j)
        store (j, kNothingPlaying, 0);
}

void OneShotPlayDisplay::store (std::size_t oscillator, double position, std::int32_t sample) noexcept
{
    positions[oscillator].store (position, std::memory_order_relaxed);
    samples[oscillator].store (sample, std::memory_order_relaxed);
}

double OneShotPlayDisplay::getPlayPosition (int oscillator) const noexcept
{
    return isOscillator (oscillator) ? positions[static_cast<std::size_t> (oscillator)].load (std::memory_order_relaxed) : kNothingPlaying;
}

std::int32_t OneShotPlayDisplay::getPlayingSample (int oscillator) const noexcept
{
    return isOscillator (oscillator) ? samples[static_cast<std::size_t> (oscillator)].load (std::memory_order_relaxed) : 0;
}
} // namespace tarvelo::dsp
