/*
 * Turns a surface id back into a live component at the moment of the call. resolve picks the
 * stored route, findBound searches the tree for a component its bindings match, and the two apply
 * functions adjust the projection and parameter ids to current parameter values and panel
 * selections. Order matters inside resolve: general values go into the target first and the
 * special cases overwrite them.
 */
#include "skin/projection/ComponentRoutes.h"

#include "editor/artboard/PianoKey.h"
#include "editor/controls/EditorTabs.h"
#include "editor/envelope/EnvelopePanel.h"
#include "editor/lfo/LfoPanel.h"
#include "pages/rack/EffectStrip.h"
#include "skin/projection/ComponentRouteParts.h"
#include "skin/projection/ComponentRouteTables.h"

#include <algorithm>

namespace tarvelo::skin::r25
{
namespace
{
bool matches (const ComponentRoutes::Binding& binding, const ComponentRoutes::Route& route, const juce::Component& c)
{
    // A key is recognised by its note alone, so its id, parent and bounds may change without
    // losing the binding.
    if (binding.midiNote >= 0)
    {
        const auto* key = dynamic_cast<const ui::PianoKey*> (&c);
        return key != nullptr && static_cast<int> (key->note()) == binding.midiNote;
    }
    if (c.getComponentID() != binding.componentId || parentIdOf (c) != binding.parentId)
        return false;
    // Effect strips are reordered and source previews change size, so these two are accepted on id
    // and parent alone; other components must still have the bounds they had when bound.
    return c.getBounds() == binding.bounds || route.kind == kinds::kRackReorder
           || c.getComponentID().endsWith (kSourcePreviewSuffix);
}

// The comparison a state variant names; false for an operator it does not know.
bool compare (const juce::String& op, float value, float threshold, bool& holds)
{
    if (op == ">")
        holds = value > threshold;
    else if (op == ">=")
        holds = value >= threshold;
    else if (op == "<")
        holds = value < threshold;
    else
        return false;
    return true;
}

juce::StringArray lfoShapeParameters (int selectedLfo)
{
    // The panel's index counts from 0 but the ids count from 1: index 0 gives lfo1.shape and
    // lfo1.shape.editable.
    const auto prefix = "lfo" + juce::String (selectedLfo + 1) + ".shape";
    return { prefix, prefix + ".editable" };
}
} // namespace

// A showing match beats a hidden one, which is kept only as a fallback. The walk cannot stop
// early, so among several showing matches of one binding the last visited wins; later bindings are
// tried only while nothing showing is found.
juce::Component* ComponentRoutes::findBound (const Route& route, bool& showing) const
{
    auto& rootComponent = *root;
    juce::Component* found = nullptr;
    for (const auto& binding : route.bindings)
    {
        visitComponents (rootComponent, [&] (juce::Component& c) {
            if (matches (binding, route, c) && (found == nullptr || isShowingBelow (rootComponent, c)))
                found = &c;
        });
        if (found != nullptr && isShowingBelow (rootComponent, *found))
            break;
    }
    showing = found != nullptr && isShowingBelow (rootComponent, *found);
    return found;
}

void ComponentRoutes::applyStateVariants (const Route& route, Target& target) const
{
    const auto* variants = route.projection["stateVariants"].getArray();
    if (variants == nullptr)
        return;
    // There is no break, so when several variants hold, the last one in the array supplies the
    // projection. With value and threshold both 0.5, ">=" applies the variant and ">" does not.
    for (const auto& variant : *variants)
    {
        const auto& when = variant["when"];
        const auto* parameter = parameters.getParameter (when["parameterId"].toString());
        if (parameter == nullptr)
            continue;
        const auto threshold = static_cast<float> (static_cast<double> (when["normalizedValue"]));
        bool holds = false;
        if (compare (when["operator"].toString(), parameter->getValue(), threshold, holds) && holds)
            target.projection = variant["projection"];
    }
}

void ComponentRoutes::applyParameterIdsByRef (const Route& route, Target& target) const
{
    if (std::any_of (kLfoShapeRefs.begin(), kLfoShapeRefs.end(), [&] (const char* ref) { return route.ref == ref; }))
        if (const auto* panel = dynamic_cast<const ui044::LfoPanel*> (findComponentById (*root, kLfoPanelId)))
            target.parameterIds = lfoShapeParameters (panel->getSelectedLfo());

    if (route.ref == kEnvelopeSourceRef)
        if (const auto* panel = dynamic_cast<const ui044::EnvelopePanel*> (findComponentById (*root, kEnvelopePanelId)))
        {
            // A negative index becomes a huge unsigned number and fails the range check, which
            // leaves the ids already set. Index 1 yields two ids; 0 and 2 yield one.
            const auto filter = static_cast<std::size_t> (panel->getFilterIndex());
            if (filter < kEnvelopeSourceParameters.size())
                target.parameterIds = juce::StringArray (kEnvelopeSourceParameters[filter].data(),
                                                         kEnvelopeSourceParameters[filter][1] != nullptr ? 2 : 1);
        }
}

ComponentRoutes::Target ComponentRoutes::resolve (juce::StringRef sourceId) const
{
    Target target;
    if (root == nullptr)
        return target;
    const auto route = std::find_if (routes.begin(), routes.end(), [&] (const Route& r) { return r.id == sourceId; });
    // The prefix test also covers kRenderNativeMismatch, whose route may hold bindings yet must
    // give an empty target.
    if (route == routes.end() || route->kind.startsWith (kinds::kUnresolved))
        return target;

    bool showing = false;
    auto* component = findBound (*route, showing);
    if (component == nullptr)
        return target;

    target.component = component;
    target.area = component->getLocalBounds();
    target.parameterIds = parameterIdsFor (*component, parameters);
    target.showing = showing;
    target.enabled = component->isEnabled();
    target.painted = route->painted;
    target.owner = route->owner;
    target.projection = route->projection;
    if (currentSchema)
        applyStateVariants (*route, target);
    applyParameterIdsByRef (*route, target);

    if (const auto* tabs = dynamic_cast<const ui044::EditorTabs*> (component); tabs != nullptr && route->cellIndex >= 0)
        target.area = tabs->tabRectangle (route->cellIndex);
    if (const auto* strip = dynamic_cast<const ui::EffectStrip*> (component); strip != nullptr && route->kind == kinds::kRackReorder)
        target.area = strip->getDragHandleBounds();
    if (route->painted)
        target.area = route->paintArea;
    return target;
}
} // namespace tarvelo::skin::r25
