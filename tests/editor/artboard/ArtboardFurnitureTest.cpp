/*
 * Checks the artboard's furniture: the controls built from the layout table, the modulation
 * panels, the keyboard, the rack row and the painted wireframe. Most tests work on the fixture's
 * artboard, bind a model whose values they set, then call a tick or paint into an image and read
 * back bounds, enabled states or pixels. The rack row tests differ: the maker is shared between
 * artboards and consulted during construction, so they install one, build a fresh artboard and
 * clear the maker again before going on.
 */
#include "editor/artboard/ArtboardFixture.h"

#include "editor/EditorRackRow.h"
#include "editor/artboard/WireframeVisibility.h"
#include "editor/controls/ActiveSwitch.h"
#include "editor/controls/BinaryChoiceButton.h"
#include "editor/controls/ChoiceSelector.h"
#include "editor/controls/FilterEnvelopeSourceCaption.h"
#include "editor/controls/MacroSourceCaption.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/ParameterValue.h"
#include "editor/controls/SegmentedTab.h"
#include "editor/controls/SyntheticMouse.h"
#include "editor/envelope/EnvelopePanel.h"
#include "editor/lfo/LfoPanel.h"
#include "editor/preview/OscillatorPreview.h"
#include "parameters/ParameterIndices.h"
#include "parameters/ParameterLookup.h"

#include "support/ImageSnapshots.h"

#include <map>
#include <sstream>

namespace tarvelo::ui::test
{
namespace
{
int indexOf (const char* id) { return state::parameterIndexOf (std::string_view (id)); }

// Passes the length explicitly because a string_view need not end in a null. The resulting String
// can then supply the terminated text that indexOf takes.
juce::String textOf (std::string_view text) { return juce::String (text.data(), text.size()); }

// One typed line of the fixture. The kind is kept as a plain number so that it can hold -1 for a
// word the table below does not know.
struct FixtureRow
{
    std::string parameter;
    juce::Rectangle<int> area;
    int kind;
    std::string label;
};

// The layout rows as typed in the fixture: "parameter x y width height kind [label]".
std::vector<FixtureRow> readFixtureRows()
{
    // These numbers must equal the underlying values of LayoutKind, because the table test
    // compares them after a cast. The fixture's words "switch" and "binary" stand for toggle and
    // route.
    static const std::map<std::string, int> kinds { { "rotary", 0 }, { "choice", 1 }, { "segmented", 2 },
                                                    { "switch", 3 }, { "value", 4 },  { "binary", 5 } };
    // A file that cannot be read gives empty text and so no rows, which the size assertion in the
    // table test catches.
    const auto file = juce::File (QUORVANE_TEST_FIXTURES).getChildFile ("artboard/layout-controls.txt");
    std::vector<FixtureRow> rows;
    for (const auto& line : juce::StringArray::fromLines (file.loadFileAsString()))
    {
        if (line.trim().isEmpty())
            continue;
        std::istringstream in (line.toStdString());
        FixtureRow row;
        int x = 0, y = 0, w = 0, h = 0;
        // Extraction stops at white space, so a label is a single word. A line without one leaves
        // the label empty, which is how an unlabelled row compares equal.
        std::string kind;
        in >> row.parameter >> x >> y >> w >> h >> kind >> row.label;
        row.area = { x, y, w, h };
        // A misspelt kind becomes -1 and fails the comparison for its row instead of passing as a
        // rotary.
        row.kind = kinds.count (kind) != 0 ? kinds.at (kind) : -1;
        rows.push_back (row);
    }
    return rows;
}

// Whether the component is of the class the row's kind builds.
bool isOfKind (juce::Component* c, LayoutKind kind)
{
    // A null component fails every cast, so it is reported as the wrong kind and does not crash.
    switch (kind)
    {
        case LayoutKind::rotary: return dynamic_cast<ParameterRotary*> (c) != nullptr;
        case LayoutKind::choice: return dynamic_cast<ChoiceSelector*> (c) != nullptr;
        case LayoutKind::segmented: return dynamic_cast<SegmentedTab*> (c) != nullptr;
        case LayoutKind::toggle: return dynamic_cast<ActiveSwitch*> (c) != nullptr;
        case LayoutKind::value: return dynamic_cast<ui044::ParameterValue*> (c) != nullptr;
        case LayoutKind::route: return dynamic_cast<ui044::BinaryChoiceButton*> (c) != nullptr;
    }
    // Reached only for a value outside the enumerators handled above.
    return false;
}

class ArtboardFurnitureTest : public ArtboardFixture
{
protected:
    // Writes the model's value directly and notifies nobody. A test must tick or repaint before it
    // looks for the effect, and the id must be a known parameter because the index is used
    // unchecked.
    void set (const char* id, float value) { model.values[(std::size_t) indexOf (id)] = value; }

