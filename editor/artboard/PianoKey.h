#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "editor/looks/FallbackLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

// One key of an on-screen keyboard. It shows pressed while the pointer presses it or a sounding
// note holds it. Each press by the pointer reports exactly one key-down and one key-up, the
// key-up on release, on exit or, at the latest, when the key is destroyed. [message]
namespace tarvelo::ui
{
class PianoKey : public juce::Component
{
public:
    using KeyCallback = std::function<void (std::uint8_t note, bool down)>;

    PianoKey (ControlEnvironment& environment, std::uint8_t note, bool black, bool lastKey, KeyCallback onKey);
    ~PianoKey() override;

    [[nodiscard]] std::uint8_t note() const noexcept { return keyNote; }
    [[nodiscard]] bool isBlack() const noexcept { return black; }
    // The last key of its keyboard draws its right edge.
    [[nodiscard]] bool isLastKey() const noexcept { return lastKey; }
    [[nodiscard]] bool isPressedByPointer() const noexcept { return pressed; }
    [[nodiscard]] bool isHeldBySound() const noexcept { return held; }
    [[nodiscard]] bool showsPressed() const noexcept { return pressed || held; }

    // Repaints when the sounding state changes.
    void setHeldBySound (bool isHeld);
    // Ends a pointer press (reporting its key-up) and forgets the sounding state.
    void release();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;

private:
    void endPress();

    FallbackLook fallback;
    ControlEnvironment* const env;
    const std::uint8_t keyNote;
    const bool black;
    const bool lastKey;
    KeyCallback onKey;
    bool pressed = false;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoKey)
};
} // namespace tarvelo::ui
