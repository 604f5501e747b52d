#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The root of the dark family of menus, dialogs and chrome: near-black cards, light grey text,
// the warm accent for ticks and arrows, and text drawn as glyph paths in the editor's fonts.
// Message thread.
namespace tarvelo::ui
{
class MenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    MenuLookAndFeel();

    // Inter at 9, the medium face while the button is toggled on.
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
};

// The colour of a button's text, by its toggle state, dimmed while it is disabled.
juce::Colour buttonTextColour (const juce::Button& button);
} // namespace tarvelo::ui