    // Finds a control by its parameter's index, so the id must belong to a row of the layout
    // table.
    juce::Component& control (const char* id)
    {
        auto* found = artboard->layoutControlFor (indexOf (id));
        EXPECT_NE (found, nullptr) << id;
        return *found;
    }

    // The artboard's own paint at scale 1, children not drawn.
    juce::Image paintArtboard()
    {
        // The image starts fully transparent, so whatever paint leaves untouched stays at zero.
        juce::Image image (juce::Image::ARGB, artboard->getWidth(), artboard->getHeight(), true);
        juce::Graphics g (image);
        artboard->paint (g);
        return image;
    }

    PeakModel model;
};

// Compares each colour channel on its own and ignores alpha. The channels widen to int before the
// subtraction, so a negative difference does not wrap.
bool isNear (juce::Colour actual, juce::Colour wanted, int tolerance)
{
    return std::abs (actual.getRed() - wanted.getRed()) <= tolerance
           && std::abs (actual.getGreen() - wanted.getGreen()) <= tolerance
           && std::abs (actual.getBlue() - wanted.getBlue()) <= tolerance;
}

// Counts pixels whose brightest channel is below 0.9. The greys 245 (0.96) and 233 (0.91) are not
// counted, while a 138 frame line (0.54) is. An unpainted or outside pixel reads as zero and is
// counted as dark, so a result of 0 also proves that the area was painted.
int darkPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y).getBrightness() < 0.9f ? 1 : 0;
    return count;
}
} // namespace

//============================================================================= layout controls

TEST (ArtboardLayoutTable, EveryRowMatchesTheSeparatelyTypedFixture)
{
    const auto rows = readFixtureRows();
    // Fatal on purpose: the loop indexes the typed rows by the table's position. Order matters
    // too, since row i is compared only with line i.
    ASSERT_EQ (rows.size(), kNumLayoutControls);
    for (std::size_t i = 0; i < kNumLayoutControls; ++i)
    {
        const auto& row = kLayoutControls[i];
        EXPECT_EQ (std::string (row.parameter), rows[i].parameter) << "row " << i;
        EXPECT_EQ (toRectangle (row.area), rows[i].area) << "row " << i;
        EXPECT_EQ (static_cast<int> (row.kind), rows[i].kind) << "row " << i;
        EXPECT_EQ (std::string (row.label), rows[i].label) << "row " << i;
        EXPECT_GE (indexOf (std::string (row.parameter).c_str()), 0) << "row " << i;
    }
}

