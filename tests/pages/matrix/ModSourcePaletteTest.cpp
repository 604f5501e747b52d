/*
 * Checks the source palette beside the matrix: where its tiles and macro controls lie in both
 * layouts, how clicks and drags on them choose a source, and how pushed state reaches the knobs
 * and captions. Placement gives the rectangles that painting, hit testing and the simulated mouse
 * positions share. MatrixPageRig serves most tests, while PaletteRig builds a page around a UI
 * model of the test's choice, which may be null. Later tests compare colours in rendered images
 * and destroy the page after drawing.
 */
#include "pages/matrix/MatrixPageRig.h"

#include "editor/controls/MacroSourceCaption.h"
#include "editor/controls/ModulationAssignment.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/ParameterValue.h"
#include "editor/controls/SyntheticMouse.h"
#include "pages/matrix/FlatMatrixLook.h"
#include "pages/matrix/ModSourcePalette.h"
#include "support/ImageSnapshots.h"
#include "support/ScopedDragRecorder.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
using test::MatrixPageRig;
using Rect = juce::Rectangle<int>;

// An index into the placement's items. Selecting this item yields source 6 as well.
constexpr int kVelocityItem = 6;

juce::Point<float> centreOf (const ModSourcePalette& palette, int item)
{
    // Palette coordinates, which are also what a mouse on the palette itself expects.
    return palette.placement().item (item).getCentre().toFloat();
}

