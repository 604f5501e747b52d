/*
 * Ties the routing page's switches, key strips, key boxes and preset buttons to model parameters
 * and copies the model's values back into them. A user change enters the model between beginEdit
 * and endEdit, and refresh then sets the controls from what the model holds, so an oscillator's
 * strip and its two boxes agree without knowing of each other. Keys are whole notes in the
 * controls and note / 127 in the model. The children keep fixed canvas coordinates; a resize
 * changes just the canvas transform.
 */
#include "editor/routing/RoutingPage.h"

#include "editor/controls/NormalisedValues.h"
#include "editor/looks/DarkColours.h"
#include "editor/navigation/PagePlacement.h"
#include "editor/routing/PianoKeyLayout.h"
#include "editor/routing/RoutingCanvasPainting.h"
#include "editor/routing/RoutingLayout.h"

#include <cmath>

namespace tarvelo::ui
{
namespace
{
constexpr const char* kKeyRangeTooltip
    = "Drag across keys to select this oscillator's inclusive range. C4 = MIDI 60. Pitch shifts do not change the input range.";
constexpr const char* kKeyBoxTooltip = "Inclusive key range. C4 = MIDI 60. Low above high mutes this oscillator.";
// The literals are split after each \x93 because a hex escape swallows the hex digits that follow
// it, and the B of B2 would be read as one.
constexpr const char* kSplitTooltip = "OSC 1: C-1\xe2\x80\x93" "B2; OSC 2: C3\xe2\x80\x93" "B4; OSC 3: C5\xe2\x80\x93" "G9. Adjust each range as needed.";

// Lowest and highest key of oscillators 1..3 under each preset.
constexpr std::array<int, kRoutedOscillators * 2> kSplitKeys { 0, 47, 48, 71, 72, kHighestKey };
constexpr std::array<int, kRoutedOscillators * 2> kAllNotesKeys { 0, kHighestKey, 0, kHighestKey, 0, kHighestKey };

juce::String oscillatorText (int oscillator) { return "Oscillator " + juce::String (oscillator + 1); }

void describe (juce::Component& component, const juce::String& text)
{
    component.setName (text);
    component.setTitle (text);
}

float keyValue (int key) { return (float) key / (float) kHighestKey; }

// Boxes lie in pairs, low before high: the high box of oscillator index 1 is entry 1 * 2 + 1 = 3.
// The preset key tables use the same order.
std::size_t boxIndex (int oscillator, bool high) { return (std::size_t) (oscillator * 2 + (high ? 1 : 0)); }
} // namespace

RoutingPage::RoutingPage (preview::UiModel& uiModel) : model (uiModel)
{
    setComponentID (kRoutingPageId);
    // An opaque component has to cover its whole area, which the fillAll in paint is there to do.
    setOpaque (true);
    canvas.setLookAndFeel (&look);
    canvas.painter = paintRoutingCanvas;
    canvas.setBounds (0, 0, kRoutingCanvasWidth, kRoutingCanvasHeight);
    addAndMakeVisible (canvas);
    for (int oscillator = 0; oscillator < kRoutedOscillators; ++oscillator)
    {
        for (int column = 0; column < kRouteColumns; ++column)
            wireRouteButton (oscillator, column);
        wireKeyRange (oscillator);
        wireKeyBox (oscillator, false);
        wireKeyBox (oscillator, true);
    }
    wirePresetButtons();
    // The controls start with defaults of their own; this gives them the model's values before the
    // page is first shown.
    refresh();
}

RoutingPage::~RoutingPage()
{
    // A drag still open here holds edits on two parameters. Ending it now closes both while the
    // page's members are all alive.
    endGestures();
    // A JUCE component does not own its look, so the canvas lets go of it before the look member
    // is destroyed.
    canvas.setLookAndFeel (nullptr);
}

RoutingPage::RouteButton& RoutingPage::getRouteButton (int oscillator, int column)
{
    // Stored row by row: oscillator index 2, column 3 is entry 2 * 5 + 3 = 13.
    return routes[(std::size_t) (oscillator * kRouteColumns + column)];
}

RoutingPage::KeyRange& RoutingPage::getKeyRange (int oscillator) { return keyRanges[(std::size_t) oscillator]; }

juce::ComboBox& RoutingPage::getKeyBox (int oscillator, bool high) { return keyBoxes[boxIndex (oscillator, high)]; }

void RoutingPage::wireRouteButton (int oscillator, int column)
{
    auto& button = getRouteButton (oscillator, column);
    const auto text = oscillatorText (oscillator) + " to " + kRouteColumnTable[(std::size_t) column].title;
    describe (button, text);
    button.setTooltip (text);
    button.setBounds (routeButtonArea (oscillator, column));
    // The click has flipped the toggle state before onClick runs, so the lambda writes the new
    // state. Capturing the button by reference holds because it lives in the page's fixed array.
    button.onClick = [this, &button, parameter = routeParameter (oscillator, column)] {
        write (parameter, button.getToggleState() ? 1.0f : 0.0f);
        refresh();
    };
    canvas.addAndMakeVisible (button);
}

void RoutingPage::wireKeyRange (int oscillator)
{
    auto& strip = getKeyRange (oscillator);
    strip.setComponentID ("routing.osc" + juce::String (oscillator + 1) + ".keyboard");
    strip.setTooltip (kKeyRangeTooltip);
    strip.setBounds (keyRangeArea (oscillator));
    const auto low = keyParameter (oscillator, false);
    const auto high = keyParameter (oscillator, true);
    // Both edits open on the press, since any later step of the drag writes both ends.
    strip.onGestureStart = [this, low, high] {
        model.beginEdit (low);
        model.beginEdit (high);
    };
    strip.onRangeChanged = [this, low, high] (int lowKey, int highKey) {
        model.setValue (low, keyValue (lowKey));
        model.setValue (high, keyValue (highKey));
        refresh();
    };
    strip.onGestureEnd = [this, low, high] {
        model.endEdit (low);
        model.endEdit (high);
    };
    canvas.addAndMakeVisible (strip);
}

void RoutingPage::wireKeyBox (int oscillator, bool high)
{
    auto& box = getKeyBox (oscillator, high);
    const auto which = high ? "high" : "low";
    describe (box, oscillatorText (oscillator) + (high ? " highest key" : " lowest key"));
    box.setComponentID ("routing.osc" + juce::String (oscillator + 1) + ".key." + which);
    box.setTooltip (kKeyBoxTooltip);
    // JUCE keeps item id 0 for no selection, so ids are shifted by one: key 60 has id 61.
    for (int key = 0; key <= kHighestKey; ++key)
        box.addItem (pianoKeyName (key), key + 1);
    box.setBounds (keyBoxArea (oscillator, high));
    box.onChange = [this, &box, parameter = keyParameter (oscillator, high)] {
        // With nothing selected the id is 0, which would reach the model as key -1.
        if (box.getSelectedId() < 1)
            return;
        // The other end is left alone, so a low key above the high one is stored as chosen.
        write (parameter, keyValue (box.getSelectedId() - 1));
        refresh();
    };
    canvas.addAndMakeVisible (box);
}

void RoutingPage::wirePresetButtons()
{
    allNotes.setComponentID ("routing.all-notes");
    allNotes.setBounds (allNotesArea());
    allNotes.onClick = [this] { applyKeyRangePreset (false); };
    oneNoteSplit.setComponentID ("routing.one-note-split");
    // The tooltip holds UTF-8 dashes, and juce::String expects ASCII from a plain char pointer,
    // hence the explicit pointer type.
    oneNoteSplit.setTooltip (juce::CharPointer_UTF8 (kSplitTooltip));
    oneNoteSplit.setBounds (oneNoteSplitArea());
    oneNoteSplit.onClick = [this] { applyKeyRangePreset (true); };
    canvas.addAndMakeVisible (allNotes);
    canvas.addAndMakeVisible (oneNoteSplit);
}

void RoutingPage::write (std::uint16_t parameter, float value)
{
    model.beginEdit (parameter);
    model.setValue (parameter, value);
    model.endEdit (parameter);
}

// The inverse of keyValue. It rounds because key / 127 * 127 in floats can land just under the
// whole number, where a cast alone would give the key below. A stored 0.5 gives 63.5 and so key
// 64.
int RoutingPage::keyOf (std::uint16_t parameter) const
{
    return (int) std::lround (clampNormalised (model.getValue (parameter)) * (float) kHighestKey);
}

void RoutingPage::refresh()
{
    for (int oscillator = 0; oscillator < kRoutedOscillators; ++oscillator)
    {
        for (int column = 0; column < kRouteColumns; ++column)
            getRouteButton (oscillator, column)
                .setToggleState (model.getValue (routeParameter (oscillator, column)) >= 0.5f, juce::dontSendNotification);
        const auto low = keyOf (keyParameter (oscillator, false));
        const auto high = keyOf (keyParameter (oscillator, true));
        // Without dontSendNotification, onChange would write each value back to the model as if
        // the user had picked it.
        getKeyBox (oscillator, false).setSelectedId (low + 1, juce::dontSendNotification);
        getKeyBox (oscillator, true).setSelectedId (high + 1, juce::dontSendNotification);
        getKeyRange (oscillator).setRange (low, high);
    }
}

void RoutingPage::applyKeyRangePreset (bool split)
{
    const auto& keys = split ? kSplitKeys : kAllNotesKeys;
    // Even positions are low keys and odd ones high keys: i = 3 is the high key of oscillator
    // index 1, 71 in the split preset.
    const auto parameter = [] (std::size_t i) { return keyParameter ((int) i / 2, i % 2 == 1); };
    // Every gesture is open before the first value changes and none closes until the last is set,
    // so the six edits overlap as one action.
    for (std::size_t i = 0; i < keys.size(); ++i)
        model.beginEdit (parameter (i));
    for (std::size_t i = 0; i < keys.size(); ++i)
        model.setValue (parameter (i), keyValue (keys[i]));
    for (std::size_t i = 0; i < keys.size(); ++i)
        model.endEdit (parameter (i));
    refresh();
}

void RoutingPage::endGestures()
{
    for (auto& strip : keyRanges)
        strip.endDrag();
}

void RoutingPage::paint (juce::Graphics& g) { g.fillAll (dark::card); }

void RoutingPage::resized() { canvas.setTransform (routingCanvasTransform (getWidth(), getHeight())); }

void RoutingPage::Canvas::paint (juce::Graphics& g)
{
    // Calling an empty std::function throws, so a canvas without a painter draws nothing.
    if (painter)
        painter (g);
}
} // namespace tarvelo::ui
