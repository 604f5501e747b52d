// Voice::renderVoices: all voices one sample at a time, units and filters batched across voices.
#include "engine/voice/Voice.h"

#include "engine/voice/FilterBatch.h"

namespace tarvelo::dsp
{
namespace
{
constexpr std::size_t kMaxUnits = static_cast<std::size_t> (Voice::kMaxVoices * Voice::kUnits);

struct SampleLists
{
    std::array<Voice*, Voice::kMaxVoices> voices {};
    std::array<std::size_t, Voice::kMaxVoices> firstUnit {};
    std::array<float, Voice::kMaxVoices> amp {};
    std::array<float, Voice::kMaxVoices> filterEnv {};
    std::array<UnisonUnit*, kMaxUnits> units {};
    std::size_t voiceCount = 0;
    std::size_t unitCount = 0;
};
} // namespace

void Voice::renderVoices (Voice* voices, std::size_t count, const BusPointers& left, const BusPointers& right,
                          std::uint64_t numSamples) noexcept
{
    if (voices == nullptr || left[0] == nullptr || right[0] == nullptr || count < 1 || count > kMaxVoices)
        return;
    const bool multiBus = left[1] != nullptr || right[1] != nullptr;
    for (std::size_t i = 0; i < count; ++i)
    {
        auto& v = voices[i];
        if (v.prepared == 0 || numSamples > v.blockSize || (multiBus && ! v.busesPresent (left, right)))
            return;
        v.renderBuses = multiBus ? static_cast<int> (v.fxBusCount) : 1;
    }

    SampleLists lists;
    FilterBatch batch;
    float unitOut[kMaxUnits][3];
    std::array<FilterFrame, kMaxVoices> frames;
    double outL[kMaxVoices][kMaxBuses], outR[kMaxVoices][kMaxBuses];
    const auto deactivateListed = [&lists] {
        for (std::size_t j = 0; j < lists.voiceCount; ++j)
            lists.voices[j]->deactivate();
    };

    for (std::uint64_t t = 0; t < numSamples; ++t)
    {
        lists.voiceCount = lists.unitCount = 0;
        for (std::size_t i = 0; i < count; ++i)
        {
            auto& v = voices[i];
            if (v.active == 0)
                continue;
            const auto j = lists.voiceCount++;
            v.controlStep (lists.amp[j], lists.filterEnv[j]);
            lists.voices[j] = &v;
            lists.firstUnit[j] = lists.unitCount;
            const int n = v.lightMode != 0 ? kLightUnits : kUnits;
            for (int u = 0; u < n; ++u)
                lists.units[lists.unitCount++] = &v.units[idx (u)];
        }
        if (lists.voiceCount == 0)
            return;
        if (! renderUnits (lists.units.data(), lists.unitCount, unitOut))
        {
            deactivateListed();
            return;
        }

        batch.clear();
        for (std::size_t j = 0; j < lists.voiceCount; ++j)
        {
            auto& v = *lists.voices[j];
            v.mixOscillators (unitOut + lists.firstUnit[j], lists.amp[j], lists.filterEnv[j]);
            frames[j] = v.makeFrame();
            if (v.lightMode != 0)
            {
                v.filters.processLight (frames[j], v.renderBuses, outL[j], outR[j]);
                v.writeOutput (left, right, t, outL[j], outR[j]);
            }
            else if (! v.filters.enqueue (frames[j], v.renderBuses, batch))
                v.deactivate();
        }
        if (! batch.run())
        {
            deactivateListed();
            return;
        }
        for (std::size_t j = 0; j < lists.voiceCount; ++j)
        {
            auto& v = *lists.voices[j];
            if (v.lightMode != 0 || v.active == 0)
                continue;
            v.filters.collect (frames[j], v.renderBuses, outL[j], outR[j]);
            v.writeOutput (left, right, t, outL[j], outR[j]);
        }
    }
}
} // namespace tarvelo::dsp