TEST_F (ArtboardFurnitureTest, EachRowBuildsItsControlClassAtItsRectangleUnderTheParameterId)
{
    EXPECT_EQ (artboard->numLayoutControls(), kNumLayoutControls);
    for (const auto& row : kLayoutControls)
    {
        const auto id = textOf (row.parameter);
        auto* c = artboard->layoutControlFor (indexOf (id.toRawUTF8()));
        ASSERT_NE (c, nullptr) << id;
        // Being a direct child means that the bounds compared next are in artboard coordinates, as
        // the table's are.
        EXPECT_EQ (c->getParentComponent(), artboard.get()) << id;
        EXPECT_EQ (c->getBounds(), toRectangle (row.area)) << id;
        EXPECT_EQ (c->getComponentID(), id);
        EXPECT_TRUE (isOfKind (c, row.kind)) << id;
    }
    // Each oscillator has two selectors lying on the same spot. They must be separate components,
    // because the mode decides which of them is visible.
    for (int osc = 1; osc <= 3; ++osc)
    {
        const auto prefix = "osc" + juce::String (osc);
        auto& type = control ((prefix + ".type").toRawUTF8());
        auto& table = control ((prefix + ".wavetable.table").toRawUTF8());
        EXPECT_NE (&type, &table);
        EXPECT_EQ (type.getBounds(), table.getBounds()) << "the two selectors share one rectangle";
        auto* route = dynamic_cast<ui044::BinaryChoiceButton*> (&control ((prefix + ".filter").toRawUTF8()));
        ASSERT_NE (route, nullptr);
        // The filter button stands for one parameter but also knows the index of a further one,
        // which has no need of a row here.
        EXPECT_EQ ((int) route->getThirdControl(), indexOf ((prefix + ".filterC").toRawUTF8()));
    }
    EXPECT_EQ (artboard->getPolyGlideSwitch(), &control ("voice.poly.glide"));

    auto* caption = artboard->getFilterSourceCaption();
    ASSERT_NE (caption, nullptr);
    EXPECT_EQ (caption->getBounds(), juce::Rectangle<int> (1191, 425, 82, 18));
    EXPECT_EQ (caption->getComponentID(), "filter3.env.source.caption");
    EXPECT_TRUE (caption->isVisible());
}

TEST_F (ArtboardFurnitureTest, ModulationEditorsPreviewsScopeAndMacrosSitWhereTheLayoutPutsThem)
{
    ASSERT_NE (artboard->getEnvelopePanel(), nullptr);
    EXPECT_EQ (artboard->getEnvelopePanel()->getBounds(), juce::Rectangle<int> (1296, 16, 276, 470));
    ASSERT_NE (artboard->getLfoPanel(), nullptr);
    EXPECT_EQ (artboard->getLfoPanel()->getBounds(), juce::Rectangle<int> (1572, 16, 276, 470));
    EXPECT_TRUE (artboard->getLfoPanel()->isVisible());
    EXPECT_EQ (artboard->getScopeView().getBounds(), juce::Rectangle<int> (1625, 569, 305, 172));
    EXPECT_EQ (artboard->getScopeView().getParentComponent(), artboard.get());

    const auto& previews = artboard->getOscillatorPreviews();
    ASSERT_EQ (previews.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        const auto& preview = *previews[(std::size_t) i];
        EXPECT_EQ (preview.getComponentID(), "osc" + juce::String (i + 1) + ".source.preview");
        // A 240 pixel pitch puts the three previews at x 80, 320 and 560.
        EXPECT_EQ (preview.getPosition(), juce::Point<int> (80 + 240 * i, 182));
        EXPECT_TRUE (preview.isVisible());
    }

    for (int i = 0; i < 4; ++i)
    {
        auto* knob = artboard->getMacroRotaries()[(std::size_t) i];
        ASSERT_NE (knob, nullptr);
        // The four macro values must sit next to each other in the parameter list, in knob order.
        EXPECT_EQ ((int) knob->parameterIndex(), state::kFirstMacroValueIndex + i);
        EXPECT_EQ (knob->getBounds(), juce::Rectangle<int> (306 + 64 * i, 836, 28, 28));
    }
    // Counts captions as they are met among the children, so they must have been added from left
    // to right. Each is centred under its knob: 290 + 30 and 306 + 14 both give 320.
    int captions = 0;
    for (auto* child : artboard->getChildren())
        if (auto* caption = dynamic_cast<ui044::MacroSourceCaption*> (child))
        {
            EXPECT_EQ (caption->getBounds(), juce::Rectangle<int> (290 + 64 * captions, 868, 60, 16));
            ++captions;
        }
    EXPECT_EQ (captions, 4);
}

