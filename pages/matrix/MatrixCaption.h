#pragma once

#include "editor/looks/QuorvaneLookAndFeel.h"

// A caption of the matrix page: its height, alpha and placement, drawn by the page's look. [message]
namespace tarvelo::ui
{
struct MatrixCaptionStyle
{
    float height;
    float alpha;
    juce::Justification justification = juce::Justification::centred;
};

inline void drawMatrixCaption (wireframe::QuorvaneLookAndFeel& look, juce::Graphics& g, const juce::String& text,
                               juce::Rectangle<int> area, const MatrixCaptionStyle& style)
{
    look.drawCaption (g, text, area, style.height, 0.0f, style.alpha, style.justification);
}
} // namespace tarvelo::ui
