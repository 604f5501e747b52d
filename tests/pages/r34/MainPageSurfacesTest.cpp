/*
 * Exercises the main page's graphs, wheels, meters, menus and buttons through MainPageRig, by
 * calling their handlers directly with made-up mouse events. Surfaces are found by component id or
 * through the source id in the geometry tables. Many of them stay disabled until the owner has set
 * the matching callback and refresh has run, so the tests set callbacks, refresh, and only then
 * act. Values planted in the model likewise show after a refresh. The last test only writes a
 * picture of the page when asked.
 */
#include "editor/controls/EditorTabs.h"
#include "editor/envelope/EnvelopeGraph.h"
#include "editor/lfo/LfoGraph.h"
#include "editor/controls/ParameterRotary.h"
#include "pages/r34/EnvelopeMenu.h"
#include "pages/r34/MainPageRig.h"
#include "pages/r34/MainPageTables.h"
#include "pages/r34/MainPageWidgets.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvelo::ui::r34
{
namespace
{
using test::MainPageRig;
namespace geometry = r35::geometry;

// The ending that menu buttons carry after their text. It is written as UTF-8 bytes, so it has to
// go through fromUTF8 to become a single character.
const juce::String kDrop = juce::String::fromUTF8 (" \xe2\x96\xbe");

// Builds an event at now for a press that began at down. Passing the same point twice gives a
// press or a plain click; different points give a drag, whose distance the target works out from
// the two.
juce::MouseEvent dragEvent (juce::Component& target, juce::Point<float> down, juce::Point<float> now)
{
    return { juce::Desktop::getInstance().getMainMouseSource(), now, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &target, &target, juce::Time::getCurrentTime(), down, juce::Time::getCurrentTime(), 1, false };
}

// Throws when the child is missing or has another type, so the failing test ends with the id in
// its message instead of using a null pointer.
template <typename T>
T& childAs (const MainPageRig& rig, const juce::String& id)
{
    auto* found = dynamic_cast<T*> (rig.child (id));
    if (found == nullptr)
        throw std::runtime_error ("no child " + id.toStdString());
    return *found;
}

juce::TextButton& button (const MainPageRig& rig, const char* ref)
{
    return childAs<juce::TextButton> (rig, "r34.main." + juce::String (ref));
}

// Goes from the readable reference to the source id in the table, and from there to the component.
// It covers kSpecialNodes only and throws if either step finds nothing.
juce::Component& bySource (const MainPageRig& rig, const char* ref)
{
    for (const auto& node : geometry::kSpecialNodes)
        if (juce::String (node.sourceRef) == ref)
            if (auto* c = rig.page->findComponentBySourceId (node.sourceId))
                return *c;
    throw std::runtime_error (std::string ("unregistered ") + ref);
}

struct MenuItem
{
    int id;
    juce::String text;
    bool ticked;
    bool operator== (const MenuItem& o) const { return id == o.id && text == o.text && ticked == o.ticked; }
};

// Reads the items in menu order and, along the way, expects each one to be enabled.
std::vector<MenuItem> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuItem> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        EXPECT_TRUE (item.isEnabled);
        items.push_back ({ item.itemID, item.text, item.isTicked });
    }
    return items;
}

// The parameters of the visible knobs that follow the envelope view, in table order.
std::vector<std::string> shownEnvelopeKnobs (const MainPage& page)
{
    std::vector<std::string> shown;
    for (const auto& node : geometry::kControlNodes)
        if (node.rule == geometry::VariantRule::envelopeView)
            if (auto* rotary = dynamic_cast<ParameterRotary*> (page.findComponentBySourceId (node.sourceId)))
                shown.push_back (std::string (state::kParameterIds[rotary->parameterIndex()]));
    return shown;
}

juce::uint32 pixel (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getARGB(); }

// Unlike a call to paint, this includes the children. The image starts transparent, so pixels that
// nobody painted stay 0.
juce::Image render (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
    return image;
}
} // namespace