TEST_F (ArtboardFurnitureTest, OpeningOneExpandedModulationEditorDeletesTheOtherAndABoundModelClosesBoth)
{
    auto& envelope = *artboard->getEnvelopePanel();
    auto& lfo = *artboard->getLfoPanel();
    lfo.openExpanded();
    ASSERT_NE (lfo.getExpanded(), nullptr);
    // Taken with one editor open. An equal count after the swap shows that one child went as the
    // other came.
    const auto childrenWithOneEditor = artboard->getNumChildComponents();

    envelope.openExpanded();
    EXPECT_EQ (lfo.getExpanded(), nullptr) << "the LFO editor is deleted";
    EXPECT_EQ (artboard->getNumChildComponents(), childrenWithOneEditor);
    ASSERT_NE (envelope.getExpandedChild(), nullptr);
    EXPECT_EQ (envelope.getExpandedChild()->getParentComponent(), artboard.get());
    // A SafePointer turns null when its component is deleted, so it can tell a deleted editor from
    // one that is merely no longer reported by the panel.
    juce::Component::SafePointer<juce::Component> envelopeEditor (envelope.getExpandedChild());

    lfo.openExpanded();
    EXPECT_EQ (envelopeEditor.getComponent(), nullptr) << "and the other way round";
    EXPECT_EQ (envelope.getExpandedChild(), nullptr);
    ASSERT_NE (lfo.getExpanded(), nullptr);

    artboard->setUiModel (&model);
    EXPECT_EQ (lfo.getExpanded(), nullptr);
    envelope.openExpanded();
    // Binding the model that is already bound must still close the editor, so setUiModel cannot
    // return early on an equal pointer.
    artboard->setUiModel (&model);
    EXPECT_EQ (envelope.getExpandedChild(), nullptr);
}

//=================================================================================== keyboard

