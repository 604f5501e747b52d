/*
 * Looks controls up on each call and stores none of them, so every answer reflects the page at
 * that moment. Without a page, targets are empty, values come from the parameters and the held
 * keys are left alone. Key states read from the page are passed on to the surface.
 */
#include "skin/session/ControlParameters.h"
#include "skin/session/KeyStrips.h"
#include "skin/session/NativeSkinSession.h"
#include "skin/session/PopupPlacement.h"


// The services the session gives its surface and interaction: the live control behind a source
// id, control values, held keys and popup placement. [message]
namespace tarvelo::skin::native
{
namespace
{
juce::Component* findControl (const ui::r73::MainPage& page, const juce::String& sourceId, const juce::String& ref)
{
    // The id wins; the ref search is a fallback for when the id finds nothing.
    if (auto* byId = page.findComponentBySourceId (sourceId))
        return byId;
    return page.findVisibleComponentByRef (ref);
}

bool takesClicks (const juce::Component& component)
{
    bool self = false, children = false;
    // The call fills both flags but the children's is ignored: a container that just passes clicks
    // to its children counts as not taking them.
    component.getInterceptsMouseClicks (self, children);
    return self;
}
} // namespace

r25::ComponentRoutes::Target NativeSkinSession::resolveTarget (juce::StringRef sourceId, juce::StringRef ref) const
{
    if (page == nullptr)
        return {};
    auto* component = findControl (*page, sourceId, ref);
    if (component == nullptr)
        return {};

    r25::ComponentRoutes::Target target;
    target.component = component;
    target.area = component->getLocalBounds();
    target.parameterIds = controlParameterIds (*component, parameters);
    target.owner = kTargetOwner;
    // Its own flag, not its ancestors': a visible control inside a hidden panel still takes input.
    target.showing = component->isVisible();
    target.enabled = component->isEnabled();
    target.painted = ! takesClicks (*component);
    return target;
}

float NativeSkinSession::controlValue (juce::StringRef id, const juce::StringArray& parameterIds) const
{
    // A slider's position, with any skew applied, wins over the parameters: 5 on an unskewed 0 to
    // 10 slider gives 0.5. Otherwise the first parameter id that resolves is used.
    if (page != nullptr)
        if (auto* slider = dynamic_cast<juce::Slider*> (page->findComponentBySourceId (juce::String (id))))
            return float (slider->valueToProportionOfLength (slider->getValue()));
    for (const auto& parameterId : parameterIds)
        if (const auto* parameter = parameters.getParameter (parameterId))
            return parameter->getValue();
    return 0.0f;
}

void NativeSkinSession::refreshKeyStates()
{
    const auto shown = surface.package();
    if (page == nullptr || shown == nullptr || shown->keyboard == nullptr)
        return;
    // Starts with no key held, so a key released since the last call drops out.
    HeldKeys held {};
    collectHeldKeys (*page, held);
    surface.setKeyStates (held);
}

void NativeSkinSession::placePopupNearArea (juce::Component& component, juce::Rectangle<float> area)
{
    if (interaction != nullptr)
        placePopupNearInteractionArea (*interaction, component, area);
}
} // namespace tarvelo::skin::native
