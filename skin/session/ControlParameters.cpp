/*
 * Finds the parameter ids behind a control, asking first whether it is a knob and only then
 * whether its component id names a parameter.
 */
#include "skin/session/ControlParameters.h"

#include "editor/controls/ParameterRotary.h"
#include "parameters/ParameterLookup.h"

namespace tarvelo::skin::native
{
juce::StringArray controlParameterIds (const juce::Component& component, const juce::AudioProcessorValueTreeState& parameters)
{
    if (const auto* rotary = dynamic_cast<const ui::ParameterRotary*> (&component))
    {
        // The switch counts only on a knob that has the linkage; without it the knob's own index
        // is used.
        const auto index = rotary->hasSyncLinkage() && rotary->isSyncSwitchOn() ? rotary->syncedParameterIndex()
                                                                                 : rotary->parameterIndex();
        return { state::parameterIdText (int (index)) };
    }
    if (parameters.getParameter (component.getComponentID()) != nullptr)
        return { component.getComponentID() };
    return {};
}
} // namespace tarvelo::skin::native
