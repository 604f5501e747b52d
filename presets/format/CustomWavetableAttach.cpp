#include "presets/format/CustomWavetableAttach.h"

#include "engine/voice/CustomWavetableBuilder.h"
#include "presets/format/OneShotAssetCache.h"

namespace tarvelo::state
{
namespace
{
// The table of the head's audio: the live one built from equal audio, else a new one, which is
// then registered beside the audio when the slot's resource is that audio.
SharedCustomWavetable wavetableOf (const OneShotSlot& head)
{
    const auto& audio = head.sample->audio;
    const bool cached = head.resource != nullptr && head.resource->audio == audio;
    const auto key = cached ? head.resource->cacheKey() : juce::String();
    if (cached)
        if (auto live = oneShotAssetCache().findWavetable (key))
            return live;
    auto built = dsp::buildCustomWavetable (audio->left.data(), audio->left.size());
    return cached ? oneShotAssetCache().insertWavetable (key, std::move (built)) : built;
}
} // namespace

bool attachCustomWavetable (OneShotBundle::Lane& lane, juce::String& error)
{
    const auto& sample = lane.head.sample;
    if (sample == nullptr)
        return true;
    if (sample->audio == nullptr || sample->audio->isStereo())
    {
        error = "Wavetables must be mono, with complete 2048-sample frames.";
        return false;
    }
    lane.wavetable = wavetableOf (lane.head);
    if (lane.wavetable == nullptr)
    {
        error = juce::String::fromUTF8 ("Use 1\u2013256 complete mono frames of 2048 samples containing a finite, non-silent waveform.");
        return false;
    }
    return true;
}
} // namespace tarvelo::state
