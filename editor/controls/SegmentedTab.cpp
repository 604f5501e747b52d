/*
 * Shows one parameter as a row of segments and writes the choice under a released click. The
 * selected index is a copy of the model's state: a click writes to the model and then reads back
 * through refreshFromModel, which repaints only on a change.
 */
#include "editor/controls/SegmentedTab.h"

#include "editor/controls/ControlClicks.h"
#include "parameters/ParameterLookup.h"
#include "processor/ParameterLayout.h"

namespace tarvelo::ui
{
namespace
{
juce::StringArray segmentLabels (const ControlEnvironment& environment, preview::Control control,
                                 const juce::StringArray& given)
{
    if (! given.isEmpty())
        return given;
    if (const auto* choices = state::choiceListOf (environment.findParameter (control)))
        return *choices;
    return { "OFF", "ON" };
}
} // namespace

SegmentedTab::SegmentedTab (ControlEnvironment& environment, preview::Control controlToShow, const juce::StringArray& given)
    : RegisteredControl (environment), control (controlToShow), labels (segmentLabels (environment, controlToShow, given))
{
    setComponentID (state::parameterIdText (control));
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    refreshFromModel();
}

void SegmentedTab::refreshFromModel()
{
    // The number of labels sets how many steps the normalised value is divided into.
    const int now = env->choiceIndex (control, labels.size());
    if (now == selected)
        return;
    selected = now;
    repaint();
}

void SegmentedTab::mouseUp (const juce::MouseEvent& event)
{
    const int count = labels.size();
    // At least two segments are needed, because the value below is divided by count - 1.
    if (count < 2 || ! isActingRelease (*this, event))
        return;

    const int segmentWidth = getWidth() / count;
    // Whole-pixel segments can leave a remainder: 100 pixels for 3 labels gives 33 each, so x = 99
    // yields 3 and is limited to 2. A row narrower than its count has width 0 and picks the first
    // segment.
    const int index = segmentWidth > 0 ? juce::jlimit (0, count - 1, getLocalPoint (event.eventComponent, event.getPosition()).x / segmentWidth) : 0;
    // Spreads the choices evenly over 0..1: three labels write 0, 0.5 and 1.
    env->setNormalisedValue (control, (float) index / (float) (count - 1));
    refreshFromModel();
}

void SegmentedTab::paint (juce::Graphics& g)
{
    fallback.orEnvironment (env->lookAndFeel).drawSegmentedSelector (g, getLocalBounds().toFloat(), labels, selected, isEnabled());
}
} // namespace tarvelo::ui