TEST_F (ArtboardFurnitureTest, WhiteKeysTileTheKeyboardAndBlackKeysLieAboveWithoutCoveringTheTop)
{
    const auto& keys = artboard->getKeys();
    ASSERT_EQ (keys.size(), 49u);
    int expectedX = 64;
    // Tracks the highest child index among white keys and the lowest among black ones. Later
    // children are drawn in front and are hit first by the mouse, so every black key must come
    // after every white one. The huge start value loses to any real index.
    int lastWhiteOrder = -1, firstBlackOrder = 1 << 30;
    const PianoKey* top = nullptr;
    for (const auto& key : keys)
    {
        const auto order = artboard->getIndexOfChildComponent (key.get());
        EXPECT_EQ (key->getY(), 906);
        EXPECT_TRUE (key->isVisible());
        EXPECT_EQ (key->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
        if (key->isBlack())
        {
            EXPECT_EQ (key->getHeight(), 179);
            EXPECT_FALSE (key->isLastKey());
            firstBlackOrder = std::min (firstBlackOrder, order);
            continue;
        }
        EXPECT_EQ (key->getHeight(), 284);
        EXPECT_EQ (key->getX(), expectedX) << "note " << (int) key->note();
        // Each white key has to start at the right edge of the one before, which allows uneven
        // widths but no gap or overlap. This relies on the keys being listed in ascending order.
        expectedX = key->getRight();
        lastWhiteOrder = std::max (lastWhiteOrder, order);
        EXPECT_EQ (key->isLastKey(), key->note() == 84);
        if (key->note() == 84)
            top = key.get();
    }
    EXPECT_EQ (expectedX, 1952);
    EXPECT_LT (lastWhiteOrder, firstBlackOrder);
    ASSERT_NE (top, nullptr);
    // Note 84 ends the keyboard with no black key after it, so its whole face must stay clear.
    for (const auto& key : keys)
        if (key->isBlack())
            EXPECT_FALSE (key->getBounds().intersects (top->getBounds())) << "note " << (int) key->note();
}

TEST_F (ArtboardFurnitureTest, PressingAndReleasingKey60PlaysOneNoteAt082)
{
    artboard->setUiModel (&model);
    PianoKey* key60 = nullptr;
    for (const auto& key : artboard->getKeys())
        if (key->note() == 60)
            key60 = key.get();
    ASSERT_NE (key60, nullptr);
    SyntheticMouse mouse (*key60);
    mouse.press();
    // The second press arrives while the key is already down and must add nothing: three mouse
    // events give two model calls.
    mouse.press();
    mouse.release();
    ASSERT_EQ (model.log.calls().size(), 2u);
    EXPECT_EQ (model.log.calls()[0].operation, Operation::pressKey);
    EXPECT_EQ (model.log.calls()[0].key, 60);
    EXPECT_FLOAT_EQ (model.log.calls()[0].value, 0.82f);
    EXPECT_EQ (model.log.calls()[1].operation, Operation::releaseKey);
    EXPECT_EQ (model.log.calls()[1].key, 60);
}

//================================================================================= visibility

TEST_F (ArtboardFurnitureTest, VoiceGlideOscillatorAndPhaseSettingsDecideWhatIsEnabledAndShown)
{
    struct Case
    {
        const char* name;
        float voiceMode, polyGlide, glideMode, oscMode;
        bool polyGlideEnabled, voiceGlideEnabled, voiceGlideVisible, oscGlideEnabled, oscGlideVisible, wavetable;
    };
    // A setting counts as on from 0.5. The shared glide is visible while the glide mode is off and
    // the oscillator glides while it is on. Whichever is visible is enabled in mono, but in poly
    // only when poly glide is on. The poly switch itself needs poly mode. The last row shows
    // visible but disabled oscillator glides.
    const Case cases[] {
        { "mono, shared glide", 0.0f, 0.0f, 0.0f, 0.0f, false, true, true, false, false, false },
        { "mono, per-oscillator glide", 0.0f, 0.0f, 1.0f, 0.0f, false, false, false, true, true, false },
        { "poly without glide", 1.0f, 0.0f, 0.0f, 0.0f, true, false, true, false, false, false },
        { "poly with glide", 1.0f, 1.0f, 0.0f, 0.0f, true, true, true, false, false, false },
        { "poly glide at exactly 0.5", 0.5f, 0.5f, 0.5f, 0.5f, true, false, false, true, true, true },
        { "poly without glide, per-oscillator", 1.0f, 0.0f, 1.0f, 1.0f, true, false, false, false, true, true },
    };
    artboard->setUiModel (&model);
    for (const auto& c : cases)
    {
        // Every row writes all the settings it depends on, so no state carries over from the row
        // before.
        set ("voice.mode", c.voiceMode);
        set ("voice.poly.glide", c.polyGlide);
        set ("voice.glide.mode", c.glideMode);
        for (const auto* mode : { "osc1.mode", "osc2.mode", "osc3.mode" })
            set (mode, c.oscMode);
        artboard->refreshTick();

        const auto expectEnabled = [&] (const char* id, bool enabled)
        {
            EXPECT_EQ (control (id).isEnabled(), enabled) << c.name << ": " << id;
            // Components hold their alpha in 8 bits, so 0.34 comes back as 87 / 255, about 0.341.
            // The tolerance is one such step.
            EXPECT_NEAR (control (id).getAlpha(), enabled ? 1.0f : 0.34f, 1.0f / 255.0f) << c.name << ": " << id;
        };
        expectEnabled ("voice.poly.glide", c.polyGlideEnabled);
        expectEnabled ("voice.glide", c.voiceGlideEnabled);
        EXPECT_EQ (control ("voice.glide").isVisible(), c.voiceGlideVisible) << c.name;
        for (const auto* glide : { "osc1.glide", "osc2.glide", "osc3.glide" })
        {
            expectEnabled (glide, c.oscGlideEnabled);
            EXPECT_EQ (control (glide).isVisible(), c.oscGlideVisible) << c.name << ": " << glide;
        }
        for (const auto* osc : { "osc1", "osc2", "osc3" })
        {
            const auto prefix = juce::String (osc);
            EXPECT_EQ (control ((prefix + ".type").toRawUTF8()).isVisible(), ! c.wavetable) << c.name;
            EXPECT_EQ (control ((prefix + ".wavetable.table").toRawUTF8()).isVisible(), c.wavetable) << c.name;
            EXPECT_EQ (control ((prefix + ".wavetable.position").toRawUTF8()).isVisible(), c.wavetable) << c.name;
        }
    }
}

TEST_F (ArtboardFurnitureTest, ThePhasePositionsFollowTheirPhaseModes)
{
    // Evaluates the visibility rules against an environment of its own, so neither the artboard
    // nor a tick takes part.
    PeakModel values;
    ControlEnvironment environment;
    environment.model = &values;
    // Tries all six pairings, so a position that followed the other LFO's mode would be caught.
    for (const float lfo1 : { 0.0f, 0.5f, 1.0f })
        for (const float lfo2 : { 0.0f, 1.0f })
        {
            values.values[(std::size_t) indexOf ("lfo1.phase.mode")] = lfo1;
            values.values[(std::size_t) indexOf ("lfo2.phase.mode")] = lfo2;
            std::map<int, bool> enabled;
            // Rules that only concern visibility carry no enabled value and are skipped. The
            // lookups below throw if a phase position has no enabled rule at all.
            for (const auto& rule : wireframeVisibility (environment).controls)
                if (rule.enabled)
                    enabled[rule.parameter] = *rule.enabled;
            EXPECT_EQ (enabled.at (indexOf ("lfo1.phase.position")), lfo1 >= 0.5f);
            EXPECT_EQ (enabled.at (indexOf ("lfo2.phase.position")), lfo2 >= 0.5f);
        }
}

//=================================================================================== rack row

TEST_F (ArtboardFurnitureTest, WithoutAMakerThereIsNoRackRowAndTheInstalledOneCarriesTheOrderBothWays)
{
    installRackRowMaker ({});
    EXPECT_EQ (makeArtboard()->getRackRow(), nullptr);

    // These two are captured by reference in the maker and in the row it returns, so they are
    // declared before the artboard that will own the row.
    std::function<void (const dsp::RackOrder&)> reportOrder;
    std::vector<dsp::RackOrder> shown;
    installRackRowMaker ([&] (ControlEnvironment&, std::function<void (const dsp::RackOrder&)> onOrderChanged)
                         {
                             reportOrder = std::move (onOrderChanged);
                             RackRow row;
                             row.component = std::make_unique<juce::Component>();
                             row.showOrder = [&] (const dsp::RackOrder& order) { shown.push_back (order); };
                             return row;
                         });
    auto withRow = makeArtboard();
    // The maker is only needed while an artboard is being built. Clearing it straight away keeps
    // it from later artboards, including those of other tests, and leaves the finished row in
    // place.
    installRackRowMaker ({});
    ASSERT_NE (withRow->getRackRow(), nullptr);
    EXPECT_TRUE (withRow->getRackRow()->isVisible());
    // Construction itself shows the processor's order once, before any tick.
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown.back(), processor.getRackOrder());

    const dsp::RackOrder dragged { 4, 3, 2, 1, 0 };
    ASSERT_TRUE (reportOrder);
    // Plays the part of a drag in the row. The processor takes the order immediately, while the
    // row is shown it again on the following tick.
    reportOrder (dragged);
    EXPECT_EQ (processor.getRackOrder(), dragged);
    tarvelo::test::ScopedShowingOverride showing (true);
    withRow->timerCallback();
    EXPECT_EQ (shown.back(), dragged);
}

