#pragma once

#include "content/ExpansionSkinFolders.h"
#include "editor/skins/SkinReloadJob.h"

#include "support/BuiltInSkinRoot.h"
#include "support/MessagePump.h"
#include "support/ScopedEnvironment.h"
#include "support/SkinLibraryFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

namespace tarvelo::test
{
// Waits until the reload worker is idle, then runs what it posted.
inline void drainReloadWorker()
{
    while (skin::skinReloadJobPool().getNumJobs() > 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    pumpPendingMessages();
}

// A fake artwork verification that counts its runs and runs the test's hook inside them.
struct CountingVerifier
{
    std::shared_ptr<std::atomic<int>> runs = std::make_shared<std::atomic<int>> (0);
    std::function<void (const state::CancelCheck&)> during;

    [[nodiscard]] state::ArtworkVerifier verifier() const
    {
        return [runs = runs, during = during] (const skin::ExpansionSkin&, const juce::File&, bool, const state::CancelCheck& cancel,
                                               std::shared_ptr<const skin::native::Package>*, bool) {
            runs->fetch_add (1);
            if (during)
                during (cancel);
        };
    }
};

// A generated skin root and its shared generation, and requests over a library base.
struct SkinReloadRig
{
    explicit SkinReloadRig (const juce::File& folder) : skinRootFolder (folder) {}

    [[nodiscard]] skin::SkinReloadRequest request (const juce::File& base, const juce::String& id,
                                                   skin::SkinPageKind page = skin::SkinPageKind::main) const
    {
        skin::SkinReloadRequest made;
        made.generation = generation->load();
        made.sharedGeneration = generation;
        made.skinRoot = skinRootFolder;
        made.libraryBase = base;
        made.requestedId = id;
        made.pageKind = page;
        return made;
    }

    const juce::File skinRootFolder;
    ScopedEnvironment skinRootVariable { skin::kSkinRootVariable, skinRootFolder.getFullPathName().toStdString() };
    skin::SharedSkinGeneration generation = std::make_shared<std::atomic<juce::int64>> (1);
};

// A generated skin root beside a skin library, and requests for it.
class SkinReloadFixture : public ::testing::Test, protected SkinLibraryFixture
{
protected:
    [[nodiscard]] skin::SkinReloadRequest request (const juce::String& id,
                                                   skin::SkinPageKind page = skin::SkinPageKind::main) const
    {
        return rig.request (base, id, page);
    }

    // The job's result, which a current request always has.
    [[nodiscard]] skin::SkinReloadResult resolve (const skin::SkinReloadRequest& made,
                                                  const state::ArtworkVerifier& verify = state::installedArtworkVerifier()) const
    {
        auto result = skin::resolveSkinArtwork (made, verify);
        if (! result)
            throw std::logic_error ("no result for a current request");
        return std::move (*result);
    }

    // An expansion skin in a bank folder with the skin's id, read back as the listing reads it.
    skin::ExpansionSkin installExpansion (const juce::String& id, const std::function<void (juce::var&)>& edit = {})
    {
        return skin::readExpansionSkin (installBankSkin ("Bank " + id, skinWithId (id), edit));
    }

    SkinReloadRig rig { temp.file ("skins") };
    const juce::File& skinRootFolder = rig.skinRootFolder;
    skin::SharedSkinGeneration& generation = rig.generation;
};
} // namespace tarvelo::test
