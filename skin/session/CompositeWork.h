#pragma once

#include "skin/package/Package.h"
#include "skin/session/WidgetImage.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// What a main-skin session hands its compositing worker and what comes back: the flat pictures of
// live controls with the quads they go onto, and the finished widget images, both keyed by the
// surface's shown generation. [made: message thread; worked on: the compositing thread]
namespace tarvelo::skin::native
{
struct CompositeItem
{
    Package::Display quad; // its id is the control's source id
    juce::Image snapshot;
};

struct CompositeRequest
{
    std::int64_t key = 0;
    std::vector<CompositeItem> items;
    std::shared_ptr<const Package> package;
};

struct CompositeResult
{
    std::int64_t key = 0;
    std::vector<WidgetImage> images;
    juce::String error; // empty on success
};

// A snapshot the worker projected and what it produced, from which quad.
struct CompositeCacheEntry
{
    juce::Image snapshot;
    WidgetImage output;
    Package::Display::Quad quad {};
};

// Shared by a session and the compositing jobs it posts; outlives the session while a job holds it.
struct CompositeWorker
{
    std::mutex mutex; // guards pending, result and busy, and every write of latestKey
    std::optional<CompositeRequest> pending;
    std::optional<CompositeResult> result;
    std::atomic<bool> cancelled { false };
    std::atomic<std::int64_t> latestKey { 0 };
    bool busy = false; // a job is queued or running for this worker

    // Per source id; touched only by the job.
    std::map<juce::String, CompositeCacheEntry> renderCache;
    std::int64_t renderCacheKey = 0;

    // Items drawn into the artwork so far, for tests and benchmarks.
    std::atomic<std::int64_t> projections { 0 };
};
} // namespace tarvelo::skin::native
