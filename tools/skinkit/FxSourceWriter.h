#pragma once

#include <juce_core/juce_core.h>

// The skin kit's writer of effects package sources: composite source manifests with their
// references, and skins-root layouts for pedal sharing (a Silver "effects" folder with pedal views
// and descriptor, an Ember "effects" folder beside it). Documents are plain vars, so a test edits
// them with KitDocument before writing; every digest is taken from the bytes written. Tests make
// their symbolic links themselves.
namespace tarvelo::skin::kit
{
inline constexpr const char* kSceneSha256 = "a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1a1";

// A valid composite source: one scene constituent with kSceneSha256, one image, and one part
// "pedal-delay" naming both.
juce::var compositeSourceManifest();

// Writes the text to the file (folders made) and returns its lower-case SHA-256.
juce::String writeFixtureText (const juce::File& file, const juce::String& text);

// Writes the manifest at root/relativePath and returns the reference {"manifest", "sha256"}.
juce::var writeCompositeSource (const juce::File& root, const juce::String& relativePath, const juce::var& manifest);

// Writes five pedals of five views each ("pedals/<p>/view-<v>.json", a distinct small text per view)
// into the folder and returns the "pedals" array naming them with their digests.
juce::var writePedalViews (const juce::File& folder);

// A version 3 grounded descriptor of the skin family with the pedals and a fixed canvas.
juce::var groundedDescriptor (const char* idPrefix, const juce::var& pedals);

// The skins root layout: root/silver-console/effects with pedal views and its descriptor, and the
// Ember descriptor at root/ember-walnut/effects/effects.json that shares them.
struct SharedPedalLayout
{
    juce::File silverEffects;
    juce::File emberEffects;
    juce::var pedals;
    juce::var silverDescriptor;
    juce::String silverSha256;
    juce::var emberDescriptor; // "pedalAssetSource" names the Silver descriptor's digest
};

SharedPedalLayout writeSharedPedalLayout (const juce::File& skinsRoot);
} // namespace tarvelo::skin::kit
