#pragma once

#include <juce_core/juce_core.h>

// The settings menu's two links, settings of the build; empty when the build names none, which
// leaves the entry disabled.
namespace tarvelo::ui
{
[[nodiscard]] juce::String downloadPageAddress();
[[nodiscard]] juce::String expansionsPageAddress();
} // namespace tarvelo::ui