TEST (R34MainPageSurfaces, EverySpecialNodeResolvesBySourceId)
{
    MainPageRig rig;
    for (const auto& node : geometry::kSpecialNodes)
    {
        auto* c = rig.page->findComponentBySourceId (node.sourceId);
        ASSERT_NE (c, nullptr) << node.sourceRef;
        EXPECT_EQ (c->getBounds(), juce::Rectangle<int> (node.x, node.y, node.w, node.h)) << node.sourceRef;
        EXPECT_TRUE (c->isVisible()) << node.sourceRef;
    }
    EXPECT_EQ (bySource (rig, "DSP-004").getComponentID(), "output.scope");
    EXPECT_EQ (bySource (rig, "DSP-005").getComponentID(), "envelope.curve");
    EXPECT_EQ (bySource (rig, "DSP-006").getComponentID(), "lfo.curve");
    EXPECT_EQ (bySource (rig, "BU-038").getComponentID(), "r34.lfo.bank");
    EXPECT_EQ (bySource (rig, "MENU-018").getComponentID(), "one.note.mood");
    EXPECT_EQ (bySource (rig, "MENU-019").getComponentID(), "one.note.key");
    EXPECT_EQ (bySource (rig, "MENU-020").getComponentID(), "one.note.export");
    // The same control has to be reachable by its index and by its source id.
    EXPECT_EQ (rig.page->findControl (389), &bySource (rig, "KN-202"));
    for (int osc = 1; osc <= 3; ++osc)
    {
        auto& preview = childAs<juce::Component> (rig, "osc" + juce::String (osc) + ".source.preview");
        EXPECT_EQ (preview.getWidth(), 106);
        EXPECT_EQ (preview.getHeight(), 24);
        bool self = true, children = true;
        preview.getInterceptsMouseClicks (self, children);
        // The preview does not take clicks itself, so they reach whatever lies behind it.
        EXPECT_FALSE (self);
    }
    // set changes only the model; the preview moves to its new place when refresh reads the mode.
    rig.set ("osc1.mode", 1.0f);
    rig.page->refresh();
    EXPECT_EQ (childAs<juce::Component> (rig, "osc1.source.preview").getBounds(), juce::Rectangle<int> (112, 202, 106, 24));
    auto& oneNote = childAs<juce::TextButton> (rig, "one.note.enable");
    EXPECT_EQ (oneNote.getBounds(), juce::Rectangle<int> (1030, 411, 240, 20));
    EXPECT_EQ (oneNote.getButtonText(), juce::String::fromUTF8 ("ONE NOTE \xc2\xb7 OFF"));
    auto& dice = childAs<DiceButton> (rig, "one.note.roll");
    EXPECT_EQ (dice.getBounds(), juce::Rectangle<int> (1278, 411, 102, 20));
    EXPECT_EQ (dice.getButtonText(), "ROLL");
    EXPECT_EQ (dice.getTooltip(), "Roll One Note");
    // The roll button does not come from the node table, so it carries no source id.
    EXPECT_FALSE (dice.getProperties().contains ("r34.sourceId"));
}

TEST (R34MainPageSurfaces, EnvelopeMenusListTheirViewsAndTheHandlerShowsThem)
{
    // Item ids are the view number plus 1, which keeps 0 free for a menu closed without a choice.
    // View 2 therefore ticks item 3, and view 5 ticks item 6 in the other menu.
    EXPECT_EQ (itemsOf (makeEnvelopeMenu (false, 2)),
               (std::vector<MenuItem> { { 2, "FILTER A", false }, { 3, "FILTER B", true }, { 5, "FILTER C", false } }));
    EXPECT_EQ (itemsOf (makeEnvelopeMenu (true, 5)),
               (std::vector<MenuItem> { { 4, "ENV 1", false }, { 6, "ENV 2", true } }));

    MainPageRig rig;
    auto handler = envelopeMenuHandler (*rig.page);
    // A popup menu gives 0 when it is dismissed, so the view must stay as it was.
    handler (0);
    EXPECT_EQ (rig.page->getEnvelopeView(), 0);
    handler (5); // FILTER C
    EXPECT_EQ (rig.page->getEnvelopeView(), 4);
    EXPECT_EQ (dynamic_cast<ui044::EnvelopeGraph&> (bySource (rig, "DSP-005")).getView(), 4);
    // The knobs change along with the graph: filter view 4 brings in the four envelope parameters
    // of the third filter.
    EXPECT_EQ (shownEnvelopeKnobs (*rig.page),
               (std::vector<std::string> { "filter3.env.attack", "filter3.env.decay", "filter3.env.sustain",
                                           "filter3.env.release" }));
    EXPECT_EQ (button (rig, "BU-035").getButtonText(), "FILTER C" + kDrop);
    EXPECT_TRUE (button (rig, "BU-035").getToggleState());
    EXPECT_FALSE (button (rig, "BU-034").getToggleState());
    EXPECT_FALSE (button (rig, "BU-036").getToggleState());
    // A group that is not selected goes on showing a text of its own, here the first modulation
    // envelope.
    EXPECT_EQ (button (rig, "BU-036").getButtonText(), "MOD 1" + kDrop);
    handler (6); // ENV 2
    EXPECT_EQ (rig.page->getEnvelopeView(), 5);
    EXPECT_EQ (button (rig, "BU-036").getButtonText(), "MOD 2" + kDrop);
    EXPECT_TRUE (button (rig, "BU-036").getToggleState());
    // Leaving the filter views puts the general name back on the filter button, while the other
    // button now names the chosen view.
    EXPECT_EQ (button (rig, "BU-035").getButtonText(), "FILTER" + kDrop);
    button (rig, "BU-034").onClick();
    EXPECT_EQ (rig.page->getEnvelopeView(), 0);
    EXPECT_TRUE (button (rig, "BU-034").getToggleState());

    // A menu can close after its page has been destroyed, so the handler must notice that the page
    // is gone and not hold a plain reference to it.
    rig.page.reset();
    handler (3); // the page is gone: nothing happens
}