juce::Image renderOf (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

TEST (ModSourcePalette, BuildsItsControlsInThePagesOwnList)
{
    MatrixPageRig rig;
    auto& palette = rig.page->getPalette();
    EXPECT_EQ (palette.getComponentID(), "mod.matrix.palette");
    for (int i = 0; i < 4; ++i)
    {
        auto& knob = palette.getKnob (i);
        // The knobs edit the four consecutive parameters from 104, and the tests below write their
        // values under the same indices.
        EXPECT_EQ (knob.parameterIndex(), 104 + i);
        EXPECT_EQ ((int) knob.getProperties()[kMacroIndexProperty], i);
        EXPECT_EQ (&knob.getLookAndFeel(), &palette.getMacroLook());
    }
    auto* action = palette.findChildWithID ("mod.matrix.utility.editor");
    ASSERT_NE (action, nullptr);
    EXPECT_EQ (action->getBounds(), Rect (16, 654, 216, 32));
    EXPECT_EQ (palette.getKeytrackCentre().getBounds(), Rect (16, 344, 216, 28));
    // The page has its own list of registered controls, so the count covers the palette's nine and
    // nothing from elsewhere.
    const auto* own = rig.page->getEnvironment().registeredControls;
    ASSERT_NE (own, nullptr);
    EXPECT_EQ (own->size(), 9u) << "four knobs, the keytrack centre and four captions";

    int calls = 0;
    // Assigned after the page was built, so the button has to look up the callback when it is
    // clicked.
    rig.page->onEditUtilityEnvelope = [&calls] { ++calls; };
    test::SyntheticMouse mouse (*action);
    mouse.press();
    mouse.release();
    EXPECT_EQ (calls, 1);
}

TEST (ModSourcePalette, AClickSelectsATilesSourceAndADragStartsOneWithoutSlot)
{
    MatrixPageRig rig;
    auto& palette = rig.page->getPalette();
    const auto velocity = centreOf (palette, kVelocityItem);
    const auto tile = palette.placement().item (kVelocityItem);
    // Four units in from the tile's corner, where the pixel shows the tile's background.
    const juce::Point<int> inset (tile.getX() + 4, tile.getY() + 4);
    // Taken before the click to prove that the selection changes this pixel.
    const auto before = renderOf (palette).getPixelAt (inset.x, inset.y);

    tarvelo::test::ScopedDragRecorder drags;
    test::SyntheticMouse mouse (palette);
    mouse.press ({}, velocity);
    mouse.releaseAt (velocity);
    EXPECT_EQ (rig.selected, std::vector<int> { 6 });
    EXPECT_EQ (rig.page->getSelectedSource(), 6);
    const auto after = renderOf (palette).getPixelAt (inset.x, inset.y);
    EXPECT_NE (after, before);
    EXPECT_EQ (after, juce::Colour (232, 232, 232)) << "the selection inset of the standard layout";
    EXPECT_TRUE (drags.drags().empty());

    // Moves the selection elsewhere and then empties the record, so a selection made by the drag
    // would be visible below.
    rig.page->setSelectedSource (1);
    rig.selected.clear();
    mouse.press ({}, velocity);
    mouse.dragTo (velocity.translated (3.0f, 0.0f));
    EXPECT_TRUE (drags.drags().empty()) << "3 units";
    // Four units straight down from the press starts the drag; the next move must not start
    // another.
    mouse.dragTo (velocity.translated (0.0f, 4.0f));
    mouse.dragTo (velocity.translated (30.0f, 4.0f));
    // Released back on the pressed tile, which would count as a click if no drag had begun.
    mouse.releaseAt (velocity);
    ASSERT_EQ (drags.drags().size(), 1u);
    EXPECT_EQ (moddrag::sourceFromDescription (drags.drags().front().description), 6);
    EXPECT_EQ (moddrag::slotFromDescription (drags.drags().front().description), -1);
    EXPECT_TRUE (rig.selected.empty()) << "a drag selects nothing";
}

TEST (ModSourcePalette, SelectsOnlyWhenPressedAndReleasedOnTheSameItem)
{
    MatrixPageRig rig;
    auto& palette = rig.page->getPalette();
    test::SyntheticMouse mouse (palette);

    mouse.press ({}, centreOf (palette, kVelocityItem));
    mouse.releaseAt (centreOf (palette, kVelocityItem + 1));
    EXPECT_TRUE (rig.selected.empty()) << "released on another tile";

    const juce::Point<float> nowhere (4.0f, 4.0f);
    // Guards the test's own assumption that this point hits no item.
    ASSERT_EQ (palette.itemAt (nowhere.toInt()), -1);
    tarvelo::test::ScopedDragRecorder drags;
    mouse.press ({}, nowhere);
    mouse.dragTo (nowhere.translated (40.0f, 0.0f));
    mouse.releaseAt (nowhere);
    EXPECT_TRUE (drags.drags().empty());
    EXPECT_TRUE (rig.selected.empty()) << "a press on no item does nothing";

    for (int i = 0; i < 4; ++i)
    {
        // The captions are components of their own and get the mouse themselves, yet a click on
        // one must select its macro's source, 11 to 14, like a tile does.
        test::SyntheticMouse caption (palette.getCaption (i));
        caption.press ({}, { 10.0f, 10.0f });
        caption.release();
    }
    EXPECT_EQ (rig.selected, (std::vector<int> { 11, 12, 13, 14 }));
}

// The first tile covers x 16 to 119 and y 44 to 75. Right and bottom edges are exclusive, so x 120
// is already a miss.
TEST (ModSourcePalette, HitTestTakesTheFirstItemInOrder)
{
    const palette::Placement standard (false, 764);
    EXPECT_EQ (standard.itemAt ({ 16, 44 }), 0);
    EXPECT_EQ (standard.itemAt ({ 119, 75 }), 0);
    EXPECT_EQ (standard.itemAt ({ 120, 75 }), -1) << "the gap between the columns";
    EXPECT_EQ (standard.itemAt ({ 231, 733 }), 16);
    // This point is inside the first macro caption, which is item 11.
    EXPECT_EQ (standard.itemAt ({ 60, 500 }), 11);
    EXPECT_EQ (standard.itemAt ({ 16, 40 }), -1);
}

// One layout and height with the knob and caption rectangles expected for macros 1 to 4, in
// reading order.
struct PlacementCase
{
    bool production;
    int height;
    std::array<Rect, 4> knobs;
    std::array<Rect, 4> captions;
};

TEST (ModSourcePalette, PlacesTheMacroBlockByLayout)
{
    // The standard layout gives the same rectangles at both heights. The production layout has
    // larger knobs and moves the block with the height, from 420 at 764 to 533 at 951.
    const PlacementCase cases[] {
        { false, 764,
          { Rect (60, 438, 44, 44), Rect (144, 438, 44, 44), Rect (60, 526, 44, 44), Rect (144, 526, 44, 44) },
          { Rect (44, 488, 76, 20), Rect (128, 488, 76, 20), Rect (44, 576, 76, 20), Rect (128, 576, 76, 20) } },
        { false, 951,
          { Rect (60, 438, 44, 44), Rect (144, 438, 44, 44), Rect (60, 526, 44, 44), Rect (144, 526, 44, 44) },
          { Rect (44, 488, 76, 20), Rect (128, 488, 76, 20), Rect (44, 576, 76, 20), Rect (128, 576, 76, 20) } },
        { true, 951,
          { Rect (42, 533, 80, 80), Rect (126, 533, 80, 80), Rect (42, 645, 80, 80), Rect (126, 645, 80, 80) },
          { Rect (44, 617, 76, 20), Rect (128, 617, 76, 20), Rect (44, 729, 76, 20), Rect (128, 729, 76, 20) } },
        { true, 764,
          { Rect (42, 420, 80, 80), Rect (126, 420, 80, 80), Rect (42, 532, 80, 80), Rect (126, 532, 80, 80) },
          { Rect (44, 504, 76, 20), Rect (128, 504, 76, 20), Rect (44, 616, 76, 20), Rect (128, 616, 76, 20) } },
    };
    for (const auto& c : cases)
    {
        const palette::Placement at (c.production, c.height);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ (at.knob (i), c.knobs[(size_t) i]) << c.production << " " << c.height << " knob " << i;
            EXPECT_EQ (at.caption (i), c.captions[(size_t) i]) << c.production << " " << c.height << " caption " << i;
            // Captions double as items 11 to 14, so hit testing and the caption components have to
            // agree.
            EXPECT_EQ (at.item (11 + i), c.captions[(size_t) i]);
        }
    }

    const palette::Placement tall (true, 951);
    EXPECT_DOUBLE_EQ (tall.scale(), 951.0 / 764.0);
    // This is the centre line of the first knob row: 533 plus half of 80. At the design height it
    // is 460, and 460 times 1.2448 rounds to 573.
    EXPECT_EQ (tall.macroTop(), 573);
    // The scaled 110 is too tight: an 80 unit knob, a gap of 4, a caption of 20 and 8 units below
    // it need 112.
    EXPECT_EQ (tall.macroRowPitch(), 112) << "88 s rounds to 110";
    // Only vertical measures scale: y 44 becomes 55 and height 32 becomes 40, while x 16 and width
    // 104 stay.
    EXPECT_EQ (tall.item (0), Rect (16, 55, 104, 40));
}

