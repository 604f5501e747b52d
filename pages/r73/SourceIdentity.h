#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The design identity every r73 page writes onto the components it builds; the skin system reads
// it back to find the live control a piece of artwork stands for. [message]
namespace tarvelo::ui::r73
{
inline const juce::Identifier kSourceIdProperty { "r73.sourceId" };
inline const juce::Identifier kSourceRefProperty { "r73.sourceRef" };
// Set on the pedal parts that move with their module while it is dragged.
inline const juce::Identifier kFollowNativeMovementProperty { "projectedFollowNativeMovement" };
// Set on the parts the skins route input to but never draw.
inline const juce::Identifier kNativeSkinInputOnly { "nativeSkinInputOnly" };

void applySourceIdentity (juce::Component& component, const juce::String& sourceId, const juce::String& sourceRef);
} // namespace tarvelo::ui::r73
