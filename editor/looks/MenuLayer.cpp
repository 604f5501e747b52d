/*
 * Walks up from the target, itself included, and stops at the first component with the artboard's
 * id.
 */
#include "editor/looks/MenuLayer.h"

namespace tarvelo::ui
{
juce::Component* menuParentFor (const juce::PopupMenu::Options& options)
{
    for (auto* component = options.getTargetComponent(); component != nullptr; component = component->getParentComponent())
    {
        if (component->getComponentID() != kArtboardId)
            continue;
        // findChildWithID looks at direct children only, so the layer must sit immediately under
        // the artboard.
        if (auto* layer = component->findChildWithID (kMenuLayerId))
        {
            layer->toFront (false);
            return layer;
        }
        return component;
    }
    return options.getParentComponent();
}
} // namespace tarvelo::ui
