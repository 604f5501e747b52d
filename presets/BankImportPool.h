#pragma once

#include <juce_core/juce_core.h>

// The one worker thread every manager's bank imports run on, one after another, created on first
// use after the shared state the imports read (content statics, the scan caches, the hashing
// library), so that it is destroyed before them at exit. [any]
namespace tarvelo::state
{
juce::ThreadPool& bankImportPool();
} // namespace tarvelo::state
