#pragma once

#include "skin/package/KeyboardArt.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The held keys of a page and the keyboard art's strips drawn for them, shared by the main and
// the effects skin sessions. [message]
namespace tarvelo::skin::native
{
using HeldKeys = std::array<bool, 128>;

// Marks every note below 128 whose PianoKey among the component's descendants shows pressed.
void collectHeldKeys (const juce::Component& component, HeldKeys& held);

// The canvas area of a strip: (art x + strip x, art y, strip width, art height).
[[nodiscard]] juce::Rectangle<int> keyStripArea (const KeyboardArt& art, const KeyboardArt::Strip& strip);

// Bit ((note − first note) mod 5) for each of the strip's notes that is held.
[[nodiscard]] int keyStripMask (const KeyboardArt& art, const KeyboardArt::Strip& strip, const HeldKeys& held);

// Each strip whose area meets the clip, from the frame of its held mask.
void paintKeyStrips (juce::Graphics& g, const KeyboardArt& art, const HeldKeys& held);
} // namespace tarvelo::skin::native
