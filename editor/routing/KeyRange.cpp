/*
 * Draws the keyboard strip of the routing page and turns a drag over it into an inclusive key
 * range. A press fixes the anchor key, and each move selects the span between the anchor and the
 * key under the pointer. The gesture callbacks bracket these changes, with dragging as the flag
 * that pairs each start with one end. Painting and hit testing take their geometry from the same
 * piano layout, so the key drawn is the key picked.
 */
#include "editor/routing/PianoKeyLayout.h"
#include "editor/routing/RoutingPage.h"
#include "editor/text/EmbeddedFonts.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
struct KeyColours
{
    juce::Colour white, black;
};

const KeyColours kInRange { juce::Colour (0xffcf9895), juce::Colour (0xff8e4f50) };
const KeyColours kOutOfRange { juce::Colour (0xffb9b7ae), juce::Colour (0xff232323) };
const juce::Colour kKeyOutline { 0xff393735 };
const juce::Colour kLabel { 0xff262322 };
constexpr float kOutlineWidth = 0.7f;
constexpr float kLabelHeight = 6.5f;
constexpr float kLabelWidth = 24.0f, kLabelBoxHeight = 13.0f;
constexpr int kOctave = 12;

void callIfSet (const std::function<void()>& callback)
{
    if (callback)
        callback();
}
} // namespace

// A strip destroyed in mid-drag still reports the end of its gesture, so whatever onGestureEnd
// refers to must still exist at this point.
RoutingPage::KeyRange::~KeyRange() { endDrag(); }

void RoutingPage::KeyRange::setRange (int lowKey, int highKey)
{
    low = lowKey;
    high = highKey;
    repaint();
}

int RoutingPage::KeyRange::keyAt (juce::Point<float> position) const noexcept
{
    return pianoKeyAt (position, (float) getWidth(), (float) getHeight());
}

void RoutingPage::KeyRange::endDrag()
{
    if (! dragging)
        return;
    // Cleared before the callback, so a nested call to endDrag returns at once and the end is
    // reported once.
    dragging = false;
    callIfSet (onGestureEnd);
}

void RoutingPage::KeyRange::select (int key)
{
    // The anchor stays put and the range may flip around it: from anchor 60, dragging to 48 gives
    // 48..60, and on to 72 gives 60..72.
    low = std::min (key, anchor);
    high = std::max (key, anchor);
    // low and high are stored first, so a callback that calls setRange has the last word on what
    // is painted.
    if (onRangeChanged)
        onRangeChanged (low, high);
    repaint();
}

void RoutingPage::KeyRange::mouseDown (const juce::MouseEvent& event)
{
    dragging = true;
    anchor = keyAt (event.position);
    callIfSet (onGestureStart);
    // The start callback may have led to the drag being ended; no range may then be sent after the
    // gesture's end.
    if (dragging)
        select (keyAt (event.position));
}

void RoutingPage::KeyRange::mouseDrag (const juce::MouseEvent& event)
{
    if (dragging)
        select (keyAt (event.position));
}

void RoutingPage::KeyRange::mouseUp (const juce::MouseEvent&) { endDrag(); }

void RoutingPage::KeyRange::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    // White keys go first because the black ones overlap their columns and must lie on top.
    for (const auto black : { false, true })
        for (int note = 0; note < kNumPianoKeys; ++note)
        {
            if (isBlackPianoKey (note) != black)
                continue;
            const auto key = pianoKeyBounds (note, width, height);
            const auto& colours = note >= low && note <= high ? kInRange : kOutOfRange;
            g.setColour (black ? colours.black : colours.white);
            g.fillRect (key);
            g.setColour (kKeyOutline);
            g.drawRect (key, kOutlineWidth);
        }

    g.setColour (kLabel);
    g.setFont (makeFont (kLabelHeight, 0));
    const auto whiteWidth = width / (float) kNumWhitePianoKeys;
    // Every twelfth note from 0 is a C. On a strip 690 wide a white key is 9.2 wide, so the label
    // of note 60, with 35 white keys below it, starts at 322 and runs on over the neighbouring
    // keys.
    for (int note = 0; note < kNumPianoKeys; note += kOctave)
        g.drawText (pianoKeyName (note),
                    juce::Rectangle<float> ((float) whiteKeysBelow (note) * whiteWidth, height - kLabelBoxHeight, kLabelWidth, kLabelBoxHeight),
                    juce::Justification::centredLeft, false);
}
} // namespace tarvelo::ui
