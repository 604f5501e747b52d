/*
 * Turns a skin folder into a plan item: it is read, held against the product version, verified and
 * appended. Along the way the plan's sole skin is kept up to date, captured with the first skin
 * and dropped with the second. The append comes last because holdsSkin judges by the items already
 * in the plan, and because a failure in an earlier step must leave no item behind.
 */
#include "content/PackageSkinItem.h"

#include "content/ContentProgress.h"
#include "content/integrity/ContentTexts.h"
#include "content/ExpansionSkinFolders.h"
#include "content/ImportPlan.h"
#include "content/ExpansionArtworkVerification.h"

#include <algorithm>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
juce::String versionText (const VersionTriple& version)
{
    return skin::formatVersionTriple (version[0], version[1], version[2]);
}

bool holdsSkin (const ContentLibrary::Plan& plan)
{
    return std::any_of (plan.items.begin(), plan.items.end(),
                        [] (const ContentLibrary::Item& item) { return item.isKind (ContentKind::skins); });
}

// Verifies the skin; the first skin of the plan is captured as its sole skin, a second one clears it.
void verifyAsSoleSkin (const SkinContext& context, const skin::ExpansionSkin& skin)
{
    auto& plan = *context.plan;
    // The slot tells the verifier where to leave the verified package; null asks for the same
    // checks without keeping one.
    const auto verify = [&] (std::shared_ptr<const skin::native::Package>* kept) {
        context.verifyArtwork (skin, skin::skinRoot(), skin::allowSkinProof(), context.cancel, kept, true);
    };
    if (holdsSkin (plan))
    {
        // Cleared before the verification, so the earlier skin no longer counts as the sole one
        // even if this skin then fails. A third skin takes this path too, as the plan still holds
        // skins.
        plan.soleSkinId.clear();
        plan.soleSkinPackage.reset();
        verify (nullptr);
        return;
    }
    verify (&plan.soleSkinPackage);
    // Set only after the verification has returned, so a skin that fails it never gives the plan
    // its id.
    plan.soleSkinId = skin.id;
}

ContentLibrary::Item skinItem (const skin::ExpansionSkin& skin)
{
    ContentLibrary::Item item;
    item.kind = int (ContentKind::skins);
    item.id = skin.id;
    item.name = skin.name;
    item.sha256 = skin.packageSha256;
    item.file = skin.folder;
    item.version = skin.version;
    // The size is the sum over the resources: two of 300 and 200 bytes give an item of 500.
    for (const auto& resource : skin.resources)
        item.bytes += resource.bytes;
    return item;
}
} // namespace

ArtworkVerifier installedArtworkVerifier()
{
    return [] (const skin::ExpansionSkin& skin, const juce::File& builtInRoot, bool allowProof, const CancelCheck& cancel,
               std::shared_ptr<const skin::native::Package>* kept, bool checkOrders) {
        skin::verifyExpansionArtwork (skin, builtInRoot, allowProof, cancel, kept, checkOrders);
    };
}

ArtworkVerifier& inspectionArtworkVerifier()
{
    // Created on the first call and returned by reference, so assigning to the result changes the
    // verifier for later callers as well.
    static ArtworkVerifier verifier = installedArtworkVerifier();
    return verifier;
}

void addExpansionSkinToPlan (const SkinContext& context, const juce::File& folder, const juce::String& expectedId)
{
    const auto skin = skin::readExpansionSkin (folder);
    // Stands before the artwork check, so a skin that needs a newer product is refused with both
    // versions named and no time spent on verification; an equal version passes.
    if (skin.minimumProductVersion > kProductVersion)
        throw std::runtime_error (contentText::skinNeedsNewerProduct (skin.name, versionText (skin.minimumProductVersion),
                                                                      versionText (kProductVersion))
                                      .toStdString());

    beginProgressStage (contentText::kStageCheckingArtwork, 0);
    verifyAsSoleSkin (context, skin);
    if (expectedId.isNotEmpty() && expectedId != skin.id)
        throw std::runtime_error (contentText::kSkinIdMismatch);
    context.plan->items.push_back (skinItem (skin));
}
} // namespace tarvelo::state
