#pragma once

#include <juce_core/juce_core.h>

// What the reload job proves of the manifest it chose before the editor loads it: the file, its
// size, identity, proof state and effects schema, the measured projection beside a built-in main
// manifest, and the manifest's digest. [skin reload worker]
namespace tarvelo::skin
{
enum class SkinPageKind
{
    main,
    effects
};

inline constexpr juce::int64 kMaxReloadManifestBytes = 4 * 1024 * 1024;
inline constexpr juce::int64 kMaxMeasuredProjectionBytes = 8 * 1024 * 1024;

struct CheckedManifest
{
    juce::var projection; // void unless read here
    juce::String sha256;  // lower-case hexadecimal
};

// The manifest of the resolved skin on the page. A built-in skin's "id" must be the resolved id or
// begin with it and "-", and on the main page its measured projection is read. Throws
// std::runtime_error with the text the status shows.
CheckedManifest checkSkinManifest (const juce::File& manifest, SkinPageKind page, const juce::String& resolvedId,
                                   bool builtIn, bool allowProof);
} // namespace tarvelo::skin
