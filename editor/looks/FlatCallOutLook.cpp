/*
 * Replaces JUCE's call-out frame with an empty paint and zero sizes; the inherited versions would
 * draw a panel behind the content.
 */
#include "editor/looks/FlatCallOutLook.h"

namespace tarvelo::ui
{
void FlatCallOutLook::drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&)
{
}

int FlatCallOutLook::getCallOutBoxBorderSize (const juce::CallOutBox&)
{
    return 0;
}

float FlatCallOutLook::getCallOutBoxCornerSize (const juce::CallOutBox&)
{
    return 0.0f;
}
} // namespace tarvelo::ui
