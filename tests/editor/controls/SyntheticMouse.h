#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarvelo::ui::test
{
// Drives a component's mouse handlers with events in JUCE's own order; starts no real drag.
class SyntheticMouse
{
public:
    explicit SyntheticMouse (juce::Component& target) : component (target) {}

    void press (juce::ModifierKeys keys = {}, juce::Point<float> at = { 20.0f, 20.0f })
    {
        mods = keys.withFlags (keys.isRightButtonDown() ? 0 : juce::ModifierKeys::leftButtonModifier);
        downAt = at;
        downTime = juce::Time::getCurrentTime();
        component.mouseDown (event (at, false, clicks));
    }

    // Moves by dy (down positive) from the press.
    void dragBy (float dy) { component.mouseDrag (event (downAt.translated (0.0f, dy), true, clicks)); }

    // The same with other keys held than at the press.
    void dragBy (float dy, juce::ModifierKeys held)
    {
        mods = held.withFlags (juce::ModifierKeys::leftButtonModifier);
        dragBy (dy);
    }

    // Moves to a position, with the keys held at the press.
    void dragTo (juce::Point<float> at) { component.mouseDrag (event (at, true, clicks)); }

    void release() { component.mouseUp (event (downAt, false, clicks)); }

    // The pointer leaves the component, with the button as it is.
    void exit() { component.mouseExit (event (downAt, false, clicks)); }

    // Releases at a position, with the keys held at the press.
    void releaseAt (juce::Point<float> at) { component.mouseUp (event (at, true, clicks)); }

    // down, up, down, up, then mouseDoubleClick, as JUCE 7 delivers a double-click.
    void doubleClick (juce::ModifierKeys keys = {}, juce::Point<float> at = { 20.0f, 20.0f })
    {
        clicks = 1;
        press (keys, at);
        release();
        clicks = 2;
        press (keys, at);
        release();
        component.mouseDoubleClick (event (downAt, false, clicks));
        clicks = 1;
    }

private:
    juce::MouseEvent event (juce::Point<float> at, bool dragged, int numberOfClicks) const
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &component, &component, juce::Time::getCurrentTime(), downAt, downTime, numberOfClicks,
                                 dragged);
    }

    juce::Component& component;
    juce::ModifierKeys mods;
    juce::Point<float> downAt;
    juce::Time downTime;
    int clicks = 1;
};
} // namespace tarvelo::ui::test
