/*
 * Fills itself with one solid colour and turns a plain Escape into a call to its owner.
 */
#include "editor/navigation/EffectsBackdrop.h"

namespace tarvelo::ui
{
EffectsBackdrop::EffectsBackdrop()
{
    setOpaque (true);
    // Without keyboard focus of its own, Escape might never arrive here.
    setWantsKeyboardFocus (true);
}

bool EffectsBackdrop::keyPressed (const juce::KeyPress& key)
{
    const auto plainEscape = key.getKeyCode() == juce::KeyPress::escapeKey && ! key.getModifiers().isAnyModifierKeyDown();
    if (! plainEscape || ! onEscape)
        return false;
    onEscape();
    return true;
}

void EffectsBackdrop::paint (juce::Graphics& g) { g.fillAll (kOverlayBackdrop); }
} // namespace tarvelo::ui
