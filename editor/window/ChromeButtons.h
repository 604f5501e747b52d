#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The painted buttons of the production chrome: the Light CPU toggle and the undo, redo and
// menu icon buttons. [message]
namespace tarvelo::ui
{
class LightCpuButton : public juce::TextButton
{
public:
    LightCpuButton();

    // The width at which the one-line label fits.
    [[nodiscard]] int fullLabelWidth() const;

    // The requested mode as the toggle state, pending while the applied mode (1 on, 0 off, -1
    // none yet) differs; the tooltip is set only when it changes.
    void showMode (bool requested, int applied);
    [[nodiscard]] bool isPending() const noexcept { return pending; }

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    bool pending = false;
};

enum class ProductionIcon
{
    undo = 0,
    redo = 1,
    menu = 2
};

// Draws an icon button's face in bounds; disabled icons are drawn faint.
void drawProductionIcon (juce::Graphics& g, juce::Rectangle<float> bounds, ProductionIcon icon, bool enabled,
                         bool highlighted, bool pressed, bool mouseOver);

class ProductionIconButton : public juce::TextButton
{
public:
    // The text is also the component name and the accessibility title.
    ProductionIconButton (const juce::String& text, ProductionIcon icon);

    // Icon mode draws the icon instead of the text; true when it changed.
    bool setIconMode (bool on);
    [[nodiscard]] bool isIconMode() const noexcept { return iconMode; }

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    ProductionIcon icon;
    bool iconMode = false;
};
} // namespace tarvelo::ui
