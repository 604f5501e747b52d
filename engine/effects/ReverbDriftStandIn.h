#pragma once

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>

// Temporary pass-through with the drift stage's interface, so the reverb builds and tests on
// its own; replaced by the real DriftStage (engine/effects/DriftStage.h) when the two meet.
// At drift 0 and colour 0 the real stage is an identity too, which is what the tests use.
namespace tarvelo::dsp::standin
{
struct DriftSettings
{
    float drift = 0.0f;
    float rate = 80.0f;
    float mix = 100.0f;
    float spread = 0.0f;
    float color = 0.0f;
};

class DriftStage
{
public:
    bool prepare (double sampleRate, std::size_t maxBlock)
    {
        if (! std::isfinite (sampleRate) || sampleRate < 1000.0 || sampleRate > 768000.0 || maxBlock == 0)
            return false;
        prepared = true;
        return true;
    }
    void setSettings (const DriftSettings& newSettings) noexcept { settings = newSettings; }
    void requestReset() noexcept { resetCounter.fetch_add (1); }
    void process (float*, float*, std::size_t) noexcept {}
    void release() noexcept { prepared = false; }

private:
    DriftSettings settings;
    std::atomic<std::uint64_t> resetCounter { 0 };
    bool prepared = false;
};
} // namespace tarvelo::dsp::standin
