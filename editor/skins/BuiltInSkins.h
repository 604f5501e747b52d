#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The built-in native skins and how their manifests are found in the built-in skin root: each skin
// is a folder named by its id holding a main manifest ("skin.json", or the proof variant
// "skin-proof.json") and an effects manifest ("effects/effects.json"). The lookups never throw: an
// unreadable, oversized, mis-typed or proof-only manifest gives an empty File. [any]
namespace tarvelo::skin
{
inline constexpr std::array<const char*, 3> kBuiltInSkinNames { "Silver Console", "Ember Walnut", "Black Console" };

inline constexpr const char* kMainManifestSchema = "quorvane-native-skin-package/v1";
inline constexpr std::array<const char*, 3> kEffectsManifestSchemas {
    "quorvane-native-effects-skin/v1", "quorvane-native-effects-skin/v2", "quorvane-native-effects-skin/v3"
};
inline constexpr const char* kMainManifestName = "skin.json";
inline constexpr const char* kProofMainManifestName = "skin-proof.json";
inline constexpr const char* kEffectsManifestPath = "effects/effects.json";
inline constexpr juce::int64 kMaxBuiltInManifestBytes = 4 * 1024 * 1024;

// 0 "silver-console", 1 "ember-walnut", 2 "black-console"; any other index is 0.
juce::String builtInSkinId (int index);
juce::String builtInSkinName (int index);
// The index of a built-in id; any other id, an expansion's among them, is 0 ("silver-console").
int builtInSkinIndex (const juce::String& id);

bool isNativeEffectsSchema (const juce::String& schema);

// The first of "skin.json" and, with the proof switch only, "skin-proof.json" that qualifies; an
// empty root gives an empty File without touching the disk.
juce::File builtInMainManifest (const juce::File& skinRoot, int index, bool allowProof);

// "effects/effects.json" of the skin when it qualifies, else an empty File.
juce::File builtInEffectsManifest (const juce::File& skinRoot, int index, bool allowProof);
} // namespace tarvelo::skin