TEST (R34MainPageSurfaces, LfoBankTabsSwitchOnlyOnAnotherTab)
{
    MainPageRig rig;
    std::vector<int> banks;
    rig.page->onLfoBankChanged = [&banks] (int bank) { banks.push_back (bank); };
    auto& tabs = childAs<ui044::EditorTabs> (rig, "r34.lfo.bank");
    // The three tabs share the width equally, so the centre of tab 1 lies at 1.5 / 3, half the
    // width.
    const auto tabCentre = [&tabs] (int index) {
        return juce::Point<float> ((float) tabs.getWidth() * ((float) index + 0.5f) / 3.0f, (float) tabs.getHeight() / 2.0f);
    };
    // Tab 0 is selected from the start, and clicking it again must not report a change of bank.
    tabs.mouseUp (dragEvent (tabs, tabCentre (0), tabCentre (0)));
    EXPECT_TRUE (banks.empty());
    tabs.mouseUp (dragEvent (tabs, tabCentre (1), tabCentre (1)));
    EXPECT_EQ (banks, std::vector<int> { 1 });
    EXPECT_EQ (rig.page->getLfoBank(), 1);
    EXPECT_EQ (tabs.getSelectedTab(), 1);
    EXPECT_EQ (button (rig, "MENU-015").getButtonText(), "SHAPE" + kDrop); // the model has no choice texts
    // Banks count from 0 and parameter names from 1, so bank 1 reads the lfo2 parameters. An
    // editable shape is shown as CUSTOM instead of a choice text.
    rig.set ("lfo2.shape.editable", 1.0f);
    rig.page->refresh();
    EXPECT_EQ (button (rig, "MENU-015").getButtonText(), "CUSTOM" + kDrop);
}

