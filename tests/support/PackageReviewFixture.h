#pragma once

#include "content/ContentLibrary.h"
#include "content/ContentPaths.h"
#include "content/ImportPlan.h"
#include "content/PackageSkinItem.h"
#include "support/ArtworkContract.h"
#include "support/ContentPackageBuilder.h"
#include "support/FailureText.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A library base in a temporary folder and the inspections made against it: skin artwork is
// verified against the synthetic contract (through the loader doubles, or this build's verifier
// with the contract's root as the built-in skin root), progress reports are recorded, and a test
// may act on each report (change the source, cancel).
namespace tarvelo::test
{
struct ProgressReport
{
    juce::String stage;
    juce::int64 done = 0, total = 0;
};

class PackageReviewFixture
{
public:
    PackageReviewFixture()
    {
        state::inspectionArtworkVerifier() = [this] (const skin::ExpansionSkin& skin, const juce::File&, bool allowProof,
                                                      const state::CancelCheck& cancel,
                                                      std::shared_ptr<const skin::native::Package>* kept, bool checkOrders) {
            contract.verify (skin, contract.root, allowProof, cancel, kept, checkOrders);
        };
    }

    ~PackageReviewFixture() { state::inspectionArtworkVerifier() = state::installedArtworkVerifier(); }
    PackageReviewFixture (const PackageReviewFixture&) = delete;
    PackageReviewFixture& operator= (const PackageReviewFixture&) = delete;

    [[nodiscard]] juce::File root() const { return state::contentLibraryRoot (base); }

    // From now on inspections verify through this build's verifier and its real skin readers.
    void useInstalledVerifier()
    {
        state::inspectionArtworkVerifier() = state::installedArtworkVerifier();
        skinRoot.emplace (skin::kSkinRootVariable, contract.root.getFullPathName().toStdString());
    }

    // An expansion skin of the contract, carrying its art when the real readers verify it.
    [[nodiscard]] ExpansionSkinFixture expansion (const juce::String& id, const juce::String& name) const
    {
        return contract.expansion (id, name, skinRoot.has_value());
    }

    std::shared_ptr<state::ContentLibrary::Plan> inspect (const juce::File& source, int audioKind = 0)
    {
        reports.clear();
        const state::ProgressCallback progress = [this] (const juce::String& stage, juce::int64 done, juce::int64 total) {
            reports.push_back ({ stage, done, total });
            if (onReport)
                onReport (reports.back());
        };
        return state::ContentLibrary::inspect (source, base, audioKind, [this] { return cancelled; }, progress);
    }

    // The sentence of a failing inspection, empty when it passes.
    std::string failure (const juce::File& source, int audioKind = 0)
    {
        return failureOf ([&] { inspect (source, audioKind); });
    }

    // The stages in the order they were first reported.
    [[nodiscard]] juce::StringArray stages() const
    {
        juce::StringArray names;
        for (const auto& report : reports)
            if (names.isEmpty() || names[names.size() - 1] != report.stage)
                names.add (report.stage);
        return names;
    }

    ScopedTempFolder temp;
    const juce::File base = temp.file ("User Presets");
    ArtworkContract contract { temp.file ("skins"), temp.file ("orders") };
    std::vector<ProgressReport> reports;
    std::function<void (const ProgressReport&)> onReport;
    bool cancelled = false;
    std::optional<ScopedEnvironment> skinRoot;
};
} // namespace tarvelo::test
