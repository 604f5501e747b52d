#pragma once

#include "editor/looks/MenuLookAndFeel.h"

// The menu look for call-out boxes whose content draws its own card: no background, no border,
// no corner.
namespace tarvelo::ui
{
class FlatCallOutLook : public MenuLookAndFeel
{
public:
    void drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                   juce::Image& cachedImage) override;
    int getCallOutBoxBorderSize (const juce::CallOutBox& box) override;
    float getCallOutBoxCornerSize (const juce::CallOutBox& box) override;
};
} // namespace tarvelo::ui
