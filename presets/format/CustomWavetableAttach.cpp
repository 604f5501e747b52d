#include "presets/format/CustomWavetableAttach.h"

#include "engine/voice/CustomWavetableBuilder.h"

namespace tarvelo::state
{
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
    lane.wavetable = dsp::buildCustomWavetable (sample->audio->left.data(), sample->audio->left.size());
    if (lane.wavetable == nullptr)
    {
        error = juce::String::fromUTF8 ("Use 1\u2013256 complete mono frames of 2048 samples containing a finite, non-silent waveform.");
        return false;
    }
    return true;
}
} // namespace tarvelo::state