TEST_F (ArtboardFurnitureTest, TheEffectRackRowArrivesThroughTheShellInstaller)
{
    // Fills the same shared maker slot as installRackRowMaker, so it must also come before
    // construction and be cleared afterwards.
    installEffectRackRow();
    auto withRow = makeArtboard();
    installRackRowMaker ({});
    ASSERT_NE (withRow->getRackRow(), nullptr);
    EXPECT_EQ (withRow->getRackRow()->getBounds(), juce::Rectangle<int> (64, 500, 1526, 312));
    EXPECT_EQ (withRow->getRackRow()->getComponentID(), "rack.row");
}

//================================================================================= wireframe

TEST_F (ArtboardFurnitureTest, TheWireframePaintsPanelFramesOutputBoxCheeksCaptionsAndTheGlideRule)
{
    artboard->setUiModel (&model);
    const auto image = paintArtboard();
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_SNAPSHOT_DIR", "artboard-wireframe.png");

    EXPECT_EQ (image.getPixelAt (30, 600), juce::Colour (245, 245, 245));
    // This point lies on a panel's frame line, so it is matched within 12 levels per channel and
    // not exactly.
    EXPECT_TRUE (isNear (image.getPixelAt (64, 200), juce::Colour (138, 138, 138), 12)) << image.getPixelAt (64, 200).toString();
    EXPECT_EQ (image.getPixelAt (150, 475), juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (1777, 655), juce::Colour (0xffe9e9e9));

    const juce::Rectangle<int> cutoff { 935, 142, 82, 18 };
    // The caption must leave ink inside its own rectangle and none in the equally tall strips that
    // touch it, y 124 to 142 and y 160 to 178, so shifted or spilling text fails.
    EXPECT_GT (darkPixels (image, cutoff), 0);
    EXPECT_EQ (darkPixels (image, { 935, 124, 82, 18 }), 0) << "above";
    EXPECT_EQ (darkPixels (image, { 935, 160, 82, 18 }), 0) << "below";

    const juce::Rectangle<int> glide { 796, 278, 104, 18 };
    const juce::Rectangle<int> osc1 { 796, 270, 28, 18 };
    EXPECT_GT (darkPixels (image, glide), 0);
    // No tick is needed before painting again, because paint reads the glide mode from the model.
    set ("voice.glide.mode", 1.0f);
    const auto perOscillator = paintArtboard();
    // The two caption areas overlap between y 278 and 288. Only the strip from 288 to 296 belongs
    // to GLIDE alone, so that is where its absence can be seen.
    EXPECT_EQ (darkPixels (perOscillator, { 796, 288, 104, 8 }), 0) << "GLIDE gone";
    EXPECT_GT (darkPixels (perOscillator, osc1), 0);
    // The red channel is enough for grey text. Even black at alpha 0.2 over a 245 background only
    // comes down to 0.8 * 245 = 196, well above the limit of 150, which text at full strength
    // would fall below.
    int darkest = 255;
    for (int y = osc1.getY(); y < osc1.getBottom(); ++y)
        for (int x = osc1.getX(); x < osc1.getRight(); ++x)
            darkest = std::min (darkest, (int) perOscillator.getPixelAt (x, y).getRed());
    EXPECT_GT (darkest, 150) << "faint at alpha 0.2";
}