TEST (ModSourcePalette, PagesPlaceThePalettesControls)
{
    MatrixPageRig production (true, 983);
    auto& palette = production.page->getPalette();
    // The palette is 32 units lower than the page's 983, which gives the 951 used in the placement
    // cases.
    ASSERT_EQ (palette.getHeight(), 951);
    EXPECT_EQ (palette.getKnob (0).getBounds(), Rect (42, 533, 80, 80));
    EXPECT_EQ (palette.getKnob (3).getBounds(), Rect (126, 645, 80, 80));
    EXPECT_EQ (palette.getCaption (1).getBounds(), Rect (128, 617, 76, 20));
    EXPECT_EQ (palette.getCaption (2).getBounds(), Rect (44, 729, 76, 20));

    MatrixPageRig designSized (true, 764);
    const auto at = designSized.page->getPalette().placement();
    // Items 11 to 14 are left out because the production layout moves the macro captions away from
    // their design position. The translation turns design coordinates into the palette's own.
    for (int item : { 0, 1, 5, 6, 10, 15, 16 })
        EXPECT_EQ (at.item (item), palette::kItems[(size_t) item].design.translated (-80, -32)) << item;

    MatrixPageRig standard;
    EXPECT_EQ (standard.page->getPalette().getCaption (3).getBounds(), Rect (128, 576, 76, 20));
}

