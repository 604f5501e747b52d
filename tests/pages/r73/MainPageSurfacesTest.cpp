/*
 * Exercises the widgets on the main page: that they resolve by id and by ref, which callbacks a
 * click reaches, when they are enabled, and how the page's setters show up in them. A test builds
 * a MainPageRig, installs callbacks and calls refresh so that the controls take up the new state,
 * then acts through a synthetic mouse or a setter. Reports collects what came out as short
 * strings, and the rest is read from the widgets themselves. Lookups by ref find visible widgets,
 * while lookups by source id also reach hidden ones.
 */
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/SyntheticMouse.h"
#include "editor/envelope/EnvelopeGraph.h"
#include "editor/lfo/LfoGraph.h"
#include "editor/looks/UiPalette.h"
#include "editor/preview/OscillatorPreview.h"
#include "pages/oneshot/OneShotSelector.h"
#include "pages/r73/MainPageRig.h"
#include "pages/r73/MainPageTables.h"
#include "pages/r73/MainPageWidgets.h"
#include "pages/r73/SourceIdentity.h"
#include "support/ImageSnapshots.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvelo::ui::r73
{
namespace
{
using test::MainPageRig;
using ui::test::Operation;
using ui::test::SyntheticMouse;

constexpr const char* kAttackId = "r34-6e6e03a5e1ae80d7e86e4fa8";

// Every action a callback reported, as "callback:word".
struct Reports
{
    std::vector<std::string> words;

    // The callbacks hold a pointer to this object, so it has to live as long as the page may call
    // them. The refresh at the end is needed because the controls stay disabled until the page
    // looks at its callbacks again.
    void attach (MainPage& page)
    {
        page.onOneNoteAction = [this] (const juce::String& action, juce::Component*) { add ("one-note", action); };
        page.onArtworkAction = [this] (const juce::String& code) { add ("artwork", code); };
        page.onPresetAction = [this] (const juce::String& action, juce::Component*) { add ("preset", action); };
        page.onEnvelopeViewChanged = [this] (int view) { add ("view", juce::String (view)); };
        page.onLfoShapeMenu = [this] (int bank, juce::Component*) { add ("shape-menu", juce::String (bank)); };
        // Two decimals keep the strings stable for comparison: a centred wheel reads "pitch:0.50".
        page.onPitchWheel = [this] (float value) { add ("pitch", juce::String (value, 2)); };
        page.onModWheel = [this] (float value) { add ("mod", juce::String (value, 2)); };
        page.canEditLfoShape = [] { return true; };
        page.onLfoShapeEdited = [this] (int bank, const dsp::mod::EditableShape&) { add ("shape", juce::String (bank)); };
        page.refresh();
    }

    void add (const char* callback, const juce::String& word) { words.push_back (std::string (callback) + ":" + word.toStdString()); }

    // Hands over the collected words and leaves the list empty, so a check sees just what was
    // reported since the previous one.
    std::vector<std::string> take() { return std::exchange (words, {}); }
};

// Throws when the widget is absent, hidden or of another type. ASSERT macros cannot be used in a
// function that returns a value, and an exception still fails the test before a null reference is
// used.
template <typename Widget = juce::Component>
Widget& byRef (MainPageRig& rig, const char* ref)
{
    auto* found = dynamic_cast<Widget*> (rig.visibleByRef (ref));
    if (found == nullptr)
        throw std::runtime_error (std::string ("no widget for ") + ref);
    return *found;
}

// Unlike byRef this also finds a widget that is hidden at the moment, such as a glide bank button
// in linked mode.
template <typename Widget = juce::Component>
Widget& byId (MainPageRig& rig, const char* id)
{
    auto* found = dynamic_cast<Widget*> (rig.byId (id));
    if (found == nullptr)
        throw std::runtime_error (std::string ("no widget for ") + id);
    return *found;
}

// Presses and releases at the same local point. That matters for widgets split into zones, where
// the position decides the action.
void clickAt (juce::Component& component, juce::Point<float> at)
{
    SyntheticMouse mouse (component);
    mouse.press ({}, at);
    mouse.releaseAt (at);
}

void click (juce::Component& component) { clickAt (component, component.getLocalBounds().getCentre().toFloat()); }

std::vector<std::string> one (const char* report) { return { report }; }

juce::Image paintedWidget (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

// Restores the built-in palette when a test has replaced it.
struct PaletteRestorer
{
    // Done in a destructor so that a failed ASSERT or an exception, which leaves the test early,
    // cannot pass the changed palette on to the next test.
    ~PaletteRestorer() { applyUiPalette (UiPalette {}); }
};
} // namespace

TEST (R73MainPageSurfaces, EveryNodeAndFixedWidgetResolves)
{
    MainPageRig rig;
    // The two tables differ in length, so they are walked as plain pointers, and the count is
    // chosen by comparing the pointer with the start of the button table.
    for (const auto* nodes : { geometry::kButtonNodes.data(), geometry::kSpecialNodes.data() })
    {
        const auto count = nodes == geometry::kButtonNodes.data() ? geometry::kButtonNodes.size() : geometry::kSpecialNodes.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            const auto& node = nodes[i];
            auto* component = rig.byId (node.sourceId);
            ASSERT_NE (component, nullptr) << node.sourceRef;
            // Finding the node by id and by ref must lead to the same component, and that
            // component must be visible in the page's initial state.
            EXPECT_EQ (rig.visibleByRef (node.sourceRef), component) << node.sourceRef;
            EXPECT_EQ (component->getProperties()[kSourceRefProperty].toString(), node.sourceRef);
            EXPECT_EQ (component->getBounds(), juce::Rectangle<int> (node.bounds.x, node.bounds.y, node.bounds.width,
                                                                     node.bounds.height))
                << node.sourceRef;
        }
    }
    // These widgets are looked up by fixed source ids. The glide bank buttons are hidden while
    // glide is linked, which is why the lookup goes by id and not by ref.
    struct Fixed { const char* sourceId; const char* componentId; };
    for (const auto& f : { Fixed { "r73-one-note-header", "one.note.enable" }, Fixed { "r73-glide-bank-1", "r73.glide.bank.1" },
                           Fixed { "r73-glide-bank-2", "r73.glide.bank.2" }, Fixed { "r73-glide-bank-3", "r73.glide.bank.3" },
                           Fixed { "r74-lfo-destination", "lfo1.dest" } })
    {
        auto* component = rig.byId (f.sourceId);
        ASSERT_NE (component, nullptr) << f.sourceId;
        EXPECT_EQ (component->getComponentID(), f.componentId);
    }
    EXPECT_EQ (rig.byId ("r34-d8af4bdfa93096f68e3b15d6")->getComponentID(), "r73.main.BU-040");
    EXPECT_EQ (rig.byId ("r41-b8e9ae13851f10b2d2d46c24")->getComponentID(), "one.note.roll");
    EXPECT_EQ (rig.byId ("r34-3b99332650d2728fc06a6e3f")->getComponentID(), "one.note.mood");
    EXPECT_EQ (rig.byId ("r34-f6dc1867e55856dd98a7b2e3")->getComponentID(), "one.note.export");
    EXPECT_EQ (rig.byId ("r34-2fa5a1f77f491a9c084f5f2a")->getComponentID(), "osc1.source.preview");
    EXPECT_EQ (byRef<juce::Label> (rig, "VAL-002").getText(), "INIT / INIT");
    EXPECT_EQ (byRef<juce::Button> (rig, "BU-032").getTooltip(), "Voice glide settings");
    EXPECT_EQ (byRef<juce::Button> (rig, "BU-029").getTooltip(), "Oscillator glide settings");
}

TEST (R73MainPageSurfaces, ClicksReachTheirCallbacks)
{
    struct Case
    {
        const char* ref;
        juce::Point<float> at; // page-free local position; negative x counts from the right edge
        std::vector<std::string> expected;
    };
    // The rows share one page, so their order counts. MENU-015 expects bank 0 and has to come
    // before BU-165, which switches to bank 1. An empty list means that the click must not report
    // anything.
    const std::vector<Case> cases {
        { "BU-034", { 10, 10 }, {} }, // AMP at view 0
        { "MENU-018", { 10, 10 }, one ("one-note:previous-mood") },
        { "MENU-018", { -10, 10 }, one ("one-note:next-mood") },
        { "MENU-018", { 95, 10 }, one ("one-note:mood") },
        { "MENU-020", { 40, 10 }, one ("one-note:export") },
        { "BU-300", { 20, 20 }, one ("one-note:roll") },
        { "BU-436", { 20, 10 }, {} }, // no edit without setOneNoteEditAvailable
        { "BU-037", { 10, 10 }, one ("artwork:ART-006") },
        { "BU-433", { 10, 10 }, one ("artwork:ART-007") },
        { "BU-304", { 10, 10 }, one ("artwork:ART-003") },
        { "BU-305", { 10, 10 }, one ("artwork:ART-005") },
        { "BU-306", { 10, 10 }, one ("artwork:ART-008") },
        { "BU-029", { 10, 10 }, {} }, // the glide menus do not reach onArtworkAction
        { "BU-032", { 10, 10 }, {} },
        { "BU-040", { 10, 10 }, one ("preset:previous") },
        { "BU-041", { 10, 10 }, one ("preset:next") },
        { "BU-042", { 10, 10 }, one ("preset:save") },
        { "BU-043", { 10, 10 }, one ("preset:menu") },
        { "VAL-002", { 100, 10 }, one ("preset:browse") },
        { "MENU-015", { 100, 10 }, one ("shape-menu:0") },
        { "BU-165", { 10, 10 }, {} }, // reported through onLfoBankChanged, unset here
    };
    MainPageRig rig;
    Reports reports;
    reports.attach (*rig.page);
    for (const auto& c : cases)
    {
        auto& widget = byRef (rig, c.ref);
        // A negative x is moved by the widget's width, so -10 in a widget 190 wide becomes 180,
        // close to the right edge.
        const auto at = c.at.x < 0 ? c.at.translated ((float) widget.getWidth(), 0.0f) : c.at;
        clickAt (widget, at);
        EXPECT_EQ (reports.take(), c.expected) << c.ref << " at " << at.x;
        // A click on the mood button must not leave a step behind. Widgets without the property
        // read as 0 through the default.
        EXPECT_EQ ((int) widget.getProperties().getWithDefault ("mood.step", 0), 0) << c.ref;
    }
    // The click on BU-165 had no callback to report to, yet it still has to change the bank.
    EXPECT_EQ (rig.page->getLfoBank(), 1);

    auto& header = byId<juce::Button> (rig, "r73-one-note-header");
    click (header);
    EXPECT_EQ (reports.take(), one ("one-note:enable"));

    // The edit button needs both the callback, attached above, and this flag. It takes effect
    // without a refresh.
    rig.page->setOneNoteEditAvailable (true);
    click (byRef (rig, "BU-436"));
    EXPECT_EQ (reports.take(), one ("one-note:edit"));
}

TEST (R73MainPageSurfaces, AmpAtViewZeroLeavesAnOpenGestureAlone)
{
    MainPageRig rig;
    Reports reports;
    reports.attach (*rig.page);
    auto& attack = byId<ParameterRotary> (rig, kAttackId);
    SyntheticMouse knob (attack);
    // The knob is pressed and dragged but not released, so its gesture stays open through the
    // clicks that follow.
    knob.press();
    knob.dragBy (-20.0f);
    ASSERT_TRUE (attack.isGestureOpen());
    // Choosing the view already shown changes nothing, so it must not close the gesture or report
    // a view.
    click (byRef (rig, "BU-034"));
    EXPECT_TRUE (attack.isGestureOpen());
    EXPECT_TRUE (reports.take().empty());

    click (byRef (rig, "BU-034")); // still view 0
    // A real change of view ends the open gesture and reports once. The click on AMP afterwards is
    // then a change too, back to view 0.
    rig.page->setEnvelopeView (3);
    EXPECT_FALSE (attack.isGestureOpen());
    EXPECT_EQ (reports.take(), one ("view:3"));
    click (byRef (rig, "BU-034"));
    EXPECT_EQ (reports.take(), one ("view:0"));
}

TEST (R73MainPageSurfaces, TheMoodZoneIsTheRelease)
{
    MainPageRig rig;
    Reports reports;
    reports.attach (*rig.page);
    auto& mood = byRef (rig, "MENU-018");
    SyntheticMouse mouse (mood);
    // The press lands in the zone for the previous mood and the release in the middle. The release
    // decides, so the mood action is reported and not a step back.
    mouse.press ({}, { 10.0f, 10.0f });
    mouse.releaseAt ({ 100.0f, 10.0f });
    EXPECT_EQ (reports.take(), one ("one-note:mood"));
}

TEST (R73MainPageSurfaces, EmptyCallbacksDisableTheirControls)
{
    MainPageRig rig;
    const char* presetButtons[] { "BU-040", "BU-041", "BU-042", "BU-043" };
    const char* oneNote[] { "BU-300", "MENU-018", "MENU-020" };
    // A control with nothing to call is disabled, so the user cannot click it without effect. The
    // page starts with no callbacks set.
    for (const auto* ref : presetButtons)
        EXPECT_FALSE (byRef (rig, ref).isEnabled()) << ref;
    for (const auto* ref : oneNote)
        EXPECT_FALSE (byRef (rig, ref).isEnabled()) << ref;
    EXPECT_FALSE (rig.byId ("r73-one-note-header")->isEnabled());
    EXPECT_FALSE (byRef (rig, "DSP-006").isEnabled());
    EXPECT_FALSE (byRef (rig, "MENU-015").isEnabled());
    EXPECT_FALSE (byRef (rig, "SH-653").isEnabled());
    EXPECT_FALSE (byRef (rig, "SH-654").isEnabled());
    EXPECT_FALSE (byRef (rig, "BU-436").isEnabled());

    // The preset name is the exception: it stays enabled without a callback, and a click on it
    // must then simply do nothing.
    auto& label = byRef (rig, "VAL-002");
    EXPECT_TRUE (label.isEnabled());
    clickAt (label, { 100.0f, 10.0f }); // nothing to call

    // Assigning a callback does not enable anything by itself. The controls follow at the next
    // refresh, which is why one comes after each group of assignments.
    rig.page->onOneNoteAction = [] (const juce::String&, juce::Component*) {};
    rig.page->onPresetAction = [] (const juce::String&, juce::Component*) {};
    rig.page->onPitchWheel = [] (float) {};
    rig.page->canEditLfoShape = [] { return true; };
    rig.page->refresh();
    for (const auto* ref : presetButtons)
        EXPECT_TRUE (byRef (rig, ref).isEnabled()) << ref;
    for (const auto* ref : oneNote)
        EXPECT_TRUE (byRef (rig, ref).isEnabled()) << ref;
    EXPECT_TRUE (rig.byId ("r73-one-note-header")->isEnabled());
    EXPECT_FALSE (byRef (rig, "DSP-006").isEnabled()) << "needs onLfoShapeEdited too";
    // The two wheels are enabled separately. Only the pitch callback is set, so the mod wheel
    // stays disabled.
    EXPECT_TRUE (byRef (rig, "SH-653").isEnabled());
    EXPECT_FALSE (byRef (rig, "SH-654").isEnabled());
    EXPECT_FALSE (byRef (rig, "BU-436").isEnabled()) << "needs setOneNoteEditAvailable too";
    rig.page->setOneNoteEditAvailable (true);
    EXPECT_TRUE (byRef (rig, "BU-436").isEnabled());
    // The edit flag is still set here, but without the callback the button has to be disabled
    // again.
    rig.page->onOneNoteAction = nullptr;
    rig.page->refresh();
    EXPECT_FALSE (byRef (rig, "BU-436").isEnabled());

    rig.page->onLfoShapeEdited = [] (int, const dsp::mod::EditableShape&) {};
    rig.page->refresh();
    EXPECT_TRUE (byRef (rig, "DSP-006").isEnabled());
}

TEST (R73MainPageSurfaces, LfoGraphEditsAskTheOwnerAndReportTheBank)
{
    MainPageRig rig;
    bool allowed = false;
    std::vector<int> banks;
    rig.page->canEditLfoShape = [&] { return allowed; };
    rig.page->onLfoShapeEdited = [&] (int bank, const dsp::mod::EditableShape&) { banks.push_back (bank); };
    rig.page->setLfoBank (2);
    auto& graph = byRef<ui044::LfoGraph> (rig, "DSP-006");
    // The graph's canEdit asks the owner's callback on each call and does not keep an answer: it
    // turns true as soon as allowed does, with no refresh between. A disabled page refuses even
    // when the owner allows the edit.
    ASSERT_TRUE (graph.canEdit);
    EXPECT_FALSE (graph.canEdit());
    allowed = true;
    EXPECT_TRUE (graph.canEdit());
    rig.page->setEnabled (false);
    EXPECT_FALSE (graph.canEdit());
    rig.page->setEnabled (true);
    // The shape change carries the bank selected on the page, here 2, counted from 0.
    graph.onShapeChanged (graph.getShape());
    EXPECT_EQ (banks, std::vector<int> { 2 });
}

TEST (R73MainPageSurfaces, TabAndShapeTexts)
{
    MainPageRig rig;
    const juce::String mark = juce::String::fromUTF8 (" ▾");
    // Indexed by view. Views 1, 2 and 4 are the filter envelopes; the other three leave the tab
    // with its plain name.
    const char* filterTexts[] { "FILTER", "FILTER ENV 1", "FILTER ENV 2", "FILTER", "FILTER ENV 3", "FILTER" };
    auto& amp = byRef<juce::Button> (rig, "BU-034");
    auto& filter = byRef<juce::Button> (rig, "BU-035");
    auto& mod = byRef<juce::Button> (rig, "BU-036");
    // The page starts at view 0, so 0 comes last. That way each step is a real change and the
    // return to AMP is covered as well.
    for (const int view : { 1, 2, 3, 4, 5, 0 })
    {
        rig.page->setEnvelopeView (view);
        EXPECT_EQ (filter.getButtonText(), filterTexts[view] + mark) << view;
        // The mod tab names the second envelope at view 5 alone and falls back to MOD 1 for all
        // other views, including those that belong to another tab.
        EXPECT_EQ (mod.getButtonText(), juce::String (view == 5 ? "MOD 2" : "MOD 1") + mark) << view;
        EXPECT_EQ (amp.getToggleState(), view == 0) << view;
        EXPECT_EQ (filter.getToggleState(), view == 1 || view == 2 || view == 4) << view;
        EXPECT_EQ (mod.getToggleState(), view == 3 || view == 5) << view;
        EXPECT_EQ (byRef<ui044::EnvelopeGraph> (rig, "DSP-005").getView(), view);
    }

    auto& shape = byRef<juce::Button> (rig, "MENU-015");
    EXPECT_EQ (shape.getButtonText(), "SHAPE" + mark);
    // Bank 1 is the second LFO, so its editable flag is lfo2.shape.editable. With the flag on, the
    // button reads CUSTOM in place of SHAPE.
    rig.page->setLfoBank (1);
    rig.set ("lfo2.shape.editable", 1.0f);
    rig.page->refresh();
    EXPECT_EQ (shape.getButtonText(), "CUSTOM" + mark);

    // Entries 22 to 24 of the table are the LFO bank buttons in bank order, and only the selected
    // one may be toggled.
    for (int bank = 0; bank < 3; ++bank)
        EXPECT_EQ (byRef<juce::Button> (rig, geometry::kSpecialNodes[22 + (std::size_t) bank].sourceRef).getToggleState(),
                   bank == 1);
}

TEST (R73MainPageSurfaces, GlideBankButtonsFollowTheGlideMode)
{
    MainPageRig rig;
    auto& second = byId<juce::Button> (rig, "r73-glide-bank-2");
    // The mode counts as per oscillator from 0.5 upwards: 0.49 keeps the buttons hidden and 0.5
    // shows them.
    rig.set ("voice.glide.mode", 0.49f);
    rig.page->refresh();
    EXPECT_FALSE (second.isVisible());
    rig.set ("voice.glide.mode", 0.5f);
    rig.page->refresh();
    EXPECT_TRUE (second.isVisible());
    EXPECT_FALSE (second.getToggleState());
    click (second);
    EXPECT_TRUE (second.getToggleState());
    EXPECT_FALSE (byId<juce::Button> (rig, "r73-glide-bank-1").getToggleState());
    // The glide control keeps its source id while its component id follows the bank, so choosing
    // the second bank makes it osc2.glide.
    EXPECT_EQ (rig.byId ("r34-ee935e54ec3cf356bb61d7d7")->getComponentID(), "osc2.glide");
}

TEST (R73MainPageSurfaces, MeterLevelsLightCeiledSegments)
{
    struct Case { float level; int lit; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    MainPageRig rig;
    auto& left = byRef<Meter> (rig, "MTR-003");
    auto& right = byRef<Meter> (rig, "MTR-004");
    // The meter has 16 segments and lights the level times 16, rounded up and held between 0 and
    // 16. So 0.01 gives 0.16 and lights 1, exactly 1/16 lights 1, slightly more lights 2, and 1.5
    // stops at 16. NaN and negative levels light none.
    for (const auto& c : { Case { 0.01f, 1 }, Case { 1.5f, 16 }, Case { nan, 0 }, Case { 1.0f / 16.0f, 1 },
                           Case { 1.0f / 16.0f + 0.0001f, 2 }, Case { -0.5f, 0 }, Case { 1.0f, 16 } })
    {
        rig.page->setMeterLevels (c.level, 1.5f);
        EXPECT_EQ ((int) left.getProperties()["r73.meter.lit"], c.lit) << c.level;
        EXPECT_EQ ((int) right.getProperties()["r73.meter.lit"], 16);
    }
}

TEST (R73MainPageSurfaces, LfoShapesForTheShownBankOnly)
{
    MainPageRig rig;
    auto& graph = byRef<ui044::LfoGraph> (rig, "DSP-006");
    dsp::mod::EditableShape shape;
    shape.points[1].y = 0.5f;
    // The graph shows bank 0, so a shape sent for bank 1 must not appear in it.
    rig.page->setLfoShape (1, shape);
    EXPECT_NE (graph.getShape().points[1].y, 0.5f);

    rig.page->setLfoShape (0, shape);
    EXPECT_EQ (graph.getShape().points[1].y, 0.5f);
    // Allows the edit on the graph directly, since the page has no shape callbacks here and adding
    // a point requires permission.
    graph.canEdit = [] { return true; };
    const auto handle = graph.getPlotArea().getCentre(); // select a point by adding one
    graph.addPointAt (handle);
    const auto selected = graph.getSelectedPoint();
    ASSERT_GE (selected, 0);
    const auto edited = graph.getShape();
    // Sending back the shape that is already shown must count as no change. Taking it as new could
    // lose the user's selected point.
    rig.page->setLfoShape (0, edited);
    EXPECT_EQ (graph.getSelectedPoint(), selected) << "the same shape keeps the selection";

    // NaN is not equal to itself, so comparing the raw values would see a new shape each time. The
    // selection is read after the first call, and the second call with the same input must leave
    // it alone.
    auto withNan = edited;
    withNan.points[(std::size_t) edited.count].x = std::numeric_limits<float>::quiet_NaN(); // past the count
    withNan.baselineValue = std::numeric_limits<float>::quiet_NaN();
    rig.page->setLfoShape (0, withNan);
    const auto settled = graph.getSelectedPoint();
    rig.page->setLfoShape (0, withNan);
    EXPECT_EQ (graph.getSelectedPoint(), settled) << "a sanitised NaN shape repeats as equal";
}

TEST (R73MainPageSurfaces, PitchReadoutsCompareWithinEpsilon)
{
    const auto epsilon = std::numeric_limits<float>::epsilon();
    struct Case { const char* name; ui044::LfoPitchReadout next; bool taken; };
    const ui044::LfoPitchReadout base { 1.0f, -1.0f, 0.5f, "C3" };
    // A difference of up to one epsilon counts as equal and the old readout stays; two epsilons
    // are taken as a change. Floats from 1 to 2 are one epsilon apart, so 1 + epsilon is the
    // nearest value above 1. The text is compared exactly.
    const std::vector<Case> cases {
        { "scale + 1 epsilon", { 1.0f + epsilon, -1.0f, 0.5f, "C3" }, false },
        { "scale + 2 epsilons", { 1.0f + 2.0f * epsilon, -1.0f, 0.5f, "C3" }, true },
        { "offset - 1 epsilon", { 1.0f, -1.0f - epsilon, 0.5f, "C3" }, false },
        { "other text", { 1.0f, -1.0f, 0.5f, "D3" }, true },
        { "NaN step", { 1.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), "C3" }, true },
    };
    for (const auto& c : cases)
    {
        MainPageRig rig;
        auto& graph = byRef<ui044::LfoGraph> (rig, "DSP-006");
        // The base readout goes in first so that the second call has something to be compared
        // with.
        rig.page->setLfoPitchReadout (base);
        rig.page->setLfoPitchReadout (c.next);
        EXPECT_EQ (graph.getPitchReadout().text == c.next.text && graph.getPitchReadout().scale == c.next.scale
                       && graph.getPitchReadout().offset == c.next.offset,
                   c.taken)
            << c.name;
    }
}

TEST (R73MainPageSurfaces, StatusAndSimpleSetters)
{
    MainPageRig rig;
    rig.page->setOneNoteStatus (true, "BRIGHT", "C MINOR");
    auto& header = byId<juce::Button> (rig, "r73-one-note-header");
    EXPECT_EQ (header.getButtonText(), "ONE NOTE ENGINE - C MINOR");
    EXPECT_TRUE (header.getToggleState());
    EXPECT_EQ (byRef<juce::Button> (rig, "MENU-018").getButtonText(), juce::String::fromUTF8 ("MOOD — BRIGHT ▾"));
    rig.page->setPresetName ("BASS / DEEP");
    EXPECT_EQ (byRef<juce::Label> (rig, "VAL-002").getText(), "BASS / DEEP");

    auto& envelope = byRef<ui044::EnvelopeGraph> (rig, "DSP-005");
    rig.page->setSampleRate (96000.0);
    // Zero, negative, NaN and infinite rates are ignored, so the graph keeps the last usable rate
    // of 96000.
    for (const double rate : { 0.0, -1.0, std::nan (""), std::numeric_limits<double>::infinity() })
    {
        rig.page->setSampleRate (rate);
        EXPECT_EQ (envelope.getSampleRate(), 96000.0) << rate;
    }
    EXPECT_FALSE (rig.page->isLfoShapeBeingDragged());
}

TEST (R73MainPageSurfaces, PreviewsSitOnTheirDesignBoundsAndOpenTheOneShotPanel)
{
    MainPageRig rig;
    // The index counts from 0, so this switches on the second oscillator and leaves the first as
    // it was.
    rig.model.switchOn (1);
    rig.page->refresh();
    for (std::size_t n = 0; n < 3; ++n)
    {
        // Entries 19 to 21 are the three previews. Their position comes from the table, while the
        // size is fixed at 114 by 32.
        const auto& node = geometry::kSpecialNodes[19 + n];
        EXPECT_EQ (byRef (rig, node.sourceRef).getBounds(), juce::Rectangle<int> (node.bounds.x, node.bounds.y, 114, 32));
    }
    auto& off = byRef<ui044::OscillatorPreview> (rig, "DSP-037");
    auto& on = byRef<ui044::OscillatorPreview> (rig, "DSP-038");
    ASSERT_TRUE (off.onLoadRequest);
    // Calls the load request directly, past the preview's own mouse handling. For the first
    // oscillator it must still not open a panel.
    off.onLoadRequest (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                                         0.0f, &off, &off, {}, {}, {}, 1, false));
    EXPECT_EQ (dynamic_cast<OneShotSelector&> (*rig.page->findChildWithID ("osc1.oneshot.file")).getPanel(), nullptr);

    click (on);
    auto* selector = dynamic_cast<OneShotSelector*> (rig.page->findChildWithID ("osc2.oneshot.file"));
    ASSERT_NE (selector, nullptr);
    EXPECT_NE (selector->getPanel(), nullptr);
    // The panel is closed before the rig goes out of scope.
    selector->closePanel();
}