TEST_F (ArtboardFurnitureTest, CaptionsInsideARackCardAreLeftToTheRowAndABackgroundPainterReplacesTheWireframe)
{
    installRackRowMaker ([] (ControlEnvironment&, std::function<void (const dsp::RackOrder&)>)
                         {
                             RackRow row;
                             row.component = std::make_unique<juce::Component>();
                             // The card spans x 930 to 1020 and y 140 to 162, which encloses the
                             // caption at 935 to 1017 by 142 to 160. The next CUTOFF starts at x
                             // 1063, outside it, and must still be painted.
                             row.cards.emplace_back (930, 140, 90, 22); // covers the first CUTOFF
                             return row;
                         });
    // Replaces the fixture's artboard, which was built before the maker existed and therefore has
    // no cards.
    artboard = makeArtboard();
    installRackRowMaker ({});
    auto image = paintArtboard();
    EXPECT_EQ (darkPixels (image, { 935, 142, 82, 18 }), 0);
    EXPECT_GT (darkPixels (image, { 1063, 142, 82, 18 }), 0);

    artboard->setBackgroundPainter ([] (juce::Graphics& g) { g.fillAll (juce::Colours::red); });
    image = paintArtboard();
    // These two points have different greys in the wireframe, 245 and 233. Red at both shows that
    // the painter took over the background and the output box alike.
    EXPECT_EQ (image.getPixelAt (30, 600), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (1777, 655), juce::Colours::red);
}

TEST_F (ArtboardFurnitureTest, SnapshotOfTheWholeArtboardWithItsFurniture)
{
    installEffectRackRow();
    artboard = makeArtboard();
    installRackRowMaker ({});
    artboard->setUiModel (&model);
    // The peaks are set before the tick so that the snapshot is taken with levels for the artboard
    // to show.
    model.peaks = { 0.7f, 0.4f };
    tarvelo::test::ScopedShowingOverride showing (true);
    artboard->timerCallback();
    const auto image = artboard->createComponentSnapshot (artboard->getLocalBounds(), true, 0.6f);
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_SNAPSHOT_DIR", "artboard-furniture.png");
    // The snapshot is scaled by 0.6 and its size rounded: an artboard 2016 wide gives 1209.6,
    // hence 1210.
    EXPECT_EQ (image.getWidth(), 1210);
}
} // namespace tarvelo::ui::test
