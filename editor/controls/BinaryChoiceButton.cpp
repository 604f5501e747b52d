/*
 * Folds two on/off parameters into one cyclic choice. The cached route is derived from both
 * parameters, and each acting release steps on from it, writes the parameters and derives it
 * again. The third switch outranks the route switch, so the latter may hold either value while
 * "F3" is shown.
 */
#include "editor/controls/BinaryChoiceButton.h"

#include "editor/controls/ControlClicks.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "parameters/ParameterLookup.h"

#include <array>
#include <string_view>

namespace tarvelo::ui044
{
namespace
{
constexpr int kNumRoutes = 3;
constexpr std::array<const char*, kNumRoutes> kRouteLabels { "F1", "F2", "F3" };

preview::Control thirdControlFor (preview::Control routeControl)
{
    const auto id = state::parameterIdText (routeControl);
    const char* third = id == "osc1.filter" ? "osc1.filterC" : id == "osc2.filter" ? "osc2.filterC" : "osc3.filterC";
    return (preview::Control) state::parameterIndexOf (std::string_view (third));
}
} // namespace

BinaryChoiceButton::BinaryChoiceButton (ui::ControlEnvironment& environment, preview::Control route_)
    : RegisteredControl (environment), routeControl (route_), thirdControl (thirdControlFor (route_))
{
    setComponentID (state::parameterIdText (routeControl));
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    refreshFromModel();
}

void BinaryChoiceButton::refreshFromModel()
{
    // The third switch is tested first: with both switches on the result is 2, not 1.
    const int now = env->normalisedValue (thirdControl) > 0.5f ? 2 : env->normalisedValue (routeControl) > 0.5f ? 1 : 0;
    if (now == route)
        return;
    route = now;
    repaint();
}

juce::String BinaryChoiceButton::currentLabel() const
{
    return kRouteLabels[(size_t) route];
}

void BinaryChoiceButton::mouseUp (const juce::MouseEvent& event)
{
    if (! ui::isActingRelease (*this, event))
        return;

    // Steps 0, 1, 2 and back to 0.
    const int next = (route + 1) % kNumRoutes;
    if (next == 2)
    {
        // The route switch is left as it is, since the third switch alone decides this state.
        env->setNormalisedValue (thirdControl, 1.0f);
    }
    else
    {
        // Going from F3 to F1, the route switch is cleared while the third still hides it. The
        // opposite order would pass through the state that means F2.
        env->setNormalisedValue (routeControl, next == 1 ? 1.0f : 0.0f);
        env->setNormalisedValue (thirdControl, 0.0f);
    }
    refreshFromModel();
}

void BinaryChoiceButton::paint (juce::Graphics& g)
{
    if (env->lookAndFeel == nullptr)
        return;
    env->lookAndFeel->drawPanel (g, getLocalBounds().toFloat(), 2.0f, isEnabled());
    env->lookAndFeel->drawControlText (g, currentLabel(), getLocalBounds(), 9.0f, 0.2f, 1.0f, juce::Justification::centred);
}
} // namespace tarvelo::ui044
