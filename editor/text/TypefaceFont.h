#pragma once

#include <juce_graphics/juce_graphics.h>

// JUCE 7 has no font options: a font is its typeface at a height. JUCE 7 applies neither
// ligatures nor contextual alternates, and kerning only from a legacy "kern" table, which none of
// the embedded faces has (they keep theirs in GPOS): their text is laid out unkerned.
namespace tarvelo::ui
{
juce::Font fontWithHeight (const juce::Typeface::Ptr& typeface, float height);
} // namespace tarvelo::ui
