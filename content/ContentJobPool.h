#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The worker pool of the content library, shared by every instance and created on first use:
// catalogue rebuilds, inspection, installation, skin removal and the editor's content work run
// here, in the order they were added, two at a time. Jobs are juce::ThreadPoolJob subclasses that
// drop what they hold inside runJob. At exit the pool waits 5 s for its jobs, asking them to stop,
// so long jobs reach a cancel point (cancelRequested) well within it. [any]
namespace tarvelo::state
{
juce::ThreadPool& contentJobPool();

// Adds the job (deleted when finished) unless the pool has begun shutting down, when it would
// never run: then the job is deleted here and the result is false. Safe during the pool's own
// destruction and after it.
bool addContentJobUnlessClosing (std::unique_ptr<juce::ThreadPoolJob> job);
} // namespace tarvelo::state
