/*
 * Caches the parameter's on/off state and paints from that cache. Mouse and key input write
 * through the environment and then re-read the model, so the drawing follows what the model holds
 * rather than what was requested. The pressed flag is separate and affects only the LED style.
 */
#include "editor/controls/ActiveSwitch.h"

#include "editor/controls/ControlClicks.h"
#include "parameters/ParameterLookup.h"

namespace tarvelo::ui
{
ActiveSwitch::ActiveSwitch (ControlEnvironment& environment, preview::Control controlToShow, bool led)
    : RegisteredControl (environment), control (controlToShow), ledStyle (led)
{
    setComponentID (state::parameterIdText (control));
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (true);
    refreshFromModel();
}

void ActiveSwitch::refreshFromModel()
{
    const bool nowOn = env->normalisedValue (control) >= 0.5f;
    if (nowOn == on)
        return;
    on = nowOn;
    repaint();
}

void ActiveSwitch::toggle()
{
    // Writes an end value rather than mirroring the current one: a parameter at 0.7 is on, so
    // toggling writes 0.
    env->setNormalisedValue (control, on ? 0.0f : 1.0f);
    refreshFromModel();
}

void ActiveSwitch::mouseDown (const juce::MouseEvent&)
{
    pressed = isEnabled();
    repaint();
}

void ActiveSwitch::mouseUp (const juce::MouseEvent& event)
{
    // Cleared before the release is judged, so one that does not toggle still ends the pressed
    // look.
    pressed = false;
    repaint();
    if (isActingRelease (*this, event))
        toggle();
}

void ActiveSwitch::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;
    // A control without a parameter has no default to write, so the double-click then does
    // nothing.
    if (const auto* parameter = env->findParameter (control))
    {
        env->setNormalisedValue (control, parameter->getDefaultValue());
        refreshFromModel();
    }
}

bool ActiveSwitch::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled() || ! isOperatingKey (key))
        return false;
    toggle();
    return true;
}

void ActiveSwitch::paint (juce::Graphics& g)
{
    auto& look = fallback.orEnvironment (env->lookAndFeel);
    const auto bounds = getLocalBounds().toFloat();
    if (ledStyle)
        look.drawLedButton (g, bounds, on, isEnabled(), pressed);
    else
        look.drawToggleSwitch (g, bounds, on, isEnabled());
}
} // namespace tarvelo::ui