// A UiModel with named macros whose renames are counted.
struct RenamingModel : test::NamedMacrosModel
{
    // Leaves names alone, so a caption's text can change in these tests only when the test edits
    // names and pushes.
    void setMacroName (std::size_t, const juce::String&) override { ++stored; }
    int stored = 0;
};

// A page on a chosen UI model, placed on an artboard as its parent. A null model is allowed.
struct PaletteRig
{
    explicit PaletteRig (preview::UiModel* model)
    {
        environment.model = model;
        environment.lookAndFeel = &look;
        page = std::make_unique<ModMatrixPage> (environment, &matrix, false);
        page->setBounds (0, 0, 1888, 796);
        artboard.addAndMakeVisible (*page);
    }

    ModSourcePalette& palette() const { return page->getPalette(); }
    void push() { page->setMatrixState (matrix.view); }

    wireframe::QuorvaneLookAndFeel look;
    test::CountingModMatrixModel matrix;
    ControlEnvironment environment;
    test::StandInArtboard artboard;
    // Last member, so it is destroyed first, while the look, the models and the artboard it refers
    // to still exist.
    std::unique_ptr<ModMatrixPage> page;
};

TEST (ModSourcePalette, PushesWithoutAModelShowZeroAndTheDefaultNames)
{
    PaletteRig rig (nullptr);
    // Moves one knob away from zero without telling listeners, so the push has to reset it and not
    // merely leave it at its start value.
    rig.palette().getKnob (2).setValue (0.7, juce::dontSendNotification);
    rig.push();
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (rig.palette().getKnob (i).getValue(), 0.0) << i;
        EXPECT_EQ (rig.palette().getCaption (i).getText(), "MACRO " + juce::String (i + 1));
    }
}

// A push must not pull a knob from under the user's hand, but the other knobs still follow, and
// the held one catches up with the first push after its release.
TEST (ModSourcePalette, PushesMoveKnobsThatNobodyHolds)
{
    RenamingModel model;
    PaletteRig rig (&model);
    model.values[104] = 0.25f;
    model.values[105] = 0.5f;
    rig.push();
    EXPECT_FLOAT_EQ ((float) rig.palette().getKnob (0).getValue(), 0.25f);
    EXPECT_FLOAT_EQ ((float) rig.palette().getKnob (1).getValue(), 0.5f);

    auto& held = rig.palette().getKnob (1);
    test::SyntheticMouse mouse (held);
    mouse.press ({}, { 20.0f, 20.0f });
    // Without an open gesture the rest would test an ordinary push.
    ASSERT_TRUE (held.isGestureOpen());
    model.values[105] = 0.9f;
    model.values[104] = 0.75f;
    rig.push();
    EXPECT_FLOAT_EQ ((float) held.getValue(), 0.5f) << "a knob being dragged keeps its position";
    EXPECT_FLOAT_EQ ((float) rig.palette().getKnob (0).getValue(), 0.75f);
    mouse.release();
    rig.push();
    // The value skipped during the drag is not lost: it is read from the model again.
    EXPECT_FLOAT_EQ ((float) held.getValue(), 0.9f);
}

// A name that changes in the model wins over a rename in progress. The editor closes and its text
// is dropped, because storing it would overwrite the name that just arrived.
TEST (ModSourcePalette, AnOpenRenameClosesWithoutStoringWhenTheNameMovesAway)
{
    RenamingModel model;
    PaletteRig rig (&model);
    auto& caption = rig.palette().getCaption (0);
    test::SyntheticMouse mouse (caption);
    mouse.doubleClick ({}, { 10.0f, 10.0f });
    ASSERT_TRUE (caption.isRenaming());

    // Pushes come in repeatedly, so one with an unchanged name must not interrupt typing.
    rig.push();
    EXPECT_TRUE (caption.isRenaming()) << "kept while the name stays";

    model.names[0] = "BASS"; // a preset load or an undo
    rig.push();
    EXPECT_FALSE (caption.isRenaming());
    EXPECT_EQ (caption.getText(), "BASS");
    EXPECT_EQ (caption.getTooltip(), "BASS");
    EXPECT_EQ (model.stored, 0);
}

