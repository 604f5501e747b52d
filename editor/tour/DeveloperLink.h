#pragma once

#include <juce_core/juce_core.h>

// The web page of the instrument's DSP developer that the About panel credits: its address and
// the text the link shows, both settings of the build (QUORVANE_DEVELOPER_LINK_URL and
// QUORVANE_DEVELOPER_LINK_TEXT), empty unless the build sets them. [any]
namespace tarvelo::ui
{
struct DeveloperLink
{
    juce::String address;
    juce::String text;

    // The credit line and the link are shown only when both are set.
    [[nodiscard]] bool isShown() const { return address.isNotEmpty() && text.isNotEmpty(); }
};

DeveloperLink builtDeveloperLink();
} // namespace tarvelo::ui
