#pragma once

#include "editor/looks/UiPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The pictures the effects session captures of live controls it draws itself, at twice their
// size, and the look the embedded lower section borrows from the main page. [message]
namespace tarvelo::skin::native
{
inline constexpr float kLiveSnapshotScale = 2.0f;

// The main-page ref whose look an embedded effects-page copy takes; any other ref unchanged.
[[nodiscard]] juce::String liveRefFor (const juce::String& ref);

// What an LED's picture depends on: its id, its lit state, its off opacity and its size.
[[nodiscard]] juce::MemoryBlock ledSignature (const juce::String& id, bool lit, double offOpacity, int width, int height);

// Transparent when lit (the baked LED shows through); unlit, an ellipse inset by 1 pixel in black
// at the off opacity. max (1, 2 × width) by max (1, 2 × height).
[[nodiscard]] juce::Image ledSnapshot (bool lit, double offOpacity, int width, int height);

// A segmented selector at 2 × its size: each segment's text tracked and centred in its share of the
// width, in the palette's tab ink at alpha 1 when selected and 0.5 otherwise, and the selected
// segment underlined in the palette's accent. No labels count as one segment.
[[nodiscard]] juce::Image segmentedTabSnapshot (const juce::StringArray& labels, int selected, int width, int height,
                                                const ui::UiPalette& palette);
} // namespace tarvelo::skin::native
