#pragma once

#include "content/integrity/ContentCancellation.h"
#include "skin/package/KeyboardArt.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// The 32 context frames of keyboard art: their objects put in slot order, then decoded by four
// parallel tasks. [a loading worker thread]
namespace tarvelo::skin::native
{
using KeyboardFrameSlots = std::array<juce::var, KeyboardArt::kContextFrames>;

// The manifest's "frames" in slot order (slot = "mask"), each checked for its mask and path rules.
KeyboardFrameSlots readKeyboardFrameSlots (const juce::var& frames, const state::CancelCheck& cancel);

// Decodes every slot's PNG inside the package folder at exactly width × height, fully opaque, into
// frames. The cancel check is called under the tasks' one mutex. The first error in task start
// order is thrown once all tasks have ended.
void decodeKeyboardFrames (const juce::File& packageFolder, const KeyboardFrameSlots& slots, int width, int height,
                           const state::CancelCheck& cancel, std::array<juce::Image, KeyboardArt::kContextFrames>& frames);
} // namespace tarvelo::skin::native
