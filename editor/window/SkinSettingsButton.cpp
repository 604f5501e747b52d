/*
 * Draws the settings button as the production menu icon, passing on its enabled, highlighted,
 * pressed and hover state, and lets it take keyboard focus.
 */
#include "editor/window/ChromePanels.h"

namespace tarvelo::skin
{
SkinSettingsButton::SkinSettingsButton (SkinPreference& preferenceToUse)
    : juce::Button ("Settings"), preference (preferenceToUse)
{
    setWantsKeyboardFocus (true);
}

void SkinSettingsButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    ui::drawProductionIcon (g, getLocalBounds().toFloat(), ui::ProductionIcon::menu, isEnabled(), highlighted, down,
                            isMouseOver());
}
} // namespace tarvelo::skin
