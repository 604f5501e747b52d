#pragma once

#include "state/ProductVersion.h"

#include <juce_core/juce_core.h>

// The one reader of a "minimumProductVersion" text, shared by package and skin descriptors. [any]
namespace tarvelo::state
{
// Whether the text is three dot-separated parts of 1 to 4 digits; `version` receives them.
bool parseMinimumProductVersion (const juce::String& text, VersionTriple& version);
} // namespace tarvelo::state
