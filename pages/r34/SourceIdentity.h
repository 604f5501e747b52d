#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The design identity the r34 page writes onto the components it builds. Nothing reads it back; it
// ties each component to its design node. [message]
namespace tarvelo::ui::r34
{
inline const juce::Identifier kSourceIdProperty { "r34.sourceId" };
inline const juce::Identifier kSourceRefProperty { "r34.sourceRef" };

void applySourceIdentity (juce::Component& component, const juce::String& sourceId, const juce::String& sourceRef);
} // namespace tarvelo::ui::r34
