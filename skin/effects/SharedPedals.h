#pragma once

#include <juce_core/juce_core.h>

// The pedal root of an effects descriptor: the folder its pedal view manifests are resolved
// against. A version 3 descriptor may take the pedals of the built-in Silver skin (falling back to
// its own copy) or, for the Ember package, of the Silver package installed beside it. The shared
// Silver source is the one folder besides the composite source whose links are followed: its
// canonical path must be the canonical skins root followed by "silver-console" and "effects".
// Reads only the file system. [any]
namespace tarvelo::skin::native
{
inline constexpr std::size_t kMaxSharedDescriptorBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxPedalViewBytes = 8 * 1024 * 1024;

// Throws std::runtime_error with the sentence of the first failed check.
juce::File resolvePedalRoot (const juce::File& packageRoot, const juce::var& descriptor);

// Whether the folder (no link) holds every view manifest the pedals name, each a file (no link) of
// 1 byte to 8 MiB with the view's digest. Never throws.
bool hasPedalViews (const juce::var& pedals, const juce::File& folder);
} // namespace tarvelo::skin::native
