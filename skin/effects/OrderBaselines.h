#pragma once

#include "content/integrity/ContentCancellation.h"
#include "skin/effects/package/EffectsSkinPackage.h"

#include <juce_core/juce_core.h>

// The order backgrounds an effects descriptor of version 2 or 3 names under "orderBaselines": the
// correction they were rendered for, one PNG per permutation of the five engines, and the order
// archive that may hold them; then the grounded presentation's need of all of them with rail
// correction. Nothing is decoded but the archive's index. [a loading worker thread]
namespace tarvelo::skin::native
{
inline constexpr int kOrderPermutations = 120;

// family: the package's skin family, which an archive's "skin" must name. Fills correctRailControls,
// orderBaselines and orderArchive. Throws std::runtime_error with the sentence of the first failed
// check; the order archive's and the path rule's sentences pass through unchanged.
void readOrderBaselines (EffectsSkinPackage& package, const juce::var& baselines, const juce::File& pedalRoot, const juce::String& family,
                         const state::CancelCheck& cancel);
} // namespace tarvelo::skin::native
