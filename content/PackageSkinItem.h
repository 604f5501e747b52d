#pragma once

#include "content/ExpansionSkin.h"
#include "content/ImportPlan.h"

#include <functional>
#include <memory>

// Expansion skin folders of a package as plan items: read, checked against the product version,
// verified as artwork and appended, with the plan's sole skin kept when it is the only one.
// [content job threads]
namespace tarvelo::state
{
// verifyExpansionArtwork's call without its loaders: (skin, built-in root, proof switch, cancel,
// capture slot or null, order check).
using ArtworkVerifier = std::function<void (const skin::ExpansionSkin&, const juce::File&, bool, const CancelCheck&,
                                            std::shared_ptr<const skin::native::Package>*, bool)>;

// verifyExpansionArtwork over this build's native skin readers.
ArtworkVerifier installedArtworkVerifier();

// The verifier package inspections use, installedArtworkVerifier until replaced (tests replace it;
// nothing else does, and not while content jobs run).
ArtworkVerifier& inspectionArtworkVerifier();

// What reading a package's skins needs of its inspection.
struct SkinContext
{
    std::shared_ptr<ContentLibrary::Plan> plan;
    CancelCheck cancel;
    ArtworkVerifier verifyArtwork = installedArtworkVerifier();
};

// Reads and verifies the skin in the folder and appends its item; an empty expected id requires
// none. Throws std::runtime_error with the sentence the user sees; the plan then holds no item of it.
void addExpansionSkinToPlan (const SkinContext& context, const juce::File& folder, const juce::String& expectedId);
} // namespace tarvelo::state
