#pragma once

#include "skin/session/CompositeWork.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

// The main skin's compositing: one process-wide thread that takes each worker's newest request,
// warps every changed control picture onto its quad, sends it through the skin's glass where a
// plane has its id, and leaves the result for the session's next poll. [the compositing thread]
namespace tarvelo::skin::native
{
// One thread shared by every session, made on first use after the skin caches, so that at exit it
// ends before the release pool that destroys the packages its requests still hold.
juce::ThreadPool& skinCompositePool();

// Queues a job for the worker on the pool; the caller has set busy.
void startCompositeJob (std::shared_ptr<CompositeWorker> worker);

// Works the worker's pending requests until none is left, then clears busy. Ends early, publishing
// nothing, once the worker is cancelled, its request superseded or the calling pool job asked to exit.
void runCompositeRequests (CompositeWorker& worker);

// The same image object, or one of the same bounds, pixel format and pixel stride with
// byte-identical rows.
[[nodiscard]] bool identicalSnapshots (const juce::Image& a, const juce::Image& b);
// The package's glass plane of the id, null when it has none.
[[nodiscard]] const GlassPlane* glassPlaneFor (const Package& package, const juce::String& id);

// Tests only: called on the compositing thread before each item is projected.
using CompositeHook = void (*)();
inline std::atomic<CompositeHook> compositeHook { nullptr };
} // namespace tarvelo::skin::native
