#include "editor/artboard/PianoKey.h"

#include <utility>

namespace tarvelo::ui
{
PianoKey::PianoKey (ControlEnvironment& environment, std::uint8_t note, bool isBlackKey, bool isLastKey, KeyCallback callback)
    : env (&environment), keyNote (note), black (isBlackKey), lastKey (isLastKey), onKey (std::move (callback))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

PianoKey::~PianoKey()
{
    if (pressed && onKey)
        onKey (keyNote, false);
}

void PianoKey::setHeldBySound (bool isHeld)
{
    if (std::exchange (held, isHeld) != isHeld)
        repaint();
}

void PianoKey::release()
{
    endPress();
    setHeldBySound (false);
}

void PianoKey::endPress()
{
    if (! std::exchange (pressed, false))
        return;
    if (onKey)
        onKey (keyNote, false);
    repaint();
}

void PianoKey::mouseDown (const juce::MouseEvent&)
{
    if (std::exchange (pressed, true))
        return;
    if (onKey)
        onKey (keyNote, true);
    repaint();
}

void PianoKey::mouseUp (const juce::MouseEvent&) { endPress(); }

void PianoKey::mouseExit (const juce::MouseEvent&) { endPress(); }

void PianoKey::paint (juce::Graphics& g)
{
    fallback.orEnvironment (env->lookAndFeel).drawPianoKey (g, getLocalBounds().toFloat(), black, showsPressed(), lastKey);
}
} // namespace tarvelo::ui
