#pragma once

#include <juce_core/juce_core.h>

// The worker pool of the one-shot states, shared by every instance and created on first use:
// bundle collection and the final clean-up of a state run here, so large audio buffers are
// never freed on the message or the audio thread.
namespace tarvelo::state
{
// [any]
juce::ThreadPool& oneShotJobPool();
} // namespace tarvelo::state
