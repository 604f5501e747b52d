/*
 * Checks one rack card as a component: its geometry, its child controls, the hiding of the flux
 * controls and captions while mod.type is not flux, and what it paints. The tests build strips
 * straight on a ControlRig, or take the MOD strip from a RackRowRig when the whole row and its
 * registered controls matter. A changed model value reaches a built strip through a refresh, so
 * the tests write the value first, refresh next and look last. The helpers find children and
 * captions by id and turn a strip into an image whose pixels can be compared.
 */
#include "pages/rack/EffectStrip.h"

#include "RackRowRig.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/RotaryIndex.h"
#include "parameters/ParameterLookup.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvelo::ui
{
namespace
{
using test::ControlRig;
using test::kMod;
using test::kModType;
using test::kSat;

// Parameter indices, which control() turns into component ids through state::parameterIdText. If
// the parameters are renumbered, these lookups hit another child or return null.
constexpr preview::Control kFluxRange = 93, kFluxTime = 94, kFluxShape = 95, kFluxDrive = 96;

// Searches direct children and returns the first match, still owned by the strip. Null means no
// child has that id, and most callers here dereference the result at once, so they must ask for a
// control the card really holds.
juce::Component* childWithId (EffectStrip& strip, const juce::String& id)
{
    for (auto* child : strip.getChildren())
        if (child->getComponentID() == id)
            return child;
    return nullptr;
}

juce::Component* control (EffectStrip& strip, preview::Control ctl)
{
    return childWithId (strip, state::parameterIdText (ctl));
}

// Captions are entries of a list, not child components, so they need their own lookup. The
// comparison goes through string_view and thus compares characters, not addresses. The pointer
// refers into the strip's list and must not outlive the strip.
const EffectStrip::Caption* captionWithId (const EffectStrip& strip, std::string_view elementId)
{
    for (const auto& caption : strip.getCaptions())
        if (elementId == caption.spec.elementId)
            return &caption;
    return nullptr;
}

// The flux knobs, the flux selectors and mod.type's selector: what the mod.type rule touches.
struct FluxView
{
    // Looks the four children up once and keeps plain pointers, so the view must be made from the
    // MOD strip and be used while that strip lives; shown() dereferences them unchecked.
    explicit FluxView (EffectStrip& strip)
        : time (control (strip, kFluxTime)), drive (control (strip, kFluxDrive)), range (control (strip, kFluxRange)),
          shape (control (strip, kFluxShape))
    {
    }

    // All four shown (1), all four hidden (0), or mixed (-1).
    int shown() const
    {
        // The four bools add up to 0 to 4. With three of four visible the sum is 3 and the result
        // -1, which fails a comparison with 1 as well as one with 0, so a half-done switch cannot
        // pass.
        const int visible = time->isVisible() + drive->isVisible() + range->isVisible() + shape->isVisible();
        return visible == 4 ? 1 : visible == 0 ? 0 : -1;
    }

    juce::Component *time, *drive, *range, *shape;
};

// Counts what a refresh does to the strip's children.
struct ChildChanges : juce::ComponentListener
{
    // Listens to the children, not to the strip itself. JUCE notifies only when visibility or
    // bounds really change, so a repeated setVisible with the same value does not count.
    explicit ChildChanges (EffectStrip& stripToWatch) : strip (stripToWatch)
    {
        for (auto* child : strip.getChildren())
            child->addComponentListener (this);
    }

    // Unregisters from the same children, so the strip must still exist here. The test declares
    // this object after the rig, and it is therefore destroyed first.
    ~ChildChanges() override
    {
        for (auto* child : strip.getChildren())
            child->removeComponentListener (this);
    }

    void componentVisibilityChanged (juce::Component&) override { ++changes; }
    void componentMovedOrResized (juce::Component&, bool, bool) override { ++changes; }

    EffectStrip& strip;
    int changes = 0;
};

// At scale 1.0 one image pixel is one component unit, which lets the tests use component
// coordinates as pixel positions.
juce::Image renderOf (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

::testing::AssertionResult near (juce::Colour actual, juce::Colour expected, int tolerance = 3)
{
    // Channels are compared one by one, alpha included. At tolerance 3 a grey of 141 passes for
    // 138 and 142 does not, and a translucent white does not pass for an opaque one.
    const auto off = [] (juce::uint8 a, juce::uint8 b) { return std::abs (int (a) - int (b)); };
    if (off (actual.getRed(), expected.getRed()) <= tolerance && off (actual.getGreen(), expected.getGreen()) <= tolerance
        && off (actual.getBlue(), expected.getBlue()) <= tolerance && off (actual.getAlpha(), expected.getAlpha()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.toDisplayString (true) << " is not " << expected.toDisplayString (true);
}

// Counts with a tolerance of 2 per channel; right and bottom are exclusive, so a 76 by 18 caption
// covers 1368 pixels. The area should lie inside the image, because JUCE returns transparent black
// outside it, which would count as a difference from white.
int pixelsOtherThan (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += near (image.getPixelAt (x, y), colour, 2) ? 0 : 1;
    return count;
}
} // namespace

TEST (EffectStrip, IdsHomeOriginsAndGripHandles)
{
    ControlRig rig;
    const char* ids[] = { "rack.strip.sat", "rack.strip.lofi", "rack.strip.mod", "rack.strip.delay", "rack.strip.reverb" };
    // Card-local rectangles, larger than the grip drawn in the table. SAT's grip is at (85, 509),
    // 12 by 24, on a card at (64, 500), so locally at (21, 9); 6 units more on the left and right
    // and 2 above and below give (15, 7, 24, 28). LOFI's grip starts one unit further left in its
    // card, hence 14.
    const juce::Rectangle<int> handles[] = { { 15, 7, 24, 28 }, { 14, 7, 24, 28 }, { 15, 7, 24, 28 }, { 15, 7, 24, 28 },
                                             { 15, 7, 24, 28 } };
    for (std::size_t i = 0; i < kRackStrips.size(); ++i)
    {
        EffectStrip strip (rig.environment, kRackStrips[i], nullptr);
        EXPECT_EQ (strip.getComponentID(), ids[i]);
        EXPECT_EQ (strip.getDragHandleBounds(), handles[i]) << ids[i];
        // A new strip sits at (0, 0) with the card's size; its place on the page is reported by
        // getHomeOrigin() alone.
        EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 0, 294, 312)) << ids[i];
        EXPECT_EQ (strip.getHomeOrigin(), juce::Point<int> (kRackStrips[i].card.x, kRackStrips[i].card.y)) << ids[i];
        strip.setTopLeftPosition (700, 0); // the home origin stays while the card moves
        EXPECT_EQ (strip.getHomeOrigin(), juce::Point<int> (kRackStrips[i].card.x, kRackStrips[i].card.y)) << ids[i];
    }
}

TEST (EffectStrip, ControlsSitInTheCardInTableOrder)
{
    ControlRig rig;
    EffectStrip sat (rig.environment, kRackStrips[kSat], nullptr);
    std::vector<juce::String> ids;
    for (const auto& built : sat.getControls())
        ids.push_back (built->getComponentID());
    const std::vector<juce::String> expected { "sat.drive", "sat.tone", "sat.mix", "sat.output", "sat.type", "sat.active" };
    EXPECT_EQ (ids, expected);
    // Child bounds are relative to the card: (86, 128) on SAT's card at (64, 500) is (150, 628) on
    // the page.
    EXPECT_EQ (control (sat, 62)->getBounds(), juce::Rectangle<int> (86, 128, 32, 32));
    EXPECT_EQ (control (sat, 60)->getBounds(), juce::Rectangle<int> (250, 8, 28, 28));
    for (const auto& built : sat.getControls())
        EXPECT_TRUE (built->isVisible());
    // A card without mod.type answers with null and an empty list, so callers have to handle both.
    EXPECT_EQ (sat.getModTypeSelector(), nullptr);
    EXPECT_TRUE (sat.getFluxControls().empty());

    EffectStrip mod (rig.environment, kRackStrips[kMod], nullptr);
    EXPECT_EQ (mod.getModTypeSelector(), control (mod, kModType));
    // The comparison depends on order: time, drive, range, shape, which is 94, 96, 93, 95 and not
    // the numeric order.
    const std::vector<juce::Component*> flux { control (mod, kFluxTime), control (mod, kFluxDrive),
                                               control (mod, kFluxRange), control (mod, kFluxShape) };
    EXPECT_EQ (mod.getFluxControls(), flux);
    // ASSERT, because the next line dereferences the result. The extra parentheses there keep the
    // commas of the braced rectangle inside one macro argument.
    ASSERT_NE (captionWithId (mod, "TXT-346"), nullptr);
    EXPECT_EQ (captionWithId (mod, "TXT-346")->bounds, (RackRectangle { 29, 170, 76, 18 }));
}

// mod.type's value and whether the parameter tree is there -> the flux controls shown at
// construction. Without the tree the choice count falls back to 2.
TEST (EffectStrip, TheFluxControlsShowOnlyWhileModTypeIsFlux)
{
    struct Case
    {
        float modType;
        bool withTree;
        bool shown;
    };
    // 0.5 lies midway between kFlux (0) and kPhaser (1) and must still show the controls, and so
    // must NaN. The row without the tree has to hide them just as the phaser row with the tree
    // does.
    const Case cases[] = { { test::kFlux, true, true },  { test::kPhaser, true, false },
                           { 0.5f, true, true },         { test::kPhaser, false, false },
                           { std::numeric_limits<float>::quiet_NaN(), true, true } };
    for (const auto& c : cases)
    {
        ControlRig rig;
        if (! c.withTree)
            rig.environment.parameters = nullptr;
        // Value and tree must be set before the strip is built, because visibility is decided in
        // its constructor and no refresh follows here. For the same reason each case gets a new
        // rig.
        rig.model.values[kModType] = c.modType;
        EffectStrip mod (rig.environment, kRackStrips[kMod], nullptr);
        FluxView flux (mod);
        EXPECT_EQ (flux.shown(), c.shown ? 1 : 0) << c.modType;
        EXPECT_EQ (mod.areFluxControlsVisible(), c.shown) << c.modType;
        EXPECT_TRUE (control (mod, 74)->isVisible()); // mod.rate is no flux control
    }
}

TEST (EffectStrip, ARefreshFollowsModTypeBothWaysAndAnUnchangedOneTouchesNothing)
{
    test::RackRowRig rig;
    auto& mod = rig.strip (kMod);
    FluxView flux (mod);
    rig.controls.model.values[kModType] = test::kPhaser;
    EXPECT_EQ (flux.shown(), 1); // decided at construction, while mod.type was FLUX

    // The refresh goes through the registered controls, so the strip follows mod.type only because
    // something of its own is in that list.
    rig.refreshControls();
    EXPECT_EQ (flux.shown(), 0);
    EXPECT_FALSE (mod.areFluxControlsVisible());

    rig.controls.model.values[kModType] = test::kFlux;
    rig.refreshControls();
    EXPECT_EQ (flux.shown(), 1);

    rig.controls.model.values[kModType] = test::kPhaser;
    rig.refreshControls();
    EXPECT_EQ (flux.shown(), 0);

    // Attached once the flux controls are already hidden; attached earlier it would also count the
    // four visibility changes of the switch. Two refreshes with the same value must then notify
    // nobody.
    ChildChanges changes (mod);
    rig.refreshControls();
    rig.refreshControls();
    EXPECT_EQ (changes.changes, 0);
    EXPECT_EQ (flux.shown(), 0);
}

TEST (EffectStrip, TheModTypeWatcherIsNoKnobToTheReadersOfTheControlList)
{
    test::RackRowRig rig;
    ParameterRotary cutoff (rig.controls.environment, 28);
    juce::Component root;
    root.addAndMakeVisible (*rig.row);
    root.addAndMakeVisible (cutoff);

    RotaryIndex index;
    index.collectRotaries (root, &rig.controls.matrix);
    ASSERT_EQ (index.rotaries().size(), 28u); // the 27 knobs of the cards and the one beside them
    // The knob was added to root after the row, so it must come last in the collected order.
    EXPECT_EQ (index.rotaries().back(), &cutoff);
    for (const auto& knob : kRackKnobs)
        EXPECT_NE (index.rotaryByParameter (knob.control), nullptr) << knob.parameterId;

    // The list holds the 38 card controls, the MOD card's watcher and the knob beside them.
    ASSERT_EQ (rig.controls.registered.size(), 40u);
    // The watcher is registered but is no Component, so the cast fails for that one entry: 40
    // registered, 39 components.
    int components = 0;
    for (auto* registered : rig.controls.registered)
        components += dynamic_cast<juce::Component*> (registered) != nullptr ? 1 : 0;
    EXPECT_EQ (components, 39);
    endRotaryGestures (rig.controls.registered);
    // Detaches without deleting: the row belongs to the rig and the knob is a local.
    root.removeAllChildren();
}

TEST (EffectStrip, PaintsAnIdleAndALiftedCard)
{
    ControlRig rig;
    EffectStrip sat (rig.environment, kRackStrips[kSat], nullptr);
    const auto gripCentre = sat.getDragHandleBounds().getCentre(); // the middle dot
    // `inside` lies on bare card near the bottom, `edge` in the leftmost pixel column about
    // halfway down, away from the corners.
    const juce::Point<int> inside { 150, 300 }, edge { 0, 150 };

    const auto idle = renderOf (sat);
    EXPECT_TRUE (near (idle.getPixelAt (inside.x, inside.y), juce::Colours::white));
    EXPECT_TRUE (near (idle.getPixelAt (edge.x, edge.y), juce::Colour (138, 138, 138)));
    EXPECT_TRUE (near (idle.getPixelAt (edge.x + 1, edge.y), juce::Colours::white)); // one unit wide

    sat.setLifted (true);
    const auto lifted = renderOf (sat);
    // 0.92 of 255 is about 235, so an opaque white would be off by 20 in alpha and fail.
    EXPECT_TRUE (near (lifted.getPixelAt (inside.x, inside.y), juce::Colours::white.withAlpha (0.92f)));
    EXPECT_TRUE (near (lifted.getPixelAt (edge.x, edge.y), juce::Colour (24, 24, 24)));
    // A 1.5 unit line fills pixel 0 and about half of pixel 1, so pixel 1 is a mix and not the
    // plain background.
    EXPECT_FALSE (near (lifted.getPixelAt (edge.x + 1, edge.y), juce::Colours::white.withAlpha (0.92f))); // 1.5 wide

    const auto idleDot = idle.getPixelAt (gripCentre.x, gripCentre.y);
    const auto liftedDot = lifted.getPixelAt (gripCentre.x, gripCentre.y);
    // The dot has the grey of the lifted border, 24; with tolerance 6, channel values from 18 to
    // 30 pass.
    EXPECT_TRUE (near (liftedDot, juce::Colour (0xff181818), 6)) << liftedDot.toDisplayString (true);
    // Brightness is the largest channel over 255, so a lifted dot of 24 (about 0.09) requires an
    // idle dot lighter than about 75.
    EXPECT_GT (idleDot.getBrightness(), liftedDot.getBrightness() + 0.2f);
}

TEST (EffectStrip, AHiddenFluxCaptionLeavesItsRectangleBlank)
{
    test::RackRowRig rig;
    auto& mod = rig.strip (kMod);
    // These pointers are used again after the refresh, which works because hiding a caption leaves
    // its entry in the list and changes only the painting.
    const auto* time = captionWithId (mod, "TXT-346");
    const auto* drive = captionWithId (mod, "TXT-347");
    const auto* rate = captionWithId (mod, "TXT-318");
    ASSERT_TRUE (time != nullptr && drive != nullptr && rate != nullptr);
    const auto area = [] (const RackRectangle& r) { return juce::Rectangle<int> (r.x, r.y, r.width, r.height); };

    const auto shown = renderOf (mod);
    // Shows that the caption does leave ink while flux is chosen; without this the zero counts
    // below would prove nothing.
    EXPECT_GT (pixelsOtherThan (shown, area (time->bounds), juce::Colours::white), 10);

    rig.controls.model.values[kModType] = test::kPhaser;
    rig.refreshControls();
    const auto hidden = renderOf (mod);
    EXPECT_EQ (pixelsOtherThan (hidden, area (time->bounds), juce::Colours::white), 0);
    EXPECT_EQ (pixelsOtherThan (hidden, area (drive->bounds), juce::Colours::white), 0);
    // The rate caption must survive, so the blank rectangles cannot come from a render that drew
    // no text.
    EXPECT_GT (pixelsOtherThan (hidden, area (rate->bounds), juce::Colours::white), 10);
}
} // namespace tarvelo::ui