TEST (R34MainPageSurfaces, CallbacksEnableTheirSurfaces)
{
    MainPageRig rig;
    const std::array<const char*, 5> presetRefs { "BU-039", "BU-040", "BU-041", "BU-042", "BU-043" };
    const std::array<const char*, 5> oneNoteIds { "one.note.enable", "one.note.roll", "one.note.mood", "one.note.key",
                                                  "one.note.export" };
    // No callback is set yet. A surface that would have nobody to report to is disabled, so that
    // it does not look usable.
    for (const auto* ref : presetRefs)
        EXPECT_FALSE (button (rig, ref).isEnabled()) << ref;
    for (const auto* id : oneNoteIds)
        EXPECT_FALSE (rig.child (id)->isEnabled()) << id;
    EXPECT_FALSE (button (rig, "MENU-015").isEnabled());
    EXPECT_FALSE (bySource (rig, "DSP-006").isEnabled());
    EXPECT_FALSE (bySource (rig, "SH-653").isEnabled());
    EXPECT_FALSE (bySource (rig, "SH-654").isEnabled());

    rig.page->setPresetName ("Bass / Deep");
    auto& label = dynamic_cast<juce::Label&> (bySource (rig, "VAL-002"));
    EXPECT_EQ (label.getText(), "Bass / Deep");
    EXPECT_EQ (label.findColour (juce::Label::textColourId).getARGB(), 0xffede9d9u);
    const auto labelPoint = label.getBounds().getCentre();
    // The label lets the mouse through, so the point at its centre belongs to another component.
    // This is checked again after the refresh, because enabling the surfaces must not change it.
    EXPECT_NE (rig.page->getComponentAt (labelPoint), &label);

    std::vector<juce::String> actions;
    rig.page->onPresetAction = [&actions] (const juce::String& a, juce::Component*) { actions.push_back (a); };
    rig.page->onOneNoteAction = [&actions] (const juce::String& a, juce::Component*) { actions.push_back (a); };
    // Setting a callback does not enable anything by itself; refresh looks at which callbacks
    // exist and updates the surfaces.
    rig.page->refresh();
    EXPECT_NE (rig.page->getComponentAt (labelPoint), &label);
    for (const auto* ref : presetRefs)
    {
        ASSERT_TRUE (button (rig, ref).isEnabled()) << ref;
        button (rig, ref).onClick();
    }
    for (const auto* id : oneNoteIds)
    {
        auto& b = childAs<juce::Button> (rig, id);
        ASSERT_TRUE (b.isEnabled()) << id;
        b.onClick();
    }
    // The actions follow the two reference lists above, first the presets and then One Note, so
    // the position in the list ties a button to its action.
    EXPECT_EQ (actions, (std::vector<juce::String> { "browse", "previous", "next", "save", "menu", "enable", "roll",
                                                     "mood", "key", "export" }));
}

TEST (R34MainPageSurfaces, LfoGraphEditsOnlyWhenTheOwnerAgrees)
{
    MainPageRig rig;
    bool agree = false;
    std::vector<int> edited;
    rig.page->onLfoShapeEditRequest = [&agree] { return agree; };
    rig.page->onLfoShapeEdited = [&edited] (int bank, const dsp::mod::EditableShape&) { edited.push_back (bank); };
    // The request callback exists now, so the graph becomes enabled even though the callback still
    // answers false.
    rig.page->refresh();
    auto& graph = dynamic_cast<ui044::LfoGraph&> (bySource (rig, "DSP-006"));
    ASSERT_TRUE (graph.isEnabled());
    EXPECT_TRUE (graph.getWantsKeyboardFocus());
    const auto plot = graph.getPlotArea();
    const juce::Point<float> at (plot.getX() + plot.getWidth() * 0.5f, plot.getCentreY());
    // The owner refuses, so the click must neither report an edit nor leave a new point behind;
    // the point count is still that of a default shape.
    graph.mouseDown (dragEvent (graph, at, at));
    graph.mouseUp (dragEvent (graph, at, at));
    EXPECT_TRUE (edited.empty());
    EXPECT_EQ (graph.getShape().count, dsp::mod::EditableShape().count);
    agree = true;
    // The owner agrees now. The edit is reported with the bank it belongs to, here 0.
    graph.addPointAt (at);
    graph.commitEdit();
    EXPECT_FALSE (edited.empty());
    EXPECT_EQ (edited.front(), 0);
}

