/*
 * Answers three stateless questions for the small controls: whether a release or a key counts as
 * operating them, and whether they sit in a dark editor.
 */
#include "editor/controls/ControlClicks.h"

namespace tarvelo::ui
{
bool isActingRelease (const juce::Component& control, const juce::MouseEvent& release)
{
    // The position is relative to the component that received the event, so it is converted before
    // the bounds test.
    return control.isEnabled() && control.getLocalBounds().contains (control.getLocalPoint (release.eventComponent, release.getPosition()));
}

bool isOnDarkEditor (const juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if ((bool) c->getProperties()[kDarkEditorProperty])
            return true;
    return false;
}

bool isOperatingKey (const juce::KeyPress& key)
{
    return ! key.getModifiers().isAnyModifierKeyDown()
           && (key.getKeyCode() == juce::KeyPress::spaceKey || key.getKeyCode() == juce::KeyPress::returnKey);
}
} // namespace tarvelo::ui
