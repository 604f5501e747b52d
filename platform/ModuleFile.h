#pragma once

#include <juce_core/juce_core.h>

// The file of the loaded module (shared object or executable) that holds a code address. [any]
namespace tarvelo::platform
{
// An empty File when no module holds the address or its name is unknown.
juce::File moduleFileContaining (const void* codeAddress);
} // namespace tarvelo::platform