TEST (ModSourcePalette, TheProductionLayoutDrawsEverythingWithTheFlatLook)
{
    MatrixPageRig rig (true, 983);
    // In the production layout the page's environment holds a FlatMatrixLook instead of the look
    // passed in. The cast gives null for any other type.
    auto* flat = dynamic_cast<FlatMatrixLook*> (rig.page->getEnvironment().lookAndFeel);
    ASSERT_NE (flat, nullptr);
    EXPECT_EQ (&rig.page->drawingLook(), flat);

    // Three separately drawn pieces, a palette tile, the close button and a row's clear cell, must
    // share this colour, which shows that they use the same look.
    const auto fill = juce::Colour (0xff121211).darker (0.2f);
    auto& palette = rig.page->getPalette();
    const auto tile = palette.placement().item (kVelocityItem);
    EXPECT_EQ (renderOf (palette).getPixelAt (tile.getRight() - 4, tile.getY() + 6), fill);
    auto* close = rig.page->findChildWithID ("mod.matrix.close");
    ASSERT_NE (close, nullptr);
    EXPECT_EQ (renderOf (*close).getPixelAt (4, 6), fill);
    EXPECT_EQ (renderOf (rig.row (0)).getPixelAt (1356, 28), fill) << "the clear cell";

    MatrixPageRig standard;
    // The standard layout keeps the look it was given.
    EXPECT_EQ (standard.page->getEnvironment().lookAndFeel, &standard.look);
}

TEST (ModSourcePalette, PaintsTilesHeadingsAndControlsInBothLayouts)
{
    for (const bool production : { false, true })
    {
        MatrixPageRig rig (production, 983);
        rig.ui.values[104] = 0.3f;
        rig.ui.values[106] = 0.8f;
        rig.ui.names[1] = "BASS";
        rig.route (0, { 6, 57, 40.0f, true });
        // The selected tile is the one sampled below, so its colour is the selection inset and not
        // the plain fill.
        rig.page->setSelectedSource (6);
        const auto image = renderOf (rig.page->getPalette());
        const auto tile = rig.page->getPalette().placement().item (kVelocityItem);
        // In production the inset is the panel colour moved 8 percent towards the accent; the
        // standard layout uses a fixed light grey.
        const auto well = production ? juce::Colour (0xff282726).interpolatedWith (juce::Colour (0xffef8e84), 0.08f)
                                     : juce::Colour (232, 232, 232);
        EXPECT_EQ (image.getPixelAt (tile.getX() + 4, tile.getY() + 4), well) << production;
        EXPECT_EQ (rig.page->getPalette().getCaption (1).getText(), "BASS");
        tarvelo::test::saveSnapshotIfAsked (renderOf (*rig.page), "QUORVANE_SNAPSHOT_DIR",
                                            production ? "matrix-page-production.png" : "matrix-page-standard.png");
    }
}

// Drawing first makes sure the looks have been in use. Controls must let go of a look before it is
// destroyed, and deleting the page puts that order to the test in both layouts.
TEST (ModSourcePalette, DestroyingThePageReleasesTheKnobsLooks)
{
    for (const bool production : { false, true })
    {
        MatrixPageRig rig (production, 983);
        rig.push();
        (void) renderOf (*rig.page);
        rig.page.reset();
        // The page has also left its parent, since a component removes itself from its parent when
        // deleted.
        EXPECT_EQ (rig.artboard.getNumChildComponents(), 1) << "only the menu layer stays";
    }
}
} // namespace
} // namespace tarvelo::ui
