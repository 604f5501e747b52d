#pragma once

#include "editor/looks/QuorvaneLookAndFeel.h"

// The matrix page's look in the production layout: dark flat panels, segmented selectors with an
// accent underline, and captions in the primary face in light ink. Everything else is the
// wireframe look's. [message]
namespace tarvelo::ui
{
class FlatMatrixLook : public wireframe::QuorvaneLookAndFeel
{
public:
    void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, bool highlighted) override;
    void drawSegmentedSelector (juce::Graphics& g, juce::Rectangle<float> area, const juce::StringArray& labels,
                                int selectedIndex, bool enabled) override;
    void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float height,
                      float weight, float alpha, juce::Justification justification) override;
    void drawControlText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float height,
                          float weight, float alpha, juce::Justification justification) override;
};
} // namespace tarvelo::ui
