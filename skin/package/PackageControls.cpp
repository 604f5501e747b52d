/*
 * Reads the manifest's controls into the package and then compares them with the ids it requires.
 * Each control is built up locally and joins the package only after its id, bounds, parameters,
 * frames and overlap have passed. readControls must run before readRequiredControls, which takes
 * the ids present from the package, and both need the canvas size or proof flag already set there.
 */
#include "skin/art/ImageReference.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/package/PackageReading.h"
#include "skin/package/PackageTexts.h"

#include <set>

namespace tarvelo::skin::native
{
namespace
{
constexpr int kMaxControls = 512;
constexpr int kMaxParameterIds = 16;
constexpr int kMinFrames = 2;
constexpr int kMaxFrames = 2048;

juce::Rectangle<int> boundsOf (const Package::Control& control) { return { control.x, control.y, control.width, control.height }; }

bool insideCanvas (juce::Rectangle<int> bounds, const Package& package)
{
    return bounds.getRight() <= package.canvasWidth && bounds.getBottom() <= package.canvasHeight;
}

void readFrames (const PackageReading& reading, const juce::var& list, Package::Control& control)
{
    // Below the allowed range, so that a first value of 0 passes the strict comparison.
    auto previous = -1.0f;
    for (const auto& frame : boundedArray (list, kMinFrames, kMaxFrames))
    {
        throwIfCancelled (reading.cancel);
        const auto value = float (numericCoordinate (frame["value"]));
        throwUnless (value >= 0.0f && value <= 1.0f && value > previous, packageText::kIncreasingFrames);
        previous = value;
        // The package's own byte count is passed along, so the frames of all controls add to one
        // total.
        auto image = loadImageReference (reading.folder, frame, reading.package.decodedArtworkBytes, reading.art);
        throwUnless (image.getWidth() == control.width && image.getHeight() == control.height, packageText::kControlFrameDimensions);
        control.frames.push_back ({ value, std::move (image) });
    }
    // The list has at least two frames, so front and back exist. As values rise strictly, 0 and 1
    // can only stand at the ends.
    throwUnless (control.frames.front().value == 0.0f && control.frames.back().value == 1.0f, packageText::kMissingEndpoints);
}
} // namespace

bool patchesOverlap (juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    // Edges are half-open: a patch covering x 0 to 9 has its right edge at 10 and does not overlap
    // one starting at 10.
    return ! a.isEmpty() && ! b.isEmpty() && a.getX() < b.getRight() && b.getX() < a.getRight() && a.getY() < b.getBottom()
        && b.getY() < a.getBottom();
}

void readControls (const PackageReading& reading)
{
    auto& package = reading.package;
    std::set<juce::String> ids;
    for (const auto& value : boundedArray (reading.manifest["controls"], 0, kMaxControls))
    {
        throwIfCancelled (reading.cancel);
        Package::Control control;
        control.id = value["id"].isString() ? value["id"].toString() : juce::String();
        const auto bounds = readBounds (value["bounds"]);
        // An empty id stops the chain before the insert; a repeated one makes insert return false.
        throwUnless (control.id.isNotEmpty() && ids.insert (control.id).second && insideCanvas (bounds, package), packageText::kInvalidControl);
        control.x = bounds.getX();
        control.y = bounds.getY();
        control.width = bounds.getWidth();
        control.height = bounds.getHeight();
        for (const auto& parameter : boundedArray (value["parameterIds"], 0, kMaxParameterIds))
            control.parameterIds.add (parameter.toString());
        readFrames (reading, value["frames"], control);
        // Each new patch is compared with all accepted ones, at most 130,816 pairs for 512
        // controls.
        for (const auto& accepted : package.controls)
            throwUnless (! patchesOverlap (bounds, boundsOf (accepted)), packageText::kOverlappingControls);
        package.controls.push_back (std::move (control));
    }
}

void readRequiredControls (const PackageReading& reading)
{
    auto& package = reading.package;
    if (const auto* required = reading.manifest["requiredControlIds"].getArray())
    {
        std::set<juce::String> present;
        for (const auto& control : package.controls)
            present.insert (control.id);
        for (const auto& id : *required)
            if (present.count (id.toString()) == 0)
                package.missingControlIds.add (id.toString());
    }
    // A proof-only package loads with gaps and keeps the list of missing ids; any other must have
    // none.
    throwUnless (package.proofOnly || package.missingControlIds.isEmpty(), packageText::kMissingControls);
}
} // namespace tarvelo::skin::native
