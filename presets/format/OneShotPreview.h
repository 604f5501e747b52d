#pragma once

#include "engine/voice/oneshot/PlaybackSettings.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the editor shows for one oscillator's one-shot sample (or round-robin sample) or custom
// wavetable. Immutable once shared: a change publishes a new record with another serial, so the
// editor notices it by pointer or serial.
namespace tarvelo::preview
{
struct OneShotPreview
{
    static constexpr int kOverviewColumns = 256;
    static constexpr int kDetailColumns = 4096;

    std::int64_t serial = 0;
    std::string name;      // UTF-8
    std::string message;   // the lane's last error text, empty when none
    std::string factoryId; // library id of the sample, empty for a user file
    bool busy = false;     // an operation for the lane is queued or running
    bool hasSample = false;
    std::int32_t rootNote = 60;
    std::array<float, kOverviewColumns> overviewMin {}, overviewMax {};
    std::array<float, kDetailColumns> detailMin {}, detailMax {};
    std::int32_t sampleCount = 1;
    std::vector<std::string> sampleNames;
    double durationSeconds = 0.0;
    dsp::oneshot::PlaybackSettings playback;
};

using SharedOneShotPreview = std::shared_ptr<const OneShotPreview>;
} // namespace tarvelo::preview
