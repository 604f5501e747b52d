/*
 * Walks the component tree below a page and records each descendant that has a source id, parents
 * before their children. The walk passes down the page, for converting rectangles, and the
 * visibility gathered so far.
 */
#include "tools/skinkit/PageMeasurer.h"

#include "editor/artboard/PianoKey.h"
#include "editor/controls/ParameterRotary.h"
#include "pages/r73/SourceIdentity.h"
#include "skin/session/ControlParameters.h"

namespace tarvelo::skin::kit
{
namespace
{
MeasuredControl::Kind kindOf (const juce::Component& component)
{
    // Tested before juce::Slider so that a rotary which is also a slider counts as a rotary.
    if (dynamic_cast<const ui::ParameterRotary*> (&component) != nullptr)
        return MeasuredControl::Kind::rotary;
    if (dynamic_cast<const juce::Slider*> (&component) != nullptr)
        return MeasuredControl::Kind::slider;
    if (dynamic_cast<const juce::Button*> (&component) != nullptr)
        return MeasuredControl::Kind::button;
    if (dynamic_cast<const ui::PianoKey*> (&component) != nullptr)
        return MeasuredControl::Kind::key;
    return MeasuredControl::Kind::other;
}

bool takesClicks (const juce::Component& component)
{
    bool self = false, children = false;
    component.getInterceptsMouseClicks (self, children);
    // Only the component's own flag counts; one that lets clicks through to its children alone
    // gives false.
    return self;
}

void measureChildren (const juce::Component& page, const juce::Component& parent, bool parentVisible,
                      const juce::AudioProcessorValueTreeState& parameters, PageMeasurement& out)
{
    for (const auto* child : parent.getChildren())
    {
        const auto& properties = child->getProperties();
        // isVisible tells only the component's own state, so the ancestors' result is combined
        // with it. Hidden components are still recorded, marked as not visible.
        const auto visible = parentVisible && child->isVisible();
        if (properties.contains (ui::r73::kSourceIdProperty))
            out.push_back ({ properties[ui::r73::kSourceIdProperty].toString(), properties[ui::r73::kSourceRefProperty].toString(),
                             page.getLocalArea (child, child->getLocalBounds()), native::controlParameterIds (*child, parameters),
                             kindOf (*child), takesClicks (*child), visible });
        // Runs for components without a source id too, since a plain container may hold ones that
        // have it.
        measureChildren (page, *child, visible, parameters, out);
    }
}
} // namespace

PageMeasurement measureSourceComponents (const juce::Component& page, const juce::AudioProcessorValueTreeState& parameters)
{
    PageMeasurement result;
    // Starting with true leaves the page's own visibility out of the result.
    measureChildren (page, page, true, parameters, result);
    return result;
}

PageMeasurement measurePage (const ui::r73::MainPage& page, const juce::AudioProcessorValueTreeState& parameters)
{
    return measureSourceComponents (page, parameters);
}
} // namespace tarvelo::skin::kit