TEST (R34MainPageSurfaces, WheelsDragAndThePitchWheelSpringsBack)
{
    MainPageRig rig;
    std::vector<float> pitch, mod;
    rig.page->onPitchWheel = [&pitch] (float v) { pitch.push_back (v); };
    rig.page->onModWheel = [&mod] (float v) { mod.push_back (v); };
    rig.page->refresh();
    auto& pitchWheel = dynamic_cast<Wheel&> (bySource (rig, "SH-653"));
    auto& modWheel = dynamic_cast<Wheel&> (bySource (rig, "SH-654"));
    EXPECT_EQ (pitchWheel.getTooltip(), "Performance MIDI is not connected in this native preview");
    // From down to up is 20 pixels upwards on a wheel 112 high, which is 20 / 112, about 0.18 of
    // the range. The point far lies outside the wheel, to show that a release is handled there
    // too.
    const juce::Point<float> down (14.0f, 60.0f), up (14.0f, 40.0f), far (300.0f, 500.0f);

    modWheel.mouseDown (dragEvent (modWheel, down, down));
    modWheel.mouseDrag (dragEvent (modWheel, down, up));
    EXPECT_FLOAT_EQ (modWheel.getValue(), 20.0f / 112.0f);
    // The modulation wheel keeps its value on release, unlike the pitch wheel below.
    modWheel.mouseUp (dragEvent (modWheel, down, up));
    EXPECT_FLOAT_EQ (modWheel.getValue(), 20.0f / 112.0f);
    EXPECT_FLOAT_EQ (mod.back(), 20.0f / 112.0f);

    pitchWheel.mouseDown (dragEvent (pitchWheel, down, down));
    pitchWheel.mouseDrag (dragEvent (pitchWheel, down, up));
    // The pitch wheel rests in the middle, so the same movement gives 0.5 + 0.18, about 0.68.
    EXPECT_FLOAT_EQ (pitchWheel.getValue(), 0.5f + 20.0f / 112.0f);
    pitchWheel.mouseUp (dragEvent (pitchWheel, down, far));
    // The return to the centre has to be reported as well as shown, or the receiver would stay at
    // the last bend.
    EXPECT_FLOAT_EQ (pitch.back(), 0.5f);

    pitchWheel.mouseDown (dragEvent (pitchWheel, down, down));
    pitchWheel.mouseDrag (dragEvent (pitchWheel, down, up));
    // JUCE acts on setVisible only when the state changes, so the page is shown first to make the
    // hiding count.
    rig.page->setVisible (true);
    rig.page->setVisible (false);
    // Once the page is hidden the release may not arrive, so hiding it has to end the drag, centre
    // the wheel and report the centre.
    EXPECT_FALSE (pitchWheel.isDragging());
    EXPECT_FLOAT_EQ (pitchWheel.getValue(), 0.5f);
    EXPECT_FLOAT_EQ (pitch.back(), 0.5f);
}

TEST (R34MainPageSurfaces, SettersTakeOnlyChangedAndCleanValues)
{
    MainPageRig rig;
    auto& graph = dynamic_cast<ui044::LfoGraph&> (bySource (rig, "DSP-006"));
    dsp::mod::EditableShape shape;
    rig.page->setLfoShape (0, shape);
    rig.page->onLfoShapeEditRequest = [] { return true; };
    rig.page->onLfoShapeEdited = [] (int, const dsp::mod::EditableShape&) {};
    rig.page->refresh();
    graph.addPointAt (graph.getPlotArea().getCentre());
    const auto selected = graph.getSelectedPoint();
    // Adding the point also selected it, and the next step uses that selection as its marker.
    ASSERT_GE (selected, 1);
    const auto edited = graph.getShape();
    // An equal shape must be ignored. Loading it again would drop the selection, which would
    // disturb a user whose own edit comes back from the owner.
    rig.page->setLfoShape (0, edited);
    EXPECT_EQ (graph.getSelectedPoint(), selected);
    rig.page->setLfoShape (1, shape); // another bank
    EXPECT_EQ (graph.getShape(), edited);

    // One value is far out of range and one is not a number. The graph has to hold the sanitized
    // shape, so that neither reaches its drawing code.
    auto wild = shape;
    wild.points[1].y = 7.0f;
    wild.points[2].x = std::numeric_limits<float>::quiet_NaN();
    rig.page->setLfoShape (0, wild);
    EXPECT_EQ (graph.getShape(), dsp::mod::EditableShape::sanitize (wild));

    ui044::LfoPitchReadout readout { 12.0f, -3.0f, 1.0f, "12 st" };
    rig.page->setLfoPitchReadout (readout);
    EXPECT_EQ (graph.getPitchReadout(), readout);

    // NaN becomes 0 and 2 is limited to 1. NaN needs its own handling, since comparisons with it
    // are false and a simple clamp may let it through.
    rig.page->setMeterLevels (std::numeric_limits<float>::quiet_NaN(), 2.0f);
    EXPECT_EQ (dynamic_cast<Meter&> (bySource (rig, "MTR-003")).getLevel(), 0.0f);
    EXPECT_EQ (dynamic_cast<Meter&> (bySource (rig, "MTR-004")).getLevel(), 1.0f);

    auto& envelope = dynamic_cast<ui044::EnvelopeGraph&> (bySource (rig, "DSP-005"));
    // Zero and infinity are ignored and the graph keeps 48000; the finite positive rate further
    // down is taken over.
    rig.page->setSampleRate (0.0);
    rig.page->setSampleRate (std::numeric_limits<double>::infinity());
    EXPECT_EQ (envelope.getSampleRate(), 48000.0);
    rig.page->setSampleRate (44100.0);
    EXPECT_EQ (envelope.getSampleRate(), 44100.0);

    rig.page->setOneNoteStatus (true, "Dark", "E Minor");
    EXPECT_EQ (childAs<juce::TextButton> (rig, "one.note.enable").getButtonText(),
               juce::String::fromUTF8 ("ONE NOTE \xc2\xb7 ON"));
    EXPECT_EQ (childAs<juce::TextButton> (rig, "one.note.mood").getButtonText(), "Dark" + kDrop);
    EXPECT_EQ (childAs<juce::TextButton> (rig, "one.note.key").getButtonText(), "E Minor" + kDrop);
}

