#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>

// Proof that an expansion's manifests keep the built-in "silver-console" layout: each takes the
// expansion's document and the built-in one and throws std::runtime_error with the layout text of
// the first difference. Artwork files and digests, which an expansion changes, are not compared. [any]
namespace tarvelo::skin
{
void compareMainManifests (const juce::var& expansion, const juce::var& builtIn);

void compareEffectsManifests (const juce::var& expansion, const juce::var& builtIn);

// Throws std::runtime_error(message) unless every named property is JSON-equal in a and b.
void requireEqualProperties (const juce::var& a, const juce::var& b, std::initializer_list<const char*> keys, const char* message);

// "silver-console" or a name beginning with "silver-console-".
bool isSilverLayoutId (const juce::String& id);
} // namespace tarvelo::skin
