#pragma once

#include "content/ExpansionSkin.h"
#include "skin/package/NativeSkinPackages.h"

// Proof that an expansion only re-paints the built-in "silver-console": its manifests are compared
// with the built-in layout contract under the skin root, its artwork is loaded through the native
// readers, and proof artwork is refused while the proof switch is off. With checkOrders, the views
// of the four other pedal rotations and every order background are loaded too, and the resources
// are audited again at the end. keptPackage, when given, receives the main package when its
// decoded artwork is at most 256 MiB (else an empty pointer), and is untouched on failure.
// Throws std::runtime_error. [the calling worker thread]
namespace tarvelo::skin
{
void verifyExpansionArtwork (const ExpansionSkin& skin, const juce::File& builtInRoot, bool allowProof,
                             const state::CancelCheck& cancel, std::shared_ptr<const native::Package>* keptPackage,
                             bool checkOrders, const native::NativeSkinLoaders& loaders = native::NativeSkinLoaders::installed());

// The pedal rotations the order check loads: engine e at position (r + e) mod 5, r in 0..4.
native::PedalPlacement verificationRotation (int r);
} // namespace tarvelo::skin
