/*
 * Builds one-shot content in memory, in three steps: seeded noise becomes audio, audio with its
 * rate, root and playback settings becomes a sample, and a sample becomes a named slot.
 */
#pragma once

#include "presets/format/OneShotSlots.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

namespace tarvelo::test
{
// Audio of random values in -1..1, the same for the same seed.
inline std::shared_ptr<dsp::oneshot::AudioData> makeOneShotAudio (std::size_t frames, bool stereo, std::int64_t seed)
{
    auto audio = std::make_shared<dsp::oneshot::AudioData>();
    juce::Random random (seed);
    audio->left.resize (frames);
    // nextFloat gives 0 up to but not including 1, so 0.25 becomes -0.5.
    for (auto& v : audio->left)
        v = random.nextFloat() * 2.0f - 1.0f;
    if (stereo)
    {
        // The right channel draws after the left from the same generator, so a seed gives the same
        // left channel in mono and stereo. Mono leaves right empty.
        audio->right.resize (frames);
        for (auto& v : audio->right)
            v = random.nextFloat() * 2.0f - 1.0f;
    }
    return audio;
}

inline state::SharedSample makeOneShotSample (std::shared_ptr<const dsp::oneshot::AudioData> audio, double rate = 44100.0,
                                              int root = 60, dsp::oneshot::PlaybackSettings playback = {})
{
    auto sample = std::make_shared<dsp::oneshot::Sample>();
    sample->audio = std::move (audio);
    sample->rate = rate;
    sample->root = root;
    sample->playback = playback;
    return sample;
}

// A checked slot of the sample with a factory id.
inline state::OneShotSlot makeNamedSlot (state::SharedSample sample, const juce::String& name, const juce::String& factoryId = {})
{
    auto slot = state::makeOneShotSlot (std::move (sample), name);
    slot.factoryId = factoryId;
    return slot;
}
} // namespace tarvelo::test
