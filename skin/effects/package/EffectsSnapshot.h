#pragma once

#include "skin/effects/package/EffectsSkinPackage.h"

#include <memory>

// Every effects package handed out is made here. Its last release hands it to a job on the
// registry's release pool that owns it and deletes it when run (or when removed unrun), so large
// artwork is never freed on the message thread or a loader; once the pool no longer runs (at
// exit), the package dies on the releasing thread. [any]
namespace tarvelo::skin::native
{
// A copy of the source, sharing its skin packages, order archive, images and projections and
// copying the rest; without a source an empty package: no id, a proof, no destination views, the
// translated presentation, no pedal packages, no baselines.
std::shared_ptr<EffectsSkinPackage> makeSnapshot (const EffectsSkinPackage* source);
} // namespace tarvelo::skin::native
