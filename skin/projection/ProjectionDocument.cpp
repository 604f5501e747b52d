/*
 * Reads a projection document into a crop and a list of controls, throwing on the first thing it
 * refuses. The crop is read first, then the number of controls is compared, and only then are the
 * controls and their planes read, with one set of seen ids shared between them. The result is
 * built locally, so a throw leaves the caller with nothing half read.
 */
#include "skin/projection/ProjectionDocument.h"

#include "skin/projection/ProjectionTexts.h"

#include <set>
#include <stdexcept>

namespace tarvelo::skin::r27
{
namespace
{
const juce::Array<juce::var>* arrayOfSize (const juce::var& value, int size)
{
    const auto* list = value.getArray();
    return list != nullptr && list->size() == size ? list : nullptr;
}

ProjectionCrop readCrop (const juce::var& framing)
{
    const auto* crop = arrayOfSize (framing["crop"], 4);
    const auto* full = arrayOfSize (framing["fullRenderSize"], 2);
    // A missing key or a value of another type also arrives here as null, so the element reads
    // below can rely on the sizes.
    if (crop == nullptr || full == nullptr)
        throw std::invalid_argument (texts::kMissingRenderSizeOrCrop);

    ProjectionCrop result;
    result.x = readProjectionCoordinate (crop->getReference (0));
    result.y = readProjectionCoordinate (crop->getReference (1));
    result.width = readProjectionCoordinate (crop->getReference (2));
    result.height = readProjectionCoordinate (crop->getReference (3));
    if (result.width <= 0.0 || result.height <= 0.0)
        throw std::invalid_argument (texts::kCropEscapesRender);
    const auto fullHeight = readProjectionCoordinate (full->getReference (1));
    const auto fullWidth = readProjectionCoordinate (full->getReference (0));
    // A crop at x = 100 and 800 wide fits a render 900 wide exactly, while x = 101 is refused.
    // Because the whole condition is negated, a NaN, which fails each comparison, is refused too.
    if (! (result.x >= 0.0 && result.y >= 0.0 && fullWidth >= result.x + result.width
           && fullHeight >= result.y + result.height))
        throw std::invalid_argument (texts::kCropEscapesRender);
    return result;
}

juce::String stringOf (const juce::var& value) { return value.isString() ? value.toString() : juce::String(); }

ControlProjection readControl (const juce::var& control, const SourceIdForRef& sourceIdForRef,
                               std::set<juce::String>& seen)
{
    ControlProjection projection;
    projection.sourceId = stringOf (control["sourceId"]);
    // The id must be non-empty, new to this document and equal to what its ref maps to, so a ref
    // that points to another source is refused.
    if (projection.sourceId.isEmpty() || ! seen.insert (projection.sourceId).second
        || sourceIdForRef (stringOf (control["ref"])) != projection.sourceId)
        throw std::invalid_argument (texts::kUnknownOrDuplicateSource);

    projection.planes.push_back (parseProjectionFrame (control));
    // Variants are optional. Without them the control keeps a single plane, which the target
    // lookup accepts at whatever size the control has.
    if (const auto* variants = control["stateVariants"].getArray())
        for (const auto& variant : *variants)
            projection.planes.push_back (parseProjectionFrame (variant["projection"]));
    return projection;
}
} // namespace

ProjectionDocument readProjectionDocument (const juce::var& document, size_t controlCount,
                                           const SourceIdForRef& sourceIdForRef)
{
    ProjectionDocument result;
    result.crop = readCrop (document["framing"]);

    const auto* controls = document["controls"].getArray();
    // With the count fixed here and duplicates refused below, a document that passes names exactly
    // controlCount different sources.
    if (controls == nullptr || (size_t) controls->size() != controlCount)
        throw std::invalid_argument (texts::kIncompleteProjectionRoutes);

    std::set<juce::String> seen;
    result.controls.reserve (controlCount);
    for (const auto& control : *controls)
        result.controls.push_back (readControl (control, sourceIdForRef, seen));
    return result;
}
} // namespace tarvelo::skin::r27
