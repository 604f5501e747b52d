/*
 * Sets up a label that starts with the prompt to choose a sample and paints its current text as
 * filled outlines.
 */
#include "pages/oneshot/OneShotSampleName.h"

#include "editor/looks/DarkColours.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"
#include "pages/oneshot/OneShotPanelTexts.h"

namespace tarvelo::ui
{
namespace
{
constexpr float kFontHeight = 9.0f;
} // namespace

OneShotSampleName::OneShotSampleName()
{
    setComponentID (kOneShotSampleNameId);
    setTitle (kSampleNameTitle);
    setFont (makeUiFont (kFontHeight, 0));
    // The prompt is only a placeholder, so label listeners are not told of it.
    setText (kChooseSampleText, juce::dontSendNotification);
    setTooltip (kChooseSampleTooltip);
}

void OneShotSampleName::paint (juce::Graphics& g)
{
    g.setColour (dark::text);
    g.fillPath (makeTextPath (getText(), getFont(), getLocalBounds().toFloat(), juce::Justification::centred));
}
} // namespace tarvelo::ui
