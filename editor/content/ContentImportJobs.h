#pragma once

#include "editor/content/ContentOperations.h"

#include <atomic>
#include <functional>
#include <memory>

// The import card's two jobs on the content job pool: the inspection of a package and the
// installation of a reviewed selection. A job touches nothing of the card; it calls the library
// through the operations it was queued with and posts its outcome to the message thread, where
// `finished` runs. Its cancel check reads the shared flag.
namespace tarvelo::ui
{
using CancelFlag = std::shared_ptr<std::atomic<bool>>;

struct InspectionRequest
{
    juce::File source, libraryBase;
    int audioKind = 0;
    CancelFlag cancelled;
    state::ProgressCallback progress;
    // [message] The plan, null after a failure, and the failure's text.
    std::function<void (std::shared_ptr<ContentOperations::Plan> plan, const juce::String& error)> finished;
};

struct InstallRequest
{
    std::shared_ptr<ContentOperations::Plan> plan;
    int selection = 0;
    juce::File libraryBase;
    CancelFlag cancelled;
    state::ProgressCallback progress;
    // [message] The publish result and the failure's text, empty on success.
    std::function<void (const ContentOperations::Result& result, const juce::String& error)> finished;
};

// [message] Each queues its job with the current operations; false when the pool is closing and
// the request was dropped unrun.
bool queueInspection (InspectionRequest request);
bool queueInstall (InstallRequest request);
} // namespace tarvelo::ui
