#pragma once

#include "content/integrity/ContentCancellation.h"
#include "skin/effects/package/EffectsSkinPackage.h"
#include "skin/package/Package.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

// The reader of an effects descriptor ("effects.json"): the descriptor proved by its digest, its
// common keys, the chassis, and in version 1 the five pedal packages with their receiver shadows
// (versions 2 and 3 continue with DestinationCatalogue.h).
// It builds one private snapshot and hands it out only at the end, so a failed read leaves
// nothing alive but what the shared package cache holds. [a loading worker thread]
namespace tarvelo::skin::native
{
inline constexpr std::size_t kMaxEffectsDescriptorBytes = 4'194'304;
// The decoded artwork of a version 1 package: chassis, pedal packages and shadows.
inline constexpr std::uint64_t kVersion1DecodedBudget = 2'147'483'648ull;

// Tests only: the number of descriptors parsed by loadEffectsSkinPackage.
inline std::atomic<std::uint64_t> effectsDescriptorParses { 0 };

// Reads the descriptor whose SHA-256 the caller knows (64 characters, compared ignoring case).
// shared: every skin package comes from the shared package cache. Version 1 ignores the placement;
// versions 2 and 3 read their destination-view catalogue and hand out the package with the views
// of the placement loaded. The version 1 budget is lowered by tests only. Throws std::runtime_error with the sentence
// of the first failed check; the package loaders' sentences pass through unchanged.
std::shared_ptr<const EffectsSkinPackage> loadEffectsSkinPackage (const juce::File& descriptor, const juce::String& expectedSha256,
                                                                  const PedalPlacement& placement, const state::CancelCheck& cancel,
                                                                  bool shared, std::uint64_t decodedBudget = kVersion1DecodedBudget);

// The skin package named by the object's "manifest" (resolved against the root) and "sha256":
// through the shared package cache when shared, else Package::load.
std::shared_ptr<const Package> loadChassisPackage (const juce::File& packageRoot, const juce::var& object,
                                                   const state::CancelCheck& cancel, bool shared);
} // namespace tarvelo::skin::native
