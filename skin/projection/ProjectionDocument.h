#pragma once

#include "skin/projection/InteractionPlane.h"
#include "skin/projection/ProjectionFraming.h"

#include <functional>
#include <vector>

// The controls and crop of a projection document, read against the number of controls and the
// ref-to-source-id map of the routes that will resolve them. Throws std::invalid_argument with
// one of the projection texts. [message]
namespace tarvelo::skin::r27
{
// One projected control: its own plane first, then one per state variant in document order.
struct ControlProjection
{
    juce::String sourceId;
    std::vector<InteractionPlane> planes;
};

struct ProjectionDocument
{
    std::vector<ControlProjection> controls; // in document order
    ProjectionCrop crop;
};

using SourceIdForRef = std::function<juce::String (juce::StringRef ref)>;

// The framing and the controls; the controls must number exactly controlCount, which bounds the
// work a document can ask for before any plane is read.
ProjectionDocument readProjectionDocument (const juce::var& document, size_t controlCount,
                                           const SourceIdForRef& sourceIdForRef);
} // namespace tarvelo::skin::r27
