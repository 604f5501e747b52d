#pragma once

#include <juce_graphics/juce_graphics.h>

// The 128 MIDI keys as a piano over a strip: 75 equal white keys across its width, the black keys
// (pitch classes 1, 3, 6, 8, 10) on top of them, 0.62 of a white key wide and 0.62 of the strip
// high. Any thread.
namespace tarvelo::ui
{
inline constexpr int kNumPianoKeys = 128;
inline constexpr int kNumWhitePianoKeys = 75;

[[nodiscard]] bool isBlackPianoKey (int note) noexcept;
// The white keys below the note: where a white key's column starts.
[[nodiscard]] int whiteKeysBelow (int note) noexcept;
// The note's rectangle on a strip of the given size.
[[nodiscard]] juce::Rectangle<float> pianoKeyBounds (int note, float width, float height) noexcept;
// The key under a point: x is clamped into the strip, black keys are tested before white ones,
// then the white key under x whatever y is; 0 or 127 when nothing is (a strip without width).
[[nodiscard]] int pianoKeyAt (juce::Point<float> point, float width, float height) noexcept;
// The note's name with sharps and octave, middle C (60) in octave 4: "C-1", "C4", "G9".
[[nodiscard]] juce::String pianoKeyName (int note);
} // namespace tarvelo::ui
