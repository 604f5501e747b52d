#pragma once

#include "skin/effects/NativeEffectsSkinSession.h"

#include <memory>

// The load job of an effects skin session. [message; the job: the effects load pool]
namespace tarvelo::skin::native
{
// Adds a job to the effects load pool that drains the worker's pending load through the effects
// skin registry until none is left, then clears the worker's running flag. The job holds the worker
// and drops it before it ends; a load is abandoned once the worker shuts down, a newer generation
// is queued or the pool asks the job to exit, and only a current result is published.
void startEffectsLoadJob (std::shared_ptr<NativeEffectsSkinSession::Worker> worker);
} // namespace tarvelo::skin::native
