/*
 * Turns a skin manifest on disk into a complete Package. Package::load proves the file's digest
 * before it uses any value, reads identity and canvas size, decodes the optional art package, and
 * then lets the part readers fill the package through one shared PackageReading. The order
 * matters: image sizes are compared with the canvas read earlier, and the decoded byte counter
 * starts at the art package's total before the readers add to it. A failed step throws, so the
 * caller gets a whole package or none.
 */
#include "content/integrity/Sha256Digests.h"
#include "platform/RegularFile.h"
#include "skin/PackagePath.h"
#include "skin/art/ImageReference.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/package/PackageReading.h"
#include "skin/package/PackageTexts.h"
#include "skin/package/SharedPackageCache.h"
#include "skin/package/SkinDocument.h"

#include <optional>

namespace tarvelo::skin::native
{
namespace
{
// 8 MiB (8 x 1024 x 1024 bytes).
constexpr std::size_t kMaxManifestBytes = 8'388'608;
constexpr const char* kSchema = "quorvane-native-skin-package/v1";
// A SHA-256 digest has 256 bits, and a hexadecimal digit holds four of them.
constexpr int kDigestLength = 64;
constexpr int kMaxCanvasSide = 8192;

void readIdentity (const juce::var& manifest, Package& package)
{
    // Values of another type become empty strings, so a numeric id fails the same check as a
    // missing one.
    const auto& id = manifest["id"];
    const auto& scene = manifest["sourceSceneSha256"];
    package.id = id.isString() ? id.toString() : juce::String();
    package.sourceSceneSha256 = scene.isString() ? scene.toString() : juce::String();
    throwUnless (package.id.isNotEmpty() && package.sourceSceneSha256.length() == kDigestLength, packageText::kMissingIdentity);
    // There is no default: a missing value, a 0 or the string "false" stops the load, since none
    // of them is a JSON boolean.
    const auto& proof = manifest["proofOnly"];
    throwUnless (proof.isBool(), packageText::kProofStatus);
    package.proofOnly = bool (proof);
}

void readCanvas (const juce::var& manifest, Package& package)
{
    const auto& canvas = boundedArray (manifest["canvas"], 2, 2);
    package.canvasWidth = integerCoordinate (canvas[0], 1, kMaxCanvasSide);
    package.canvasHeight = integerCoordinate (canvas[1], 1, kMaxCanvasSide);
}

// The art package's decoded ready set, whose total starts the package's decoded counter.
std::optional<ArtPackage::Decoded> readArtPackage (const juce::var& manifest, const juce::File& folder, const state::CancelCheck& cancel)
{
    const auto* object = manifest.getDynamicObject();
    if (object == nullptr || ! object->hasProperty ("artPackage"))
        return std::nullopt;
    // A property that is present but null is not treated as absent: its path reads as empty and is
    // refused below.
    const auto& reference = object->getProperty ("artPackage");
    const auto path = reference["path"].toString();
    throwUnless (path.isNotEmpty() && ! isAbsolutePackagePath (path), packageText::kRelativeArtPackagePath);
    const auto file = fileInsidePackage (folder, path);
    throwUnless (file.has_value() && platform::isRegularFileEntry (*file), packageText::kArtPackageOutside);
    ArtPackage package (*file, reference["sha256"].toString(), cancel, Package::kDecodedBudget);
    return ArtPackage::decodeOpaque (package, cancel);
}

juce::Image readCanvasImage (const PackageReading& reading, const juce::var& reference, const char* differs)
{
    auto& package = reading.package;
    // The counter goes in with the reference, so the background and the foreground draw on the
    // same budget as the art package.
    auto image = loadImageReference (reading.folder, reference, package.decodedArtworkBytes, reading.art);
    throwUnless (image.getWidth() == package.canvasWidth && image.getHeight() == package.canvasHeight, differs);
    return image;
}

void readForeground (const PackageReading& reading)
{
    const auto* object = reading.manifest.getDynamicObject();
    // A null foreground counts as none, unlike a null art package.
    if (object == nullptr || ! object->hasProperty ("foreground") || object->getProperty ("foreground").isVoid())
        return;
    reading.package.foreground = readCanvasImage (reading, object->getProperty ("foreground"), packageText::kForegroundCanvas);
}
} // namespace

std::shared_ptr<const Package> Package::load (const juce::File& manifest, const juce::String& expectedSha256,
                                              const state::CancelCheck& cancelCheck)
{
    touchSkinCaches();
    // The hook is read once into a local, so a change from another thread cannot come between the
    // test and the call.
    if (const auto loadHook = hook.load())
        loadHook (HookEvent::load, std::this_thread::get_id());
    throwIfCancelled (cancelCheck);
    const auto document = readSkinDocument (manifest, kMaxManifestBytes,
                                            { packageText::kSkinManifestSize, packageText::kSkinManifestReadFailed });
    // The computed digest is 64 lower-case hexadecimal digits, so equality proves the form too.
    throwUnless (expectedSha256 == state::sha256HexOfMemoryBlock (document.bytes), packageText::kSkinManifestSha256Mismatch);
    const auto& value = document.value;
    throwUnless (! value.isVoid(), packageText::kMalformedSkinManifest);
    throwUnless (value["schema"].isString() && value["schema"].toString() == kSchema, packageText::kUnsupportedSkinSchema);

    // If a later step throws, this pointer releases the half-filled package through the deleter
    // that makePackage installs.
    auto package = makePackage();
    package->mainManifestSha256 = expectedSha256;
    readIdentity (value, *package);
    readCanvas (value, *package);
    const auto folder = manifest.getParentDirectory();
    const auto art = readArtPackage (value, folder, cancelCheck);
    if (art.has_value())
        package->decodedArtworkBytes = std::uint64_t (art->decodedBytes);

    // Holds references and a pointer to locals of this function, so it must not outlive the call;
    // art is kept in a named variable for that reason.
    const PackageReading reading { value, folder, art.has_value() ? &*art : nullptr, cancelCheck, *package };
    throwIfCancelled (cancelCheck);
    package->background = readCanvasImage (reading, value["background"], packageText::kBackgroundCanvas);
    readForeground (reading);
    readControls (reading);
    readRequiredControls (reading);
    readDisplays (reading);
    readOptics (reading);
    // Has to follow readControls, because the keyboard is tested against the patches in
    // package.controls.
    readKeyboard (reading);
    // A last check, so that a load superseded during the readers ends as cancelled and not as a
    // result.
    throwIfCancelled (cancelCheck);
    return package;
}
} // namespace tarvelo::skin::native
