#pragma once

#include "editor/looks/UiPalette.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

// Pixel checks shared by the one-shot painting tests, and the palette cases they run.
namespace tarvelo::ui::test
{
inline const juce::Colour kBuiltInAccent (0xffef8e84);
inline const juce::Colour kOtherAccent (0xff30c050);

inline ::testing::AssertionResult near (juce::Colour actual, juce::Colour expected, int tolerance = 2)
{
    const auto off = [] (juce::uint8 a, juce::uint8 b) { return std::abs (int (a) - int (b)); };
    if (off (actual.getRed(), expected.getRed()) <= tolerance && off (actual.getGreen(), expected.getGreen()) <= tolerance
        && off (actual.getBlue(), expected.getBlue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.toDisplayString (true) << " is not " << expected.toDisplayString (true);
}

// Restores the process-wide palette after a test that replaces it.
struct PaletteRestorer
{
    UiPalette saved = uiPalette();
    ~PaletteRestorer() { applyUiPalette (saved); }
};

// The pages' accent is palette entry 6; entry 5 must not reach them.
struct AccentCase
{
    const char* name;
    juce::Colour UiPalette::*entry;
    juce::Colour expected;
};

inline std::array<AccentCase, 2> accentCases()
{
    return { { { "entry 6 changed", &UiPalette::menuAccent, kOtherAccent },
               { "only entry 5 changed", &UiPalette::accent, kBuiltInAccent } } };
}

inline void useAccentCase (const AccentCase& c)
{
    UiPalette palette;
    palette.*c.entry = kOtherAccent;
    applyUiPalette (palette);
}
} // namespace tarvelo::ui::test
