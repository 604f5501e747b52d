#pragma once

#include "pages/r73/MainPageGeometry.h"

#include <juce_graphics/juce_graphics.h>

// How the page reads its control rows: the one-shot POSITION boxes, the selector rows that are
// rebuilt when hidden, the parameters the refresh reads. [message]
namespace tarvelo::ui::r73
{
[[nodiscard]] juce::Rectangle<int> toRectangle (const geometry::Bounds& bounds);
// The oscillator 0..2 of a POSITION value box (first parameter oscN.wavetable.position), else -1.
[[nodiscard]] int positionRowOscillator (const geometry::ControlSpec& spec);
// Selector and POSITION rows rebuild the alternative they hide.
[[nodiscard]] bool rebuildsHiddenAlternative (const geometry::ControlSpec& spec);
// Rows that end with a one-shot selector: the oscillator source rows and the POSITION boxes.
[[nodiscard]] bool hasOneShotSelector (const geometry::ControlSpec& spec);
// The LFO division row, whose knob is enabled only while the shown LFO is synced.
[[nodiscard]] bool isLfoDivisionRow (const geometry::ControlSpec& spec);
[[nodiscard]] std::uint16_t lfoSyncParameter (int lfo);
[[nodiscard]] std::uint16_t macroValueParameter (int macro);
[[nodiscard]] std::uint16_t glideModeParameter();
[[nodiscard]] std::uint16_t polyGlideParameter();
[[nodiscard]] std::uint16_t lfoShapeParameter (int lfo);
[[nodiscard]] std::uint16_t lfoShapeEditableParameter (int lfo);
// A menu button's text: the text, then " ▾".
[[nodiscard]] juce::String withDropMark (const juce::String& text);
} // namespace tarvelo::ui::r73
