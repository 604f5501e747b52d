#pragma once

#include "content/integrity/ContentCancellation.h"
#include "skin/effects/OrderCorrection.h"
#include "skin/effects/package/EffectsSkinPackage.h"

#include <cstdint>
#include <memory>

// The destination-view loader: a package of versions 2 and 3 and a placement turned into a new
// snapshot whose pedal slots hold the views of the placement, verified and with their shadows,
// the background of its engine order, and the views (and, when asked, the chassis) corrected
// against that background. A slot already standing at its position keeps its package and shadow;
// only the five views and the one background of the placement are decoded. The package passed
// in is never changed. [the caller's worker thread, never the message thread]
namespace tarvelo::skin::native
{
// EffectsSkinPackage::loadDestinationViews with a decoded budget lowered by tests only. Throws
// std::runtime_error with the sentence of the first failed check; the sentences of the skin
// package loaders, the order archive, the path rule, the FX PNG loader and the correction pass
// through unchanged.
std::shared_ptr<const EffectsSkinPackage> loadDestinationViewsWithin (const EffectsSkinPackage& package, const PedalPlacement& placement,
                                                                      const state::CancelCheck& cancel,
                                                                      std::uint64_t decodedBudget = kPlacementDecodedBudget);
} // namespace tarvelo::skin::native
