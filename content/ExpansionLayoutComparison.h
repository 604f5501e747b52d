#pragma once

#include <juce_core/juce_core.h>

// Proof that an expansion's manifests keep the built-in "silver-console" layout: each takes the
// expansion's document and the built-in one and throws std::runtime_error with the layout text of
// the first difference. Artwork files and digests, which an expansion changes, are not compared. [any]
namespace tarvelo::skin
{
void compareMainManifests (const juce::var& expansion, const juce::var& builtIn);

void compareEffectsManifests (const juce::var& expansion, const juce::var& builtIn);

// "silver-console" or a name beginning with "silver-console-".
bool isSilverLayoutId (const juce::String& id);
} // namespace tarvelo::skin
