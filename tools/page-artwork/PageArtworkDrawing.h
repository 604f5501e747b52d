#pragma once

#include <juce_graphics/juce_graphics.h>

// The page artwork drawn from plain shapes with JUCE's software renderer: the same pixels on every
// run, with no font, file or setting of the machine involved.
namespace tarvelo::tools::artwork
{
inline constexpr int kLogoWidth = 800;
inline constexpr int kLogoHeight = 200;
inline constexpr int kNameplateWidth = 474;
inline constexpr int kNameplateHeight = 49;
inline constexpr int kScopeBadgeWidth = 1000;
inline constexpr int kScopeBadgeHeight = 429;

// A ring mark and the wordmark in the embedded wordmark face, on transparent pixels with an empty
// margin all round.
juce::Image drawPresetBarLogo();
// A round badge and a row of grille slots running into a rule, in the page's colours.
juce::Image drawR34Nameplate();
// A small scope screen: bezel, grid and two traces, in the page's colours.
juce::Image drawR34ScopeBadge();
} // namespace tarvelo::tools::artwork
