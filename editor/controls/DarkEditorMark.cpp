/*
 * Walks from the component up through its parents and stops at the first one marked dark.
 */
#include "editor/controls/DarkEditorMark.h"

namespace tarvelo::ui
{
bool isInDarkEditor (const juce::Component& component)
{
    for (const auto* c = &component; c != nullptr; c = c->getParentComponent())
        if ((bool) c->getProperties().getWithDefault ("quorvane.dark.editor", false))
            return true;
    return false;
}
} // namespace tarvelo::ui
