/*
 * Draws a fixed envelope name whose font and colour follow the editor's light or dark look, looked
 * up at each paint, and whose opacity halves when disabled.
 */
#include "editor/envelope/EnvelopeCaption.h"

#include "editor/controls/ControlClicks.h"
#include "editor/envelope/EnvelopeViews.h"
#include "editor/text/EmbeddedFonts.h"

#include <algorithm>

namespace tarvelo::ui044
{
namespace
{
constexpr std::array<const char*, kNumEnvelopeViews> kViewNames { "AMP", "FILTER ENV 1", "FILTER ENV 2", "ENV1", "FILTER ENV 3", "ENV2" };
} // namespace

juce::String envelopeViewName (int view)
{
    // Out-of-range views take the nearest name: -1 gives "AMP" and 9 gives "ENV2".
    return kViewNames[(size_t) std::clamp (view, 0, kNumEnvelopeViews - 1)];
}

EnvelopeCaption::EnvelopeCaption (int view) : text (envelopeViewName (view))
{
    // Clicks pass through the caption to whatever lies behind it.
    setInterceptsMouseClicks (false, false);
}

void EnvelopeCaption::paint (juce::Graphics& g)
{
    const bool dark = ui::isOnDarkEditor (*this);
    g.setColour (juce::Colour (dark ? 0xffccc8bfu : 0xff666666u).withMultipliedAlpha (isEnabled() ? 1.0f : 0.5f));
    const float height = (float) getHeight() * 0.75f;
    g.setFont (dark ? ui::makeUiFont (height, 0) : ui::makeFont (height, 0));
    g.drawText (text, getLocalBounds(), juce::Justification::centredLeft, true);
}
} // namespace tarvelo::ui044
