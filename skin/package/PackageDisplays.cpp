/*
 * Reads the manifest's displays, each an id and four corner points, and has makeDisplayQuad turn
 * them into display quads for the package's canvas. It must run after the controls are read,
 * because their ids are taken from the package.
 */
#include "skin/art/SkinValueReaders.h"
#include "skin/package/PackageReading.h"
#include "skin/package/PackageTexts.h"

#include <set>

namespace tarvelo::skin::native
{
namespace
{
constexpr int kMaxDisplays = 128;
constexpr int kCorners = 4;

Display::Quad readQuad (const juce::var& value)
{
    Display::Quad quad;
    const auto& corners = boundedArray (value, kCorners, kCorners);
    for (int i = 0; i < kCorners; ++i)
    {
        const auto& point = boundedArray (corners[i], 2, 2);
        quad[std::size_t (i)] = { numericCoordinate (point[0]), numericCoordinate (point[1]) };
    }
    return quad;
}
} // namespace

void readDisplays (const PackageReading& reading)
{
    auto& package = reading.package;
    // Controls and displays share one set of ids: a display named like an existing control is
    // refused just as a repeated display is.
    std::set<juce::String> ids;
    for (const auto& control : package.controls)
        ids.insert (control.id);
    for (const auto& value : boundedArray (reading.manifest["displays"], 0, kMaxDisplays))
    {
        const auto id = value["id"].isString() ? value["id"].toString() : juce::String();
        throwUnless (id.isNotEmpty() && ids.insert (id).second, packageText::kDuplicateDisplay);
        package.displays.push_back (makeDisplayQuad (id, readQuad (value["quad"]), package.canvasWidth, package.canvasHeight));
    }
}
} // namespace tarvelo::skin::native