TEST (R73MainPageSurfaces, ButtonsTakeThePaletteWhenMade)
{
    // Declared before the pages, so it is destroyed after them and restores the palette last.
    PaletteRestorer restore;
    auto palette = uiPalette();
    palette.buttonFill = juce::Colour (0xff102030);
    palette.buttonOnFill = juce::Colour (0xff405060);
    palette.ink = juce::Colour (0xff708090);
    applyUiPalette (palette);
    MainPageRig rig;
    // The built-in palette is back before the colours are read. The buttons must still show the
    // test colours, because they copied them when the page was made; the page built afterwards
    // shows the built-in fill.
    applyUiPalette (UiPalette {});
    for (const auto* ref : { "BU-040", "BU-304", "BU-164", "BU-034" })
    {
        auto& button = byRef<juce::TextButton> (rig, ref);
        EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff102030)) << ref;
        EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff405060)) << ref;
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff708090)) << ref;
    }
    MainPageRig fresh;
    EXPECT_EQ (byRef<juce::TextButton> (fresh, "BU-040").findColour (juce::TextButton::buttonColourId), juce::Colour (0xff242b2b));
}

// The page with its surfaces in a playing state, saved for review when a snapshot folder is given.
TEST (R73MainPageSurfaces, APlayingPagePaintsItsSurfaces)
{
    MainPageRig rig;
    Reports reports;
    reports.attach (*rig.page);
    rig.page->setMeterLevels (0.6f, 0.45f);
    rig.page->setWheelPositions (0.8f, 0.3f);
    rig.page->setOneNoteStatus (true, "DARK", "A MINOR");
    rig.page->setPresetName ("BASS / DEEP");
    rig.page->setOneNoteEditAvailable (true);
    rig.set ("voice.glide.mode", 1.0f);
    rig.page->setEnvelopeView (2);
    dsp::ScopeFrame frame;
    frame.count = frame.left.size();
    for (std::size_t i = 0; i < frame.count; ++i)
    {
        frame.left[i] = 0.6f * std::sin ((float) i * 0.05f);
        frame.right[i] = 0.6f * std::cos ((float) i * 0.03f);
    }
    rig.page->setOutputScopeSnapshot (frame);
    auto& dice = byRef<DiceButton> (rig, "BU-300");
    double now = 0.0;
    // A clock under the test's control makes the roll repeatable: it starts at 0 and is drawn as
    // it stands at 90, however long the test takes.
    dice.clock = [&] { return now; };
    dice.startRoll();
    now = 90.0;
    dice.timerCallback();
    rig.page->refresh();
    const auto image = rig.page->createComponentSnapshot (rig.page->getLocalBounds());
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_SNAPSHOT_DIR", "r73-main-page-surfaces.png");

    // The left meter is at 0.6, and 0.6 times 16 is 9.6, so 10 of its 16 segments are lit. A point
    // near its left end is therefore in the lit colour and one near the right end in the unlit
    // colour.
    const auto meter = byRef (rig, "MTR-003").getBounds();
    EXPECT_EQ (image.getPixelAt (meter.getX() + 4, meter.getCentreY()), juce::Colour (0xffff6255));
    EXPECT_EQ (image.getPixelAt (meter.getRight() - 4, meter.getCentreY()), juce::Colour (0xff4b2421));
    // Moves the clock far ahead for a last timer call. It also replaces the clock that refers to
    // the local variable now, which is destroyed before the page.
    dice.clock = [] { return 1.0e9; };
    dice.timerCallback();
}

