#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The macro artwork worker: one thread shared by every matrix page of every instance, created on
// first use, so the loads of several pages run one after another. At exit the pool asks its job to
// stop and waits 5 s; a load stops at its next frame. [any]
namespace tarvelo::ui
{
juce::ThreadPool& macroArtworkPool();

// Adds the job (deleted by the pool when finished) unless the pool has begun shutting down, when
// it would never run: then the job is deleted here and the result is false. Safe during the pool's
// own destruction and after it.
bool addMacroArtworkJobUnlessClosing (std::unique_ptr<juce::ThreadPoolJob> job);
} // namespace tarvelo::ui
