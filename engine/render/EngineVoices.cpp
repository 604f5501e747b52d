/*
 * Carries out the bank-wide work on the voices: preparing them, switching modes, releasing idle
 * tables, reporting their state and rendering. Rendering hands the whole voice array to
 * Voice::renderBlock in one call, together with the one scratch object allocated at construction.
 * The state reports only read the voices, so they can be taken between blocks without changing the
 * sound.
 */
#include "engine/render/EngineVoices.h"

#include "engine/voice/VoiceRenderScratch.h"

namespace tarvelo::dsp
{
EngineVoices::EngineVoices() : scratch (std::make_unique<Voice::RenderScratch>()) {}

// Defined here because unique_ptr needs the complete RenderScratch type to delete it.
EngineVoices::~EngineVoices() = default;

bool EngineVoices::prepare (double sampleRate, int maxBlock, const std::array<std::uint64_t, kNumVoices>& seeds,
                            const WavetableBank* wavetables)
{
    bool ok = true;
    for (int v = 0; v < kNumVoices; ++v)
        ok = voices[index (v)].prepare (sampleRate, static_cast<std::uint64_t> (maxBlock), static_cast<std::uint64_t> (v),
                                        seeds[index (v)], wavetables) && ok;
    return ok;
}

void EngineVoices::setFxBusRouting (const std::array<std::uint8_t, 3>& busOfOscillator, std::uint64_t busCount) noexcept
{
    for (auto& v : voices)
        v.setFxBusRouting (busOfOscillator, busCount);
}

bool EngineVoices::setLightCpuMode (bool on) noexcept
{
    bool all = true;
    for (auto& v : voices)
    {
        v.setLightCpuMode (on);
        // Reads the mode back from the voice, so the result is true only if all voices report the
        // requested mode.
        all = all && v.isLightCpuMode() == on;
    }
    return all;
}

void EngineVoices::releaseIdleTables() noexcept
{
    for (auto& v : voices)
    {
        v.releaseIdleWavetables();
        v.releaseIdleOneShots();
    }
}

void EngineVoices::releaseIdleOneShots() noexcept
{
    for (auto& v : voices)
        v.releaseIdleOneShots();
}

void EngineVoices::describeOneShots (int v, OneShotPlayDisplay::VoiceState& state) const noexcept
{
    constexpr std::int32_t kOneShotMode = 2;
    const auto& voice = voices[index (v)];
    state.sounding = ! voice.isFinished();
    for (int k = 0; k < OneShotPlayDisplay::kOscillators; ++k)
    {
        const auto j = static_cast<std::size_t> (k);
        state.oneShotMode[j] = voice.getPatch().oscillators[j].sourceMode == kOneShotMode;
        state.playPosition[j] = voice.oneShotPlayPosition (k);
    }
}

VoiceSourceLevels EngineVoices::sourceLevels (int v) const noexcept
{
    const auto& voice = voices[index (v)];
    VoiceSourceLevels levels;
    for (std::size_t e = 0; e < levels.envelopes.size(); ++e)
        levels.envelopes[e] = static_cast<float> (voice.getEnvelope (static_cast<int> (e)).getLevel());
    levels.velocity = voice.getVelocityLevel();
    return levels;
}

void EngineVoices::render (float* const* left, float* const* right, int busCount, int numSamples) noexcept
{
    Voice::BusPointers l {}, r {};
    // Buses past kMaxBuses are ignored, and slots past busCount stay null.
    for (int b = 0; b < busCount && b < Voice::kMaxBuses; ++b)
    {
        l[static_cast<std::size_t> (b)] = left[b];
        r[static_cast<std::size_t> (b)] = right[b];
    }
    Voice::renderBlock (voices.data(), voices.size(), l, r, static_cast<std::uint64_t> (numSamples), *scratch);
}
} // namespace tarvelo::dsp
