#pragma once

#include "editor/looks/QuorvaneLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The "MOD MATRIX" button beside the keyboard: a panel that lights while the matrix page is open
// or the mouse is over it, and clicks on a release inside. [message]
namespace tarvelo::ui
{
class MatrixActionButton : public juce::Component
{
public:
    explicit MatrixActionButton (wireframe::QuorvaneLookAndFeel& look);

    std::function<void()> onClick;

    // True while the matrix page is open; repaints on a change.
    void setActive (bool isActive);
    [[nodiscard]] bool isActive() const noexcept { return active; }
    [[nodiscard]] bool isHovered() const noexcept { return hovered; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    wireframe::QuorvaneLookAndFeel& lookAndFeel;
    bool active = false;
    bool hovered = false;
};
} // namespace tarvelo::ui
