#pragma once

#include "skin/package/Package.h"
#include "skin/session/WidgetImage.h"

#include <cstdint>
#include <memory>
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
} // namespace tarvelo::skin::native