TEST (R34MainPageSurfaces, WidgetsPaintAtTheirPixels)
{
    Meter meter;
    meter.setSize (126, 16);
    meter.setLevel (0.5f);
    const auto bar = render (meter);
    EXPECT_EQ (pixel (bar, 3, 8), 0xff9eada2u);
    // At level 0.5 the bar 126 wide is lit up to column 62 and dark from 63, half the width.
    EXPECT_EQ (pixel (bar, 62, 8), 0xff9eada2u);
    EXPECT_EQ (pixel (bar, 63, 8), 0xff23292au);
    EXPECT_EQ (pixel (bar, 100, 8), 0xff23292au);

    Wheel wheel (false);
    wheel.setSize (28, 112);
    // The value grows upwards: 0 puts the thumb at row 107 and 1 at row 3. The thumb is two rows
    // high, so it leaves 3 rows free at either end of the 112.
    for (const auto [value, row] : { std::pair { 0.0f, 107 }, std::pair { 1.0f, 3 } })
    {
        wheel.setPosition (value);
        EXPECT_EQ (Wheel::thumbTop (value, 112), (float) row);
        const auto image = render (wheel);
        EXPECT_EQ (pixel (image, 14, row), 0xffe6e1d3u) << value;
        EXPECT_EQ (pixel (image, 14, row + 1), 0xffe6e1d3u) << value;
        EXPECT_NE (pixel (image, 14, row + 2), 0xffe6e1d3u) << value;
    }

    DiceButton dice;
    dice.setSize (102, 20);
    for (const auto x : { 45, 56 })
        for (const auto y : { 4, 10, 15 })
        {
            const auto image = render (dice);
            // The mask drops the alpha byte, so only red, green and blue are compared.
            EXPECT_EQ (pixel (image, x, y) & 0x00ffffffu, 0xeee9dbu) << x << "," << y;
        }
    // Pressed, highlighted and idle each have their own ground colour. Pixel 51, 7 lies between
    // the two columns tested above, where the ground shows.
    for (const auto [highlighted, down, colour] :
         { std::tuple { false, true, 0xff737e74u }, std::tuple { true, false, 0xff505b52u }, std::tuple { false, false, 0xff323c35u } })
    {
        juce::Image image (juce::Image::ARGB, 102, 20, true);
        juce::Graphics g (image);
        // Called directly so that a state can be chosen without moving a real mouse over the
        // button.
        dice.paintButton (g, highlighted, down);
        EXPECT_EQ (pixel (image, 51, 7), colour);
    }
}
} // namespace tarvelo::ui::r34

namespace tarvelo::ui::r34
{
// Writes the page to QUORVANE_R34_RENDER (a PNG path) when that is set, for looking at it.
TEST (R34MainPageSurfaces, RendersThePageWhenAsked)
{
    const auto target = juce::SystemStats::getEnvironmentVariable ("QUORVANE_R34_RENDER", {});
    if (target.isEmpty())
        GTEST_SKIP() << "QUORVANE_R34_RENDER not set";
    MainPageRig rig;
    // Empty callbacks are enough to enable the buttons after refresh, so the picture shows them as
    // they look in use.
    rig.page->onOneNoteAction = [] (const juce::String&, juce::Component*) {};
    rig.page->onPresetAction = [] (const juce::String&, juce::Component*) {};
    rig.page->setPresetName ("Bass / Deep");
    rig.page->setMeterLevels (0.5f, 0.8f);
    rig.page->setOneNoteStatus (true, "Dark", "E Minor");
    rig.page->refresh();
    const auto image = render (*rig.page);
    juce::File file (target);
    // A FileOutputStream starts at the end of an existing file, so an older picture has to be
    // removed first or the new one would be appended to it.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}
} // namespace tarvelo::ui::r34
