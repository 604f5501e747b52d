#pragma once

#include "skin/package/NativeSkinPackages.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <vector>

// The loaded artwork of one skin and page as the editor's maps and the retained store keep it: the
// shared package with what it was loaded from. Two entries with equal signatures show the same
// artwork. Plain values; their owners say on which thread.
namespace tarvelo::skin
{
struct MainArtworkEntry
{
    juce::String signature;
    std::shared_ptr<const native::Package> package; // null: nothing decoded
    juce::String manifestPath;
    juce::String manifestSha256;
    juce::var projection;
    bool proofAllowed = false;
};

struct EffectsArtworkEntry
{
    juce::String signature;
    std::shared_ptr<const native::EffectsSkinPackage> package;
    juce::String manifestPath;
    juce::String manifestSha256;
    bool proofAllowed = false;
};

// What follows an expansion skin's verification key in its verification text.
inline constexpr const char* kPlaybackVerificationSuffix = "\nplayback";

// What identifies loaded artwork: the resolved skin id, the manifest path, its SHA-256 and the
// verification text (empty for a built-in skin), one per line.
inline juce::String artworkSignature (const juce::String& skinId, const juce::String& manifestPath,
                                      const juce::String& manifestSha256, const juce::String& verificationText)
{
    return skinId + "\n" + manifestPath + "\n" + manifestSha256 + "\n" + verificationText;
}

// Keyed by skin id.
using MainArtworkMap = std::map<juce::String, MainArtworkEntry>;
using EffectsArtworkMap = std::map<juce::String, EffectsArtworkEntry>;

// Packages on their way to the release thread; any package type.
using ArtworkReleaseList = std::vector<std::shared_ptr<const void>>;

// Moves the entry's package, when there is one, into the list.
template <typename Entry>
void moveArtworkPackage (Entry& entry, ArtworkReleaseList& list)
{
    if (entry.package != nullptr)
        list.push_back (std::move (entry.package));
}
} // namespace tarvelo::skin
