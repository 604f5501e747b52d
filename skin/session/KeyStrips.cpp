/*
 * Gathers the held notes into one flag array by walking the component tree, then picks for each
 * strip the keyboard picture whose index is the bit mask of that strip's held notes.
 */
#include "skin/session/KeyStrips.h"

#include "editor/artboard/PianoKey.h"

namespace tarvelo::skin::native
{
void collectHeldKeys (const juce::Component& component, HeldKeys& held)
{
    for (const auto* child : component.getChildren())
    {
        if (const auto* key = dynamic_cast<const ui::PianoKey*> (child); key != nullptr && key->note() < 128 && key->showsPressed())
            held[(std::size_t) key->note()] = true;
        collectHeldKeys (*child, held);
    }
}

juce::Rectangle<int> keyStripArea (const KeyboardArt& art, const KeyboardArt::Strip& strip)
{
    return { art.x + strip.x, art.y, strip.width, art.height };
}

int keyStripMask (const KeyboardArt& art, const KeyboardArt::Strip& strip, const HeldKeys& held)
{
    constexpr int context = KeyboardArt::kContextNotes;
    int mask = 0;
    // Adding the context before the second remainder keeps the shift from going negative for notes
    // below the first: with a first note of 60 and five context notes, note 58 gives -2, then 3,
    // so bit 3 is set.
    for (const auto note : strip.notes)
        if (note >= 0 && note < 128 && held[(std::size_t) note])
            mask |= 1 << (((note - art.firstNote) % context + context) % context);
    return mask;
}

void paintKeyStrips (juce::Graphics& g, const KeyboardArt& art, const HeldKeys& held)
{
    for (const auto& strip : art.strips)
    {
        const auto area = keyStripArea (art, strip);
        if (g.clipRegionIntersects (area))
            g.drawImage (art.frames[std::size_t (keyStripMask (art, strip, held))], area.getX(), area.getY(), area.getWidth(),
                         area.getHeight(), strip.x, 0, strip.width, art.height);
    }
}
} // namespace tarvelo::skin::native
