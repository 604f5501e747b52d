#pragma once

#include "content/ContentProgress.h"
#include "content/ImportPlan.h"
#include "content/ImportStage.h"
#include "content/import/PackageFolderReader.h"
#include "support/ArtworkContract.h"
#include "support/FailureText.h"
#include "support/ScopedTempFolder.h"

#include <memory>
#include <string>
#include <vector>

// One inspection's reading of a staged package: a plan with its stage, the inspection's counters,
// the artwork verified against the synthetic contract through the loader doubles, and the
// progress stages reported while reading.
namespace tarvelo::test
{
struct PackageReadingFixture
{
    PackageReadingFixture()
    {
        plan->stage = state::ContentLibrary::Stage::create (temp.file ("content"), state::ContentLibrary::Stage::Purpose::inspect);
    }

    [[nodiscard]] juce::File input() const { return plan->stage->input(); }

    [[nodiscard]] state::SkinContext skins()
    {
        return { plan, [this] { return cancelled; },
                 [this] (const skin::ExpansionSkin& skin, const juce::File&, bool allowProof, const state::CancelCheck& cancel,
                         std::shared_ptr<const skin::native::Package>* kept, bool checkOrders) {
                     contract.verify (skin, contract.root, allowProof, cancel, kept, checkOrders);
                     if (afterVerify)
                         afterVerify (skin);
                 } };
    }

    // The failure of reading the folder (the staged input by default), empty when it reads.
    std::string read (int audioKind = 0, const juce::File& folder = {}, int depth = 0)
    {
        const state::ProgressCallback progress = [this] (const juce::String& stage, juce::int64, juce::int64) {
            if (stages.isEmpty() || stages[stages.size() - 1] != stage)
                stages.add (stage);
        };
        state::ProgressScope scope (progress);
        state::PackageFolderReader reader (skins(), counters, audioKind);
        return failureOf ([&] { reader.readPackageFolder (folder == juce::File() ? input() : folder, depth); });
    }

    [[nodiscard]] juce::StringArray itemIds() const
    {
        juce::StringArray ids;
        for (const auto& item : plan->items)
            ids.add (item.id);
        return ids;
    }

    ScopedTempFolder temp;
    ArtworkContract contract { temp.file ("skins"), temp.file ("orders") };
    std::shared_ptr<state::ContentLibrary::Plan> plan = std::make_shared<state::ContentLibrary::Plan>();
    state::ImportCounters counters;
    bool cancelled = false;
    std::function<void (const skin::ExpansionSkin&)> afterVerify; // runs after a passed verification
    juce::StringArray stages;
};
} // namespace tarvelo::test
