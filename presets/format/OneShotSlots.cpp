/*
 * Builds a slot from a sample by checking it, obtaining its audio resource and then describing the
 * result in a preview record.
 */
#include "presets/format/OneShotSlots.h"

#include "presets/format/OneShotPreviewRecords.h"

namespace tarvelo::state
{
OneShotSlot makeOneShotSlot (SharedSample sample, const juce::String& name)
{
    if (sample == nullptr || ! sample->isValid())
        return {};
    auto resource = makeOneShotAudioResource (sample->audio);
    if (resource == nullptr)
        return {};
    if (resource->audio != sample->audio)
    {
        // The sample is copied before its audio pointer changes, so other holders of the original
        // see no change.
        auto repointed = std::make_shared<dsp::oneshot::Sample> (*sample);
        repointed->audio = resource->audio;
        sample = std::move (repointed);
    }
    OneShotSlot slot;
    slot.sample = std::move (sample);
    slot.resource = std::move (resource);
    slot.name = name;
    // Made last, because the record reads the name, sample and resource set above.
    slot.preview = makeOneShotPreview (slot);
    return slot;
}
} // namespace tarvelo::state
