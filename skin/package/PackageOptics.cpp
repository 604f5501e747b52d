/*
 * Reads the optional glass optics of a manifest: a lookup table with its numeric domain, then the
 * planes with their masks and their reflection and transmission maps. The table has to come first,
 * because the planes' light values are checked against the linear maximum read with it. One set of
 * ids spans the plane loop to catch duplicates, and images and maps are loaded against the
 * package's decoded counter. A manifest without optics leaves the package as it was.
 */
#include "skin/art/ImageReference.h"
#include "skin/art/LinearMap.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/package/PackageReading.h"
#include "skin/package/PackageTexts.h"

#include <set>

namespace tarvelo::skin::native
{
namespace
{
constexpr const char* kGlassSchema = "quorvane-linear-glass/v1";
constexpr int kMinLutSize = 2;
constexpr int kMaxLutSize = 90;
constexpr double kMaxLinear = 65'536.0;
constexpr double kMaxShaperStrength = 1'024.0;
constexpr int kMaxPlanes = 128;
// Absorbs float rounding in the sum of two map values, so a pair that should add up exactly to the
// maximum is not refused.
constexpr float kResponseTolerance = 0.00001f;
constexpr std::uint64_t kChannels = 3;

void readLut (const PackageReading& reading, const juce::var& lut)
{
    auto& package = reading.package;
    const auto size = numericCoordinate (lut["size"]);
    const auto linearMax = numericCoordinate (lut["linearMax"]);
    const auto shaperStrength = numericCoordinate (lut["shaperStrength"]);
    // The size must be whole, so 32.5 fails although it is in range. The conditions state what
    // must hold, so a NaN fails them too, and the conversion to int below sees only 2 to 90.
    throwUnless (size >= kMinLutSize && size <= kMaxLutSize && size == std::floor (size) && linearMax > 0.0 && linearMax <= kMaxLinear
                     && shaperStrength > 0.0 && shaperStrength <= kMaxShaperStrength,
                 packageText::kGlassLutDomain);
    package.lutSize = int (size);
    package.linearMax = float (linearMax);
    package.shaperStrength = float (shaperStrength);
    package.glassLut = loadImageReference (reading.folder, lut, package.decodedArtworkBytes, reading.art);
    // The image lays the table's square slices side by side: a size of 32 needs 1024 x 32 pixels.
    throwUnless (package.glassLut.getWidth() == package.lutSize * package.lutSize && package.glassLut.getHeight() == package.lutSize,
                 packageText::kGlassLutDimensions);
}

GlassPlane readPlane (const PackageReading& reading, const juce::var& value, std::set<juce::String>& ids)
{
    auto& package = reading.package;
    GlassPlane plane;
    plane.id = value["id"].isString() ? value["id"].toString() : juce::String();
    const auto bounds = readBounds (value["bounds"]);
    // The empty test comes first, so an empty id is not inserted; insert reports false for an id
    // that an earlier plane used. A plane may touch the canvas edge: x = 100 with width 200 fits a
    // canvas 300 wide.
    throwUnless (plane.id.isNotEmpty() && ids.insert (plane.id).second && bounds.getRight() <= package.canvasWidth
                     && bounds.getBottom() <= package.canvasHeight,
                 packageText::kGlassPlane);
    plane.x = bounds.getX();
    plane.y = bounds.getY();
    plane.width = bounds.getWidth();
    plane.height = bounds.getHeight();
    plane.mask = loadImageReference (reading.folder, value["mask"], package.decodedArtworkBytes, reading.art);
    throwUnless (plane.mask.getWidth() == plane.width && plane.mask.getHeight() == plane.height, packageText::kGlassMaskDimensions);
    // Widened before multiplying, so the product is formed in 64 bits. A plane of 200 x 100 gives
    // 60,000 values per map.
    const auto count = std::uint64_t (plane.width) * std::uint64_t (plane.height) * kChannels;
    plane.reflection = readLinearMap (reading.folder, value["reflection"], count, package.decodedArtworkBytes);
    plane.transmission = readLinearMap (reading.folder, value["transmission"], count, package.decodedArtworkBytes);
    // With a linearMax of 1.0, a reflection of 0.7 and a transmission of 0.3 pass, while 0.7 and
    // 0.4 fail. Both maps were requested with the same count, so one index serves both.
    const auto limit = package.linearMax + kResponseTolerance;
    for (std::size_t i = 0; i < plane.reflection.size(); ++i)
        throwUnless (plane.reflection[i] + plane.transmission[i] <= limit, packageText::kGlassResponse);
    return plane;
}
} // namespace

void readOptics (const PackageReading& reading)
{
    const auto* object = reading.manifest.getDynamicObject();
    if (object == nullptr || ! object->hasProperty ("optics"))
        return;
    const auto& optics = object->getProperty ("optics");
    throwUnless (optics["schema"].isString() && optics["schema"].toString() == kGlassSchema, packageText::kGlassSchema);
    readLut (reading, optics["lut"]);
    std::set<juce::String> ids;
    // At least one plane is required, so optics with an empty list are refused.
    for (const auto& plane : boundedArray (optics["planes"], 1, kMaxPlanes))
    {
        throwIfCancelled (reading.cancel);
        reading.package.glassPlanes.push_back (readPlane (reading, plane, ids));
    }
}
} // namespace tarvelo::skin::native
