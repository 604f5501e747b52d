/*
 * Gives controls guarded access to the model, the parameter store and the menu placement, so that
 * they need no null checks of their own for these calls. Reads and writes both pass through the
 * same clamp.
 */
#include "editor/controls/ControlEnvironment.h"

#include "editor/controls/NormalisedValues.h"
#include "parameters/ParameterLookup.h"

namespace tarvelo::ui
{
float ControlEnvironment::normalisedValue (preview::Control ctl) const
{
    return model != nullptr ? clampNormalised (model->getValue (ctl)) : 0.0f;
}

int ControlEnvironment::choiceIndex (preview::Control ctl, int count) const
{
    return choiceIndexFor (normalisedValue (ctl), count);
}

void ControlEnvironment::setNormalisedValue (preview::Control ctl, float value) const
{
    if (model == nullptr)
        return;

    // The begin and end calls must enclose the write, so the model sees one complete edit per
    // call.
    model->beginEdit (ctl);
    model->setValue (ctl, clampNormalised (value));
    model->endEdit (ctl);
}

juce::RangedAudioParameter* ControlEnvironment::findParameter (preview::Control ctl) const
{
    // The range test comes first, so an index past the table is never looked up.
    if (parameters == nullptr || ctl >= state::kNumParameters)
        return nullptr;
    return parameters->getParameter (state::parameterIdText (ctl));
}

juce::AudioParameterChoice* ControlEnvironment::findChoiceParameter (preview::Control ctl) const
{
    // The cast of a null pointer is null, so a missing parameter needs no separate test.
    return dynamic_cast<juce::AudioParameterChoice*> (findParameter (ctl));
}

juce::PopupMenu::Options ControlEnvironment::menuOptionsFor (juce::Component* target,
                                                             const juce::PopupMenu::Options& base) const
{
    auto options = base.withTargetComponent (target);
    if (target == nullptr || ! menuAreaFor)
        return options;

    const auto area = menuAreaFor (*target);
    // Setting the target component also sets the target area to its screen bounds, so this area
    // has to be applied afterwards to win.
    return area.getWidth() > 0 && area.getHeight() > 0 ? options.withTargetScreenArea (area) : options;
}
} // namespace tarvelo::ui
