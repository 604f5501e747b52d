#pragma once

#include "engine/voice/CustomWavetable.h"

#include <cmath>
#include <functional>
#include <memory>

// Test helper: a custom wavetable whose frame f, level L holds sum over harmonics
// 1 .. 512 >> L of amplitude (f, k) sin (2 pi k n / 2048), with the guard sample.
namespace tarvelo::dsp::fixture
{
inline std::shared_ptr<CustomWavetable> makeCustomWavetable (std::int64_t frames,
                                                             const std::function<double (std::int64_t, int)>& amplitude)
{
    auto table = std::make_shared<CustomWavetable>();
    table->frameCount = frames;
    table->tables.assign (static_cast<std::size_t> (frames * CustomWavetable::kFrameStride), 0.0f);
    for (std::int64_t f = 0; f < frames; ++f)
        for (int level = 0; level < CustomWavetable::kNumLevels; ++level)
        {
            auto* s = table->tables.data() + f * CustomWavetable::kFrameStride + level * CustomWavetable::kLevelStride;
            for (int k = 1; k <= (512 >> level); ++k)
                if (const auto a = amplitude (f, k); a != 0.0)
                    for (int n = 0; n < CustomWavetable::kCycleLength; ++n)
                        s[n] += static_cast<float> (a * std::sin (2.0 * M_PI * k * n / CustomWavetable::kCycleLength));
            s[CustomWavetable::kCycleLength] = s[0];
        }
    return table;
}
} // namespace tarvelo::dsp::fixture
