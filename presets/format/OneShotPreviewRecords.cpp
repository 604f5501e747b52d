/*
 * Builds the preview records that the editor reads, either from a slot or as a copy of an earlier
 * record. Both paths draw a fresh serial, and the caller gets a record it can still change before
 * sharing it.
 */
#include "presets/format/OneShotPreviewRecords.h"

#include <atomic>

namespace tarvelo::state
{
std::int64_t nextOneShotPreviewSerial() noexcept
{
    static std::atomic<std::int64_t> counter { 0 };
    // fetch_add returns the old value, so the first serial is 1. Relaxed order is enough because
    // only uniqueness matters; the counter guards no other data.
    return counter.fetch_add (1, std::memory_order_relaxed) + 1;
}

std::shared_ptr<preview::OneShotPreview> makeOneShotPreview (const OneShotSlot& slot)
{
    auto record = std::make_shared<preview::OneShotPreview>();
    record->serial = nextOneShotPreviewSerial();
    record->name = slot.name.toStdString();
    record->factoryId = slot.factoryId.toStdString();
    record->hasSample = slot.sample != nullptr;
    // Without a sample the record keeps its defaults, such as root note 60 and duration 0.
    if (slot.sample == nullptr)
        return record;
    const auto& sample = *slot.sample;
    record->rootNote = sample.root;
    record->playback = sample.playback;
    // For example, 24000 frames at a rate of 48000 give 0.5 seconds.
    if (sample.audio != nullptr)
        record->durationSeconds = double (sample.audio->frameCount()) / sample.rate;
    if (const auto& resource = slot.resource)
    {
        record->overviewMin = resource->overviewMin;
        record->overviewMax = resource->overviewMax;
        record->detailMin = resource->detailMin;
        record->detailMax = resource->detailMax;
    }
    return record;
}

std::shared_ptr<preview::OneShotPreview> modifiedOneShotPreview (const preview::OneShotPreview& record)
{
    auto copy = std::make_shared<preview::OneShotPreview> (record);
    copy->serial = nextOneShotPreviewSerial();
    return copy;
}

std::shared_ptr<preview::OneShotPreview> modifiedOneShotPreview (const preview::SharedOneShotPreview& record)
{
    return record != nullptr ? modifiedOneShotPreview (*record) : makeOneShotPreview (OneShotSlot {});
}
} // namespace tarvelo::state
