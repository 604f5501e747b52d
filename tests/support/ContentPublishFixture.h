#pragma once

#include "content/ContentLibrary.h"
#include "content/ImportPlan.h"
#include "content/InstallReceipt.h"
#include "content/InstalledInventory.h"
#include "content/integrity/Sha256Digests.h"
#include "support/CatalogueTestSupport.h"
#include "support/FailureText.h"
#include "support/PackageReviewFixture.h"
#include "support/SkinLibraryFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A library of installed packages and skins, the packages made to be imported into it and the
// inspections and publishes against it: skin artwork is verified against the synthetic contract
// (the review fixture's), and publish progress reports are recorded.
namespace tarvelo::test
{
class ContentPublishFixture : public SkinLibraryFixture
{
public:
    using Plan = state::ContentLibrary::Plan;

    ContentPublishFixture()
    {
        // The real loaders would hand back the digest they were asked to load with.
        review.contract.loaders.main.mainManifestSha256 = state::sha256HexOfText (review.contract.expansion().files.at (kMainManifest));
    }

    ~ContentPublishFixture() { waitForContentJobs(); }
    ContentPublishFixture (const ContentPublishFixture&) = delete;
    ContentPublishFixture& operator= (const ContentPublishFixture&) = delete;

    static constexpr const char* kMainManifest = "silver-console/skin.json";

    [[nodiscard]] juce::File source (const juce::String& name) const { return review.temp.file (name); }

    // A package of a preset, an expansion skin, a one-shot and a wavetable, in that order.
    LibraryPackageBuilder writeFullPackage (const juce::String& name = "Full", int skinVersion = 2)
    {
        LibraryPackageBuilder package (source (name));
        package.addPreset ("presets/Warm.quorvanepreset", "warm", "Warm");
        auto skin = review.expansion ("expansion.night", "Night");
        skin.version = skinVersion;
        package.addSkin ("skins/Night", skin);
        package.addOneShot ("samples/kick.wav", "kick", "Kick");
        package.addWavetable ("tables/glass.wav", "glass", "Glass");
        package.write();
        return package;
    }

    // An installed package of other artwork for the skin id of writeFullPackage, then `presets` presets.
    juce::File installNightSkin (const juce::String& folderName, int version, int presets = 0)
    {
        auto installed = skinWithId ("expansion.night");
        installed.version = version;
        return installSkinPackage (folderName, installed, presets);
    }

    std::shared_ptr<Plan> inspect (const juce::File& packageSource) const
    {
        return state::ContentLibrary::inspect (packageSource, base, 0, {}, {});
    }

    state::ContentLibrary::Result publish (const std::shared_ptr<Plan>& plan, int selection = 15)
    {
        reports.clear();
        const state::ProgressCallback progress = [this] (const juce::String& stage, juce::int64 done, juce::int64 total) {
            reports.push_back ({ stage, done, total });
            if (onReport)
                onReport (reports.back());
        };
        return state::ContentLibrary::publish (plan, selection, base, [this] { return cancelled; }, progress);
    }

    // The sentence of a failing publish, empty when it succeeds.
    std::string publishFailure (const std::shared_ptr<Plan>& plan, int selection = 15)
    {
        return failureOf ([&] { publish (plan, selection); });
    }

    // The selection digest and package folder of the plan's items of the kinds, as the receipt names them.
    static juce::String selectionDigestOf (const Plan& plan, int kinds)
    {
        std::vector<juce::String> keys;
        for (const auto& item : plan.items)
            if ((item.kind & kinds) != 0)
                keys.push_back (state::inventoryKey (item));
        std::sort (keys.begin(), keys.end(), [] (const juce::String& a, const juce::String& b) { return a.compare (b) < 0; });
        juce::StringArray sorted;
        for (const auto& key : keys)
            sorted.add (key);
        return state::sha256HexOfText (sorted.joinIntoString ("\n"));
    }

    [[nodiscard]] juce::File packageFolderOf (const Plan& plan, int kinds) const
    {
        return root().getChildFile (state::packageFolderName (plan.id, plan.packageVersion, plan.digest, selectionDigestOf (plan, kinds)));
    }

    // The ".publish-" folders left in the content root once the background deletions ran.
    [[nodiscard]] int publishStagesLeft() const
    {
        waitForContentJobs();
        return root().findChildFiles (juce::File::findDirectories, false, ".publish-*").size();
    }

    PackageReviewFixture review;
    std::vector<ProgressReport> reports;
    std::function<void (const ProgressReport&)> onReport;
    bool cancelled = false;
};
} // namespace tarvelo::test
