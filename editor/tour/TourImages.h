#pragma once

#include <juce_graphics/juce_graphics.h>

// The tour's pictures, embedded JPEG resources found by name. [message]
namespace tarvelo::ui
{
struct EmbeddedResource
{
    const char* data = nullptr;
    int size = 0;
};

// The embedded resource of that name; null and 0 for an unknown or empty name. [any]
EmbeddedResource embeddedResource (const juce::String& name);

// The decoded picture, or an invalid image when there is none of that name or it does not decode.
juce::Image loadTourImage (const juce::String& name);
} // namespace tarvelo::ui
