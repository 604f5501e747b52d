#pragma once

#include "presets/format/OneShotPayload.h"

#include <cstdint>
#include <memory>

// Making and changing the editor's preview records. Every new or changed record takes the next
// value of one process-wide counter, so no two records ever share a serial and the editor, which
// repaints a lane when its serial changes, never misses a change. [any]
namespace tarvelo::state
{
// 1 for the first record of the process, then counting up.
std::int64_t nextOneShotPreviewSerial() noexcept;

// A new record of the slot: names, root, playback, duration and the resource's overview.
std::shared_ptr<preview::OneShotPreview> makeOneShotPreview (const OneShotSlot& slot);

// A copy of the record to change, with a serial of its own.
std::shared_ptr<preview::OneShotPreview> modifiedOneShotPreview (const preview::OneShotPreview& record);
// As above; a missing record gives a new one of an empty slot.
std::shared_ptr<preview::OneShotPreview> modifiedOneShotPreview (const preview::SharedOneShotPreview& record);
} // namespace tarvelo::state