TEST (R73MainPageSurfaces, TheDiceReportsARollAlreadyUnderWay)
{
    MainPageRig rig;
    auto& dice = byRef<DiceButton> (rig, "BU-300");
    bool rollingWhenReported = false;
    // The state is captured inside the callback, because the roll must have begun, at phase 0,
    // before the action is reported. An owner that looks at the button from the callback then
    // finds it rolling.
    rig.page->onOneNoteAction = [&] (const juce::String& action, juce::Component* source) {
        rollingWhenReported = action == "roll" && source == &dice && dice.isRolling()
                              && (double) dice.getProperties()["one.note.roll.phase"] == 0.0;
    };
    rig.page->refresh();
    click (dice);
    EXPECT_TRUE (rollingWhenReported);
    // The roll advances on timer callbacks, which need the message loop to run, so messages are
    // pumped until it ends or 5000 ms have passed. The phase must finish at exactly 1.
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return ! dice.isRolling(); }, 5000));
    EXPECT_EQ ((double) dice.getProperties()["one.note.roll.phase"], 1.0);
}

TEST (R73MainPageSurfaces, EndGesturesReturnsADraggedPitchWheel)
{
    MainPageRig rig;
    Reports reports;
    reports.attach (*rig.page);
    auto& pitch = byRef<Wheel> (rig, "SH-653");
    auto& mod = byRef<Wheel> (rig, "SH-654");
    SyntheticMouse pitchMouse (pitch);
    // A press reports the current value and a drag the new one. Moving up by 28 takes pitch from
    // 0.50 to 0.75, and 56 takes mod from 0 to 0.50, so the full range is 112 pixels.
    pitchMouse.press ({}, { 10.0f, 50.0f });
    pitchMouse.dragBy (-28.0f);
    SyntheticMouse modMouse (mod);
    modMouse.press ({}, { 10.0f, 50.0f });
    modMouse.dragBy (-56.0f);
    EXPECT_EQ (reports.take(), (std::vector<std::string> { "pitch:0.50", "pitch:0.75", "mod:0.00", "mod:0.50" }));
    // Ending the gestures lets go of both wheels. Pitch springs back to the centre and reports it,
    // while mod stays where it was dragged and reports nothing.
    rig.page->endGestures();
    EXPECT_FALSE (pitch.isDragging());
    EXPECT_FALSE (mod.isDragging());
    EXPECT_EQ (pitch.getValue(), 0.5f);
    EXPECT_EQ (mod.getValue(), 0.5f);
    EXPECT_EQ (reports.take(), one ("pitch:0.50"));

    rig.page->setWheelPositions (0.25f, 0.75f);
    EXPECT_EQ (pitch.getValue(), 0.25f);
    EXPECT_EQ (mod.getValue(), 0.75f);
    EXPECT_TRUE (reports.take().empty()) << "host positions are not reported";
}
} // namespace tarvelo::ui::r73
