#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tarvelo::ui
{
// The text unchanged when it fits `width` in the font (trailing spaces and all); otherwise the
// longest start of it that fits with "..." after it, trailing spaces removed, followed by "...".
// Empty when the width is not positive or not even "..." fits.
juce::String elideText (const juce::String& text, const juce::Font& font, float width);
} // namespace tarvelo::ui
