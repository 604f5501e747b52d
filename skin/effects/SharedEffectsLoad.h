#pragma once

#include "content/integrity/ContentCancellation.h"
#include "skin/effects/package/EffectsSkinPackage.h"

#include <juce_core/juce_core.h>

#include <memory>

// The shared loading of effects skin packages through the process-wide registry
// (skin/effects/package/SharedEffectsRegistry.h): the descriptor on disk proved against the digest
// the caller knows, a live package of the same descriptor and placement served, concurrent
// requests for one key answered by one read, and the caller's current package moved to another
// placement by loading only its destination views. [a worker thread]
namespace tarvelo::skin::native
{
namespace fxText
{
inline constexpr const char* kObsoleteSharedLoad = "Obsolete shared FX load request";
inline constexpr const char* kDescriptorChanged = "FX descriptor changed";
} // namespace fxText

// The registry key: the descriptor's full path, "|", the digest in lower case, then "|" and the
// native x of each engine 0 to 4.
juce::String sharedEffectsKey (const juce::File& descriptor, const juce::String& expectedSha256, const PedalPlacement& placement);

// The package of the descriptor whose SHA-256 the caller knows (compared ignoring case) at the
// placement. current (may be empty) is the caller's package: reused when it was read through the
// registry from the same folder and digest. Throws std::runtime_error: the two sentences above, or
// those of the descriptor reader and the destination-view loader unchanged. A failed or cancelled
// load publishes nothing.
std::shared_ptr<const EffectsSkinPackage> loadSharedEffectsSkinPackage (const juce::File& descriptor, const juce::String& expectedSha256,
                                                                        const PedalPlacement& placement, const state::CancelCheck& cancel,
                                                                        const std::shared_ptr<const EffectsSkinPackage>& current);
} // namespace tarvelo::skin::native
