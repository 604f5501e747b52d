#pragma once

#include "pages/r73/MainPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The arpeggiator rate control: a menu button while tempo-synced; with a free rate a vertical
// drag sets the rate in Hz (120 px an octave, 600 px with Shift) and a still click opens the menu.
// [message]
namespace tarvelo::ui::r73
{
class ArpRateButton : public juce::TextButton
{
public:
    static constexpr float kPixelsPerOctave = 120.0f;
    static constexpr float kFinePixelsPerOctave = 600.0f;
    static constexpr int kDeadZone = 1;

    explicit ArpRateButton (MainPage::Impl& page);

    [[nodiscard]] bool isArmed() const noexcept { return armed; }
    // Drops an armed drag; the page closes the rate gesture.
    void disarm() noexcept { armed = false; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void enablementChanged() override;

private:
    [[nodiscard]] bool dragAllowed() const;
    void stopDrag();

    MainPage::Impl& page;
    float dragStartRate = 0.0f;
    bool armed = false;
    bool moved = false;
};
} // namespace tarvelo::ui::r73
