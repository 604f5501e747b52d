/*
 * Goes through the items of an installed package's receipt and remembers each skin it can read as
 * verified. If one of them is the skin the plan was reviewed with, its files and the already
 * loaded package are put into context.result.activeSkin. An item that fails is passed over and the
 * others are still handled.
 */
#include "content/ContentLibrary.h"

#include "content/ContentPaths.h"
#include "content/DescriptorFields.h"
#include "content/ExpansionSkinFolders.h"
#include "content/ImportPlan.h"
#include "content/VerifiedSkinKeys.h"
#include "skin/package/NativeSkinPackages.h"

namespace tarvelo::state
{
namespace
{
// The installed skin is the one the review verified: same id, and its ledger lists the main
// manifest digest that the verified package was loaded with.
bool isReviewedSoleSkin (const ContentLibrary::Plan& plan, const skin::ExpansionSkin& installed, const juce::String& manifestSha256)
{
    // The null test must come before the package is read. Two empty digests would compare equal,
    // so an empty one is refused first.
    return installed.id == plan.soleSkinId && plan.soleSkinPackage != nullptr && manifestSha256.isNotEmpty()
        && manifestSha256 == plan.soleSkinPackage->mainManifestSha256;
}

// context.plan must not be null. The path is validated before it is joined to the package folder.
void collectSkin (const ContentLibrary::ActiveSkinContext& context, const juce::var& item)
{
    const auto path = textField (item, "path");
    validateContentPath (path);
    const auto installed = skin::readExpansionSkin (context.packageFolder.getChildFile (path));
    const auto key = installed.verificationKey (skin::skinRoot(), skin::allowSkinProof(), context.cancel);
    // Comes before the sole-skin test, so skins that yield no update are remembered too.
    skin::rememberVerifiedSkin (key);

    const auto manifestSha256 = installed.ledgerSha256 (installed.main);
    if (! isReviewedSoleSkin (*context.plan, installed, manifestSha256))
        return;
    ContentLibrary::ActiveSkinUpdate update;
    update.skinId = installed.id;
    update.verificationKey = key;
    update.manifestSha256 = manifestSha256;
    update.manifestFile = installed.folder.getChildFile (installed.main);
    update.projection = skin::readSkinMetadataJson (installed.folder.getChildFile (installed.projection), skin::kMaxSkinManifestBytes);
    update.package = context.plan->soleSkinPackage;
    // Assigned last: if reading the projection throws, activeSkin stays as it was, though the key
    // remains remembered.
    context.result.activeSkin = std::move (update);
}
} // namespace

void ContentLibrary::collectActiveSkinUpdate (const ActiveSkinContext& context, const juce::var& receiptItems)
{
    const auto* items = receiptItems.getArray();
    if (items == nullptr)
        return;
    for (const auto& item : *items)
    {
        if (integerField (item, "kind") != juce::int64 (ContentKind::skins))
            continue;
        try
        {
            collectSkin (context, item);
        }
        catch (const std::exception&)
        {
            // the item is skipped; the publish stays valid
        }
    }
}
} // namespace tarvelo::state
