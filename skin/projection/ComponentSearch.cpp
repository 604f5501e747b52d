/*
 * Searches and walks component trees, and derives from one component the parameter IDs it edits,
 * its binding record and its visibility below a root. Nothing is cached: each call reads the live
 * tree, so an answer holds only until the tree, a component ID or a knob's sync state changes.
 */
#include "skin/projection/ComponentRouteParts.h"

#include "editor/artboard/PianoKey.h"
#include "editor/controls/BinaryChoiceButton.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/envelope/EnvelopeGraph.h"
#include "parameters/ParameterLookup.h"

namespace tarvelo::skin::r25
{
namespace
{
// The filter-route buttons and the third-filter switch each one pairs with.
constexpr std::array<std::pair<const char*, const char*>, 3> kFilterRoutePairs { {
    { "osc1.filter", "osc1.filterC" },
    { "osc2.filter", "osc2.filterC" },
    { "osc3.filter", "osc3.filterC" },
} };

juce::String activeParameterOf (const ui::ParameterRotary& knob)
{
    const auto active = knob.hasSyncLinkage() && knob.isSyncActive() ? knob.syncedParameterIndex() : knob.parameterIndex();
    return state::parameterIdText (static_cast<int> (active));
}

juce::StringArray envelopeParametersOf (const ui044::EnvelopeGraph& graph)
{
    juce::StringArray ids;
    for (const auto control : graph.getControls())
        ids.add (state::parameterIdText (static_cast<int> (control)));
    return ids;
}
} // namespace

juce::Component* findComponentById (juce::Component& component, juce::StringRef componentId)
{
    // The component itself is tested before its children, depth first, so with duplicate IDs the
    // first in that order wins.
    if (component.getComponentID() == componentId)
        return &component;
    for (auto* child : component.getChildren())
        if (auto* found = findComponentById (*child, componentId))
            return found;
    return nullptr;
}

void visitComponents (juce::Component& component, const std::function<void (juce::Component&)>& visit)
{
    // The visit comes before the child list is read, so it may add children to its own component,
    // but it must not delete that component or change the child list of a parent still being
    // walked.
    visit (component);
    for (auto* child : component.getChildren())
        visitComponents (*child, visit);
}

juce::StringArray parameterIdsFor (juce::Component& component, juce::AudioProcessorValueTreeState& parameters)
{
    if (const auto* knob = dynamic_cast<const ui::ParameterRotary*> (&component))
        return { activeParameterOf (*knob) };
    if (const auto* graph = dynamic_cast<const ui044::EnvelopeGraph*> (&component))
        return envelopeParametersOf (*graph);

    const auto id = component.getComponentID();
    // Knobs and graphs have been answered by type, whatever their ID. A button with the ID
    // osc2.filter yields osc2.filter and osc2.filterC; one outside the table falls through to the
    // plain parameter lookup.
    if (dynamic_cast<const ui044::BinaryChoiceButton*> (&component) != nullptr)
        for (const auto& [route, third] : kFilterRoutePairs)
            if (id == route)
                return { route, third };
    if (parameters.getParameter (id) != nullptr)
        return { id };
    return {};
}

juce::String parentIdOf (const juce::Component& component)
{
    const auto* parent = component.getParentComponent();
    return parent != nullptr ? parent->getComponentID() : juce::String();
}

ComponentRoutes::Binding bindingFor (const juce::Component& component)
{
    const auto* key = dynamic_cast<const ui::PianoKey*> (&component);
    return { component.getComponentID(), parentIdOf (component), component.getBounds(),
             key != nullptr ? static_cast<int> (key->note()) : -1 };
}

bool isShowingBelow (const juce::Component& root, const juce::Component& component)
{
    // The root's own visibility is not tested. For a component outside the root the walk runs on
    // to the top of its tree.
    for (const auto* c = &component; c != nullptr && c != &root; c = c->getParentComponent())
        if (! c->isVisible())
            return false;
    return true;
}
} // namespace tarvelo::skin::r25
