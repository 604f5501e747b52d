#pragma once

#include <juce_graphics/juce_graphics.h>

// The qualification file a keyboard context manifest may name: it certifies that the renders were
// checked against the source scene, for the manifest's own canvas and keyboard rectangle.
// [a loading worker thread]
namespace tarvelo::skin::native
{
struct KeyboardGeometry
{
    int canvasWidth = 0;
    int canvasHeight = 0;
    juce::Rectangle<int> bounds;
};

// When the manifest has a "qualification", proves its file inside the package folder and checks
// it against the manifest; throws std::runtime_error with the sentence shown.
void checkKeyboardQualification (const juce::var& manifest, const juce::File& packageFolder, const KeyboardGeometry& geometry);
} // namespace tarvelo::skin::native
