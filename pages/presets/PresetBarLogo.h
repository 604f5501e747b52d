#pragma once

#include <juce_graphics/juce_graphics.h>

// The preset bar's logo: the embedded PNG decoded and cropped to the box of its pixels whose
// alpha is not 0. One copy for the process, held through a juce::SharedResourcePointer by every
// bar as its first member. [message]
namespace tarvelo::ui
{
// The image cropped to the bounding box of its pixels with alpha above 0; the whole image when
// it has none.
[[nodiscard]] juce::Image cropToVisiblePixels (const juce::Image& image);

struct PresetBarLogo
{
    const juce::Image image;
    PresetBarLogo();
};
} // namespace tarvelo::ui
