#pragma once

#include "pages/r34/MainPageGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// The r34 page's static artwork: its decoration rows and embedded images, painted under the child
// components. [message]
namespace tarvelo::ui::r34
{
// The image whose standard Base64 text comes in these pieces, in order. Throws std::runtime_error
// "Invalid embedded R35 Ost logo" for a piece that is not Base64 and "R35 Ost logo decoding
// failed" when the bytes are no PNG image or a damaged one.
[[nodiscard]] juce::Image decodeEmbeddedImage (const char* const* pieces, std::uint64_t count);

// One panel, text or line row; a text row in the context's current font at the row's height.
void paintDecoration (juce::Graphics& g, const r35::geometry::Decoration& row);

// The image scaled to fit the area, proportions kept, centred; its alpha is not filled.
void paintImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area);
} // namespace tarvelo::ui::r34
