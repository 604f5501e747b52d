/*
 * Reads the five receiver shadows of one pedal slot, each with its position, its rectangle on the
 * canvas and its decoded image. The rectangle is read before the image because the image's size is
 * checked against it. Decoded bytes are charged to the package that is being read, and finished
 * shadows are appended to the slot one at a time, so a throw leaves the earlier ones there.
 */
#include "skin/effects/Version1Pedals.h"

#include "content/integrity/Sha256Digests.h"
#include "platform/RegularFile.h"
#include "skin/OrderPngDecoder.h"
#include "skin/PngHeader.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/effects/DestinationOrder.h"
#include "skin/effects/EffectsDescriptorTexts.h"
#include "skin/effects/EffectsDescriptorValues.h"
#include "skin/effects/FxPackagePaths.h"
#include "skin/effects/FxPng.h"

#include <set>

namespace tarvelo::skin::native
{
namespace
{
constexpr std::uint64_t kArgbBytes = 4;

void readBounds (const juce::var& entry, const EffectsSkinPackage& package, EffectsSkinPackage::ReceiverShadow& shadow)
{
    const auto& bounds = exactArray (entry["bounds"], 4, fxText::kShadowBounds);
    // A number no int holds cannot lie inside the canvas.
    shadow.x = convertedInteger (bounds[0], fxText::kShadowEscapes);
    shadow.y = convertedInteger (bounds[1], fxText::kShadowEscapes);
    shadow.w = convertedInteger (bounds[2], fxText::kShadowEscapes);
    shadow.h = convertedInteger (bounds[3], fxText::kShadowEscapes);
    // The positive sizes proved here are what the unsigned casts in readAlphaImage rely on.
    throwUnless (shadow.w > 0 && shadow.h > 0
                     && liesInside (shadow.x, shadow.y, shadow.w, shadow.h, package.canvasWidth, package.canvasHeight),
                 fxText::kShadowEscapes);
}

// The shadow's file, proved by its digest; its IHDR must state the bounds' size before anything is
// decoded, so a small file cannot ask for a huge image; the budget is charged before decoding too.
juce::Image readAlphaImage (const juce::var& entry, EffectsSkinPackage::ReceiverShadow& shadow, const Version1Read& read)
{
    const auto file = resolveFxPackagePath (read.package.packageRoot, entry["path"].toString());
    // The file is read once, and digest, header and decoder all work on these same bytes, so a
    // file changed on disk meanwhile cannot slip in between the checks.
    const auto bytes = platform::readRegularFile (file, kMaxFxShadowBytes);
    throwUnless (bytes.failure == platform::RegularFileFailure::none && bytes.bytes.getSize() > 0, fxText::kShadowSize);
    throwUnless (entry["sha256"].isString() && state::sha256HexOfMemoryBlock (bytes.bytes) == entry["sha256"].toString(),
                 fxText::kShadowHash);
    const auto header = readPngHeader (bytes.bytes.getData(), bytes.bytes.getSize());
    throwUnless (header.has_value() && header->width == std::uint32_t (shadow.w) && header->height == std::uint32_t (shadow.h),
                 fxText::kShadowImage);
    // Four bytes a pixel: a shadow of 200 by 100 is charged 80000 bytes, however small its file
    // is.
    chargeDecodedBytes (read.package, std::uint64_t (shadow.w) * std::uint64_t (shadow.h) * kArgbBytes, read.decodedBudget);
    auto image = decodePngWithAlpha (bytes.bytes.getData(), bytes.bytes.getSize());
    // The decoded image is measured again, since the header only states a size and the decoder may
    // still fail.
    throwUnless (image.isValid() && image.getWidth() == shadow.w && image.getHeight() == shadow.h, fxText::kShadowImage);
    return image;
}
} // namespace

void readReceiverShadows (const juce::var& shadowBySlot, EffectsSkinPackage::PedalSlot& slot, const Version1Read& read)
{
    const auto* entries = shadowBySlot.getArray();
    throwUnless (entries != nullptr && entries->size() == int (kPedalCount), fxText::kShadowsNeedFive);
    std::set<juce::int64> positions;
    for (const auto& entry : *entries)
    {
        EffectsSkinPackage::ReceiverShadow shadow;
        const auto& nativeX = entry["nativeX"];
        // The order of the tests matters: the type is checked before the conversion, and a
        // position enters the set only once destinationPosition has accepted it. A second shadow
        // with the same nativeX makes insert report false and throws.
        throwUnless (isJsonInteger (nativeX) && destinationPosition (juce::int64 (nativeX)) >= 0 && positions.insert (juce::int64 (nativeX)).second,
                     fxText::kShadowPosition);
        shadow.nativeX = std::int32_t (juce::int64 (nativeX));
        readBounds (entry, read.package, shadow);
        shadow.alpha = readAlphaImage (entry, shadow, read);
        slot.receiverShadows.push_back (std::move (shadow));
    }
}
} // namespace tarvelo::skin::native
