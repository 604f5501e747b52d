#pragma once

#include "editor/skins/SkinReloadJob.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

namespace tarvelo::skin
{
// One skin's artwork handed to a session: the resolved id, its signature and what it loads.
struct SkinSelection
{
    juce::String skinId;
    juce::String signature;
    juce::File manifest;
    juce::String manifestSha256;
    juce::var projection; // void on the effects page
    bool proofAllowed = false;
    std::shared_ptr<const native::Package> preparedPackage; // the main page's, when the job made one
};

// The editor's native skin state beside its sessions and artwork maps: the reload generation and
// its shared copy, what the last applied result and load were, and the retained artwork's
// bookkeeping. [message]; the shared generation is the only value a job reads.
struct NativeSkinState
{
    juce::int64 reloadGeneration = 0; // reload requests and unmounts so far
    SharedSkinGeneration sharedGeneration = std::make_shared<std::atomic<juce::int64>> (0);
    juce::String lastVerifiedKey;
    juce::int64 verificationCount = 0; // results that carried a fresh full verification
    bool loading = false;              // a reload job runs
    juce::String skinError;
    juce::String shownSkinId; // whose artwork a session has shown; empty after an unmount
    SkinSelection mounted; // what a session was last asked to load, without the prepared package
    juce::String retainedSignature;
    juce::int64 retainedMountCount = 0;
    juce::String removingSkinId; // the expansion skin whose removal runs

    // Makes every running job obsolete.
    void bumpGeneration() { sharedGeneration->store (++reloadGeneration); }
};
} // namespace tarvelo::skin
