/*
 * Verifies an expansion skin against the built-in one, from cheap checks to costly ones.
 * verifyExpansionArtwork audits the resources, checks the shared folder that serves as reference,
 * compares the JSON documents, and then loads the main and effects packages. On request
 * checkOrders goes on to load the remaining pedal rotations and every order background. Each step
 * throws on failure, so a later step can rely on the earlier ones, and cancellation is polled
 * between the long ones.
 */
#include "content/ExpansionArtworkVerification.h"

#include "content/integrity/ContentTexts.h"
#include "content/ExpansionLayoutComparison.h"
#include "content/ExpansionSkinDescriptor.h"
#include "content/ExpansionSkinFolders.h"
#include "content/ExpansionSkinIntegrity.h"
#include "content/SharedArtworkFolder.h"
#include "content/integrity/Sha256Digests.h"
#include "content/SkinJson.h"
#include "platform/RegularFile.h"
#include "skin/OrderPngDecoder.h"
#include "skin/PngHeader.h"

#include <stdexcept>

namespace tarvelo::skin
{
namespace
{
namespace text = artworkText;

constexpr juce::int64 kMaxKeyboardBytes = 1024 * 1024;
// A main package above this size still passes verification; it is just not handed to the caller.
constexpr std::uint64_t kMaxKeptArtworkBytes = std::uint64_t (256) * 1024 * 1024;

[[noreturn]] void fail (const char* message)
{
    throw std::runtime_error (message);
}

void throwIfCancelled (const state::CancelCheck& cancel)
{
    if (state::cancelRequested (cancel))
        fail (skinText::kOperationCancelled);
}

void requireSafePath (const juce::var& path, const char* message)
{
    // The type is tested first because toString would also turn a number into text. Callers join
    // the path to a folder right afterwards, so this check has to come before that.
    if (! path.isString() || ! isSafeExpansionResourcePath (path.toString()))
        fail (message);
}

// An empty root names no folder: its documents are missing, and no file is opened.
juce::var readBuiltIn (const juce::File& root, const juce::String& relativePath, juce::int64 maxBytes)
{
    if (root == juce::File())
        fail (skinText::kMetadataMissing);
    return readSkinMetadataJson (root.getChildFile ("silver-console").getChildFile (relativePath), maxBytes);
}

void compareKeyboards (const ExpansionSkin& skin, const juce::File& root, const juce::var& expansionMain, const juce::var& builtInMain)
{
    // A missing "keyboard" object or "path" gives a void value here, which requireSafePath then
    // refuses.
    const auto mine = expansionMain["keyboard"]["path"];
    const auto theirs = builtInMain["keyboard"]["path"];
    requireSafePath (mine, text::kKeyboardPackageRequired);
    requireSafePath (theirs, text::kKeyboardPackageRequired);
    // The expansion's path is relative to the folder of its main manifest, the built-in one to the
    // "silver-console" folder.
    const auto expansion = readSkinMetadataJson (skin.folder.getChildFile (skin.main).getParentDirectory().getChildFile (mine.toString()),
                                                 kMaxKeyboardBytes);
    const auto builtIn = readBuiltIn (root, theirs.toString(), kMaxKeyboardBytes);
    requireEqualProperties (expansion, builtIn, { "schema", "skin", "page", "canvas", "bounds", "contextBits", "firstNote", "lastNote", "strips" },
                      text::kKeyboardGeometryDiffers);
    const auto* frames = expansion["frames"].getArray();
    const auto* builtInFrames = builtIn["frames"].getArray();
    // Equal counts are needed before the loop reads both arrays with one index. Frames are paired
    // by position, so the same masks in another order are refused.
    if (frames == nullptr || builtInFrames == nullptr || frames->size() != builtInFrames->size())
        fail (text::kKeyboardCoverageDiffers);
    for (int f = 0; f < frames->size(); ++f)
        requireEqualProperties (frames->getReference (f), builtInFrames->getReference (f), { "mask" }, text::kKeyboardIdentityDiffers);
}

juce::var builtInProjectionReference (const juce::var& builtInMain)
{
    // The first key present wins: with both set, "projectionFile" is used. A present key whose
    // value is not a text is returned as it is and refused by requireSafePath, without falling
    // back to the default name.
    for (const auto* key : { "projectionFile", "sourceProjection" })
        if (builtInMain.hasProperty (key))
            return builtInMain[key];
    return "projection.json";
}

void compareProjections (const ExpansionSkin& skin, const juce::File& root, const juce::var& builtInMain)
{
    const auto reference = builtInProjectionReference (builtInMain);
    requireSafePath (reference, text::kInvalidProjectionReference);
    // The expansion's projection is named by the skin itself, not by a reference in its manifest.
    const auto expansion = readSkinMetadataJson (skin.folder.getChildFile (skin.projection), kMaxSkinManifestBytes);
    const auto builtIn = readBuiltIn (root, reference.toString(), kMaxSkinManifestBytes);
    requireEqualProperties (expansion, builtIn, { "controls", "framing" }, text::kProjectionDiffers);
}

bool isFalseProofFlag (const juce::var& document)
{
    // The flag has to be there and be a JSON false. An absent flag, the text "false" or the number
    // 0 all count as proof.
    const auto flag = document.getProperty ("proofOnly", {});
    return flag.isBool() && ! bool (flag);
}

void requireOwnSharedViewsNotProof (const ExpansionSkin& skin, const juce::var& effects)
{
    // Needed when the pedal views are shared, because the proof flag of the loaded effects package
    // is then not consulted. The expansion's own two documents, the effects manifest and the
    // chassis manifest, are asked instead.
    const auto chassisPath = effects["chassis"]["manifest"];
    requireSafePath (chassisPath, text::kInvalidChassisPath);
    const auto chassis = readSkinMetadataJson (
        skin.folder.getChildFile (skin.effects).getParentDirectory().getChildFile (chassisPath.toString()), kMaxSkinManifestBytes);
    if (! isFalseProofFlag (effects) || ! isFalseProofFlag (chassis))
        fail (text::kFxProof);
}

bool hasPngHeaderOfSize (const juce::File& png, int width, int height)
{
    platform::RegularFileInputStream stream (png);
    std::uint8_t bytes[native::kPngHeaderBytes] {};
    // Reads just the header, so the size is known without decoding the image. A file shorter than
    // the header counts as a mismatch.
    if (! stream.openedOk() || stream.read (bytes, int (sizeof bytes)) != int (sizeof bytes))
        return false;
    const auto header = native::readPngHeader (bytes, sizeof bytes);
    return header && header->width == std::uint32_t (width) && header->height == std::uint32_t (height);
}

bool pngMatchesDigest (const native::EffectsSkinPackage::OrderBaseline& baseline)
{
    const auto size = baseline.png.getSize();
    // The size limit comes before the digest, so an oversized file is never hashed.
    if (! baseline.png.existsAsFile() || size < 1 || size > juce::int64 (native::kMaxPngFileBytes))
        return false;
    try
    {
        return state::sha256HexOfFile (baseline.png) == baseline.pngSha256;
    }
    catch (const std::runtime_error&)
    {
        // A file that can't be read counts as a wrong digest, so the caller reports an invalid
        // order image and not a stream error.
        return false;
    }
}

juce::Image orderBackground (const native::EffectsSkinPackage& package, const native::EffectsSkinPackage::OrderBaseline& baseline,
                             const native::NativeSkinLoaders& loaders, const state::CancelCheck& cancel)
{
    // Archive images skip the digest and header checks below; checkOrders still compares their
    // decoded size with the canvas.
    if (package.orderArchive != nullptr)
        return package.orderArchive->decodeImage (baseline.archiveImage, cancel);
    // The order matters: digest, then header, then decoding, so that a PNG with a wrong digest or
    // size never reaches the decoder.
    if (! pngMatchesDigest (baseline))
        fail (text::kOrderImageInvalid);
    if (! hasPngHeaderOfSize (baseline.png, package.canvasWidth, package.canvasHeight))
        fail (text::kPngHeaderDiffers);
    return loaders.decodePng (baseline.png);
}

void checkOrders (const ExpansionSkin& skin, std::shared_ptr<const native::EffectsSkinPackage> package, bool refuseProof,
                  const native::NativeSkinLoaders& loaders, const state::CancelCheck& cancel)
{
    for (int r = 0; r < 5; ++r)
    {
        // The caller has already loaded this placement and tested its proof flag.
        if (verificationRotation (r) == native::kDefaultPedalPlacement)
            continue;
        package = loaders.loadDestinationViews (package, verificationRotation (r), cancel);
        if (refuseProof && package->proofOnly)
            fail (text::kFxViewProof);
    }
    for (const auto& baseline : package->orderBaselines)
    {
        throwIfCancelled (cancel);
        const auto image = orderBackground (*package, baseline, loaders, cancel);
        // Checks the decoded image itself, whichever way it was read.
        if (! image.isValid() || image.getWidth() != package->canvasWidth || image.getHeight() != package->canvasHeight)
            fail (text::kOrderCanvasDiffers);
    }
    throwIfCancelled (cancel);
    // Repeats the audit made at the start, now that the last image has been read, to look for
    // resources that changed in between.
    auditExpansionResources (skin, cancel);
}
} // namespace

void verifyExpansionArtwork (const ExpansionSkin& skin, const juce::File& builtInRoot, bool allowProof,
                             const state::CancelCheck& cancel, std::shared_ptr<const native::Package>* keptPackage,
                             bool checkOrdersToo, const native::NativeSkinLoaders& loaders)
{
    auditExpansionResources (skin, cancel);
    throwIfCancelled (cancel);
    // The built-in documents are the measure for everything below, so their folder is verified
    // before the first of them is read.
    if (! verifySharedArtworkFolder (builtInRoot))
        fail (text::kLayoutReferenceFailed);

    const auto mainFile = skin.folder.getChildFile (skin.main);
    const auto builtInMain = readBuiltIn (builtInRoot, "skin.json", kMaxSkinManifestBytes);
    const auto expansionMain = readSkinMetadataJson (mainFile, kMaxSkinManifestBytes);
    compareMainManifests (expansionMain, builtInMain);
    compareKeyboards (skin, builtInRoot, expansionMain, builtInMain);
    compareProjections (skin, builtInRoot, builtInMain);

    const auto effectsFile = skin.folder.getChildFile (skin.effects);
    const auto builtInEffects = readBuiltIn (builtInRoot, "effects/effects.json", kMaxSkinManifestBytes);
    const auto expansionEffects = readSkinMetadataJson (effectsFile, kMaxSkinManifestBytes);
    compareEffectsManifests (expansionEffects, builtInEffects);
    const auto sharesViews = expansionEffects.hasProperty ("pedalAssetSource");
    // Runs before any artwork is loaded, so a proof chassis is refused without decoding.
    if (sharesViews && ! allowProof)
        requireOwnSharedViewsNotProof (skin, expansionEffects);

    const auto main = loaders.loadPackage (mainFile, skin.ledgerSha256 (skin.main), cancel);
    if (! allowProof && main->proofOnly)
        fail (text::kMainProof);
    // Exactly 256 MiB is still kept. A larger package gives an empty pointer, though main itself
    // holds its images until this function returns.
    const auto kept = main->decodedArtworkBytes <= kMaxKeptArtworkBytes ? main : nullptr;
    throwIfCancelled (cancel);

    const auto effects = loaders.loadEffectsPackage (effectsFile, skin.ledgerSha256 (skin.effects), native::kDefaultPedalPlacement, cancel);
    // With shared views the loaded flag is ignored, here and in checkOrders;
    // requireOwnSharedViewsNotProof has already judged the expansion's own documents.
    const auto refuseFxProof = ! allowProof && ! sharesViews;
    if (refuseFxProof && effects->proofOnly)
        fail (text::kFxProof);
    if (checkOrdersToo)
        checkOrders (skin, effects, refuseFxProof, loaders, cancel);

    // Stays last, since any step above may throw and must leave the caller's pointer alone.
    if (keptPackage != nullptr)
        *keptPackage = kept;
}
native::PedalPlacement verificationRotation (int r)
{
    native::PedalPlacement order {};
    for (int e = 0; e < 5; ++e)
        order[std::size_t (e)] = 128 + 260 * ((r + e) % 5);
    return order;
}
} // namespace tarvelo::skin
