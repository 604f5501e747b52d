#pragma once

#include "engine/voice/oneshot/AudioData.h"
#include "engine/voice/oneshot/PlaybackSettings.h"

#include <cstdint>
#include <memory>

// One playable one-shot sample: shared audio, its rate, the note at which it sounds at its own
// pitch and its playback settings. Never changed once published to the audio thread.
namespace tarvelo::dsp::oneshot
{
struct Sample
{
    std::shared_ptr<const AudioData> audio;
    double rate = 44100.0; // Hz of the audio
    std::int32_t root = 60;
    PlaybackSettings playback;

    // Audio of a valid shape, rate finite 8000..384000, root 0..127, playback valid.
    [[nodiscard]] bool isValid() const noexcept;
};
} // namespace tarvelo::dsp::oneshot
