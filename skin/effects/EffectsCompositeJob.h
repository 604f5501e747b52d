#pragma once

#include "skin/effects/NativeEffectsSkinSession.h"

#include <memory>

// The composite job of an effects skin session. [message; the job: the effects load pool]
namespace tarvelo::skin::native
{
// Adds a job to the effects load pool that drains the worker's pending composite request until
// none is left, then clears the worker's running flag: each changed snapshot is warped onto its
// quad and, where the first live layer set has a glass plane of the control's id, composed behind
// that glass at the plane moved by the set's offset. Work stops, publishing nothing, once the
// worker shuts down, a newer revision is requested or the pool asks the job to exit.
void startEffectsCompositeJob (std::shared_ptr<NativeEffectsSkinSession::Worker> worker);
} // namespace tarvelo::skin::native
