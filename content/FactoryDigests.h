#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The two digests that prove the factory content untouched: of the factory index file and of the
// factory package. The release pins them in FactoryDigestsGenerated.cpp; tests replace them. [any]
namespace tarvelo::state
{
inline constexpr const char* kFactoryPackageId = "corvo.quorvane.factory";

struct FactoryDigests
{
    juce::String indexSha256;   // of the factory "install.json"
    juce::String packageSha256; // the factory index's "digest"
};

// Written by the factory index generator; empty digests match nothing.
FactoryDigests generatedFactoryDigests();

// The replacement while one is set, else the generated digests.
FactoryDigests pinnedFactoryDigests();

// Test seam: replaces the pinned digests; nullopt restores the generated ones.
void replacePinnedFactoryDigests (std::optional<FactoryDigests> replacement);
} // namespace tarvelo::state
