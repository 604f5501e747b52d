#include "pages/matrix/MatrixPageRig.h"

#include "editor/controls/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
using test::MatrixPageRig;
using Operation = test::Operation;

constexpr int kRows = preview::ModMatrixModel::kNumRows;

TEST (ModMatrixPage, BuildsItsChildrenWithTheirIdsAndBounds)
{
    MatrixPageRig rig;
    auto& page = *rig.page;
    EXPECT_EQ (page.getComponentID(), "mod.matrix.page");
    EXPECT_TRUE (page.isOpaque());
    EXPECT_TRUE (page.getWantsKeyboardFocus());
    EXPECT_EQ (page.getSelectedSource(), 1);

    auto* close = page.findChildWithID ("mod.matrix.close");
    ASSERT_NE (close, nullptr);
    EXPECT_EQ (close->getBounds(), juce::Rectangle<int> (1632, 8, 96, 28));
    EXPECT_EQ (page.getPalette().getBounds(), juce::Rectangle<int> (16, 16, 248, 764));

    auto& viewport = page.getViewport();
    EXPECT_EQ (viewport.getComponentID(), "mod.matrix.viewport");
    // The width is the rows' 1440 plus 12 for the scroll bar, so the bar covers no part of a row.
    // The height of 704 shows 16 of the 24 rows.
    EXPECT_EQ (viewport.getBounds(), juce::Rectangle<int> (288, 74, 1452, 704));
    EXPECT_EQ (viewport.getViewedComponent(), &page.getRowsContainer());
    EXPECT_EQ (viewport.getScrollBarThickness(), 12);
    EXPECT_FALSE (viewport.isHorizontalScrollBarShown());
    EXPECT_EQ (viewport.getVerticalScrollBar().findColour (juce::ScrollBar::thumbColourId),
               juce::Colours::black.withAlpha (0.58f));

    auto& rows = page.getRowsContainer();
    EXPECT_EQ (rows.getComponentID(), "mod.matrix.rows");
    EXPECT_EQ (rows.getBounds().getWidth(), 1440);
    EXPECT_EQ (rows.getBounds().getHeight(), 1056);
    ASSERT_EQ (rows.getNumChildComponents(), kRows);
    for (int n = 0; n < kRows; ++n)
    {
        // Component ids count rows from 1, while indices and model rows count from 0.
        EXPECT_EQ (rig.row (n).getComponentID(), "mod.matrix.row." + juce::String (n + 1));
        EXPECT_EQ (rig.row (n).getBounds(), juce::Rectangle<int> (0, 44 * n, 1440, 44));
        EXPECT_EQ (rig.row (n).getIndex(), n);
    }
}

TEST (ModMatrixPage, RepaintsARowOnlyWhenItsLookMoves)
{
    MatrixPageRig rig;
    // Row 4 is the only one routed to source 1, so a change in that source's value can repaint one
    // row at most.
    rig.matrix.view.rows[4] = { 1, 0, 50.0f, false };
    rig.matrix.view.sourceValues[1] = 0.5f;
    EXPECT_EQ (rig.push(), kRows) << "the first push repaints every row";
    EXPECT_EQ (rig.push(), 0) << "an identical push repaints none";

    rig.matrix.view.sourceValues[1] = 0.5004f; // level code still 2560
    EXPECT_EQ (rig.push(), 0);
    // A repaint follows the level's code and not the raw float: 0.5 and 0.5004 share a code,
    // 0.5006 has the next one. Small movements of a source therefore cost no drawing.
    rig.matrix.view.sourceValues[1] = 0.5006f; // 2561
    EXPECT_EQ (rig.push(), 1);
    EXPECT_FLOAT_EQ (rig.row (4).getLevel(), 0.5006f);

    rig.matrix.view.routingRevision += 1; // not read
    EXPECT_EQ (rig.push(), 0);
}

TEST (ModMatrixPage, EmptyRowsShowNoLevelAndSourcesPastTheTableReadNone)
{
    MatrixPageRig rig;
    // Each source carries a value, so a level of 0 below must come from the rule for the row and
    // not from the data. Source 0 marks an empty row, 18 is the last source in the table and 19
    // lies past it.
    rig.matrix.view.sourceValues.fill (0.9f);
    rig.matrix.view.rows[0] = { 0, 3, 0.0f, false };
    rig.matrix.view.rows[1] = { 19, 3, 0.0f, false };
    rig.matrix.view.rows[2] = { 18, 3, 0.0f, false };
    rig.push();
    EXPECT_EQ (rig.row (0).getLevel(), 0.0f);
    EXPECT_EQ (rig.row (1).getLevel(), 0.0f);
    EXPECT_FLOAT_EQ (rig.row (2).getLevel(), 0.9f);
}

TEST (ModMatrixPage, ARouteMovingDownOneSourceAndUpSixtyFourDestinationsRepaints)
{
    MatrixPageRig rig;
    rig.route (7, { 2, 10, 30.0f, true });
    // Guards against comparing routes by a packed number. With 64 destinations to a source, the
    // old route gives 2 * 64 + 10 = 138 and the new one 1 * 64 + 74 = 138, so the row would keep
    // showing the old route.
    rig.matrix.view.rows[7] = { 1, 74, 30.0f, true };
    EXPECT_EQ (rig.push(), 1);
    EXPECT_EQ (rig.row (7).getSettings().destination, 74);
}

TEST (ModMatrixPage, SelectingASourceOutsideTheTableOrTheSameOneDoesNothing)
{
    MatrixPageRig rig;
    // 1 is the source selected from the start, and the others lie outside 0 to 18. The callback
    // must stay silent for both kinds.
    for (const int source : { 19, -1, 1, 1000 })
        rig.page->setSelectedSource (source);
    EXPECT_EQ (rig.page->getSelectedSource(), 1);
    EXPECT_TRUE (rig.selected.empty());

    rig.page->setSelectedSource (0);
    rig.page->setSelectedSource (18);
    EXPECT_EQ (rig.page->getSelectedSource(), 18);
    // Source 0 can be selected although it means no source in a row. The callback runs once for
    // each real change, in order.
    EXPECT_EQ (rig.selected, (std::vector<int> { 0, 18 }));
}

TEST (ModMatrixPage, FocusScrollsTwoRowsAboveTheRowWithinTheContent)
{
    struct Case
    {
        const char* name;
        bool production;
        int height;
        int row;
        int expectedY;
    };
    // The target is the row's top less two row heights, held to the content height less the view
    // height. Standard rows are 44 high, so row 23 asks for 924 and gets 352. Production rows are
    // 56 high: row 14 ends at 840 within the view of 891 and nothing moves, while row 15 ends at
    // 896, five pixels past it, and scrolls.
    const Case cases[] {
        { "standard, last row: 1012 - 88 clamped to 1056 - 704", false, 796, 23, 352 },
        { "production at 983, last row: 1288 - 112 clamped to 1344 - 891", true, 983, 23, 453 },
        { "standard, a row already in view", false, 796, 5, 0 },
        { "standard, row 17: 748 - 88", false, 796, 17, 352 },
        { "production at 983, row 16: 896 - 112", true, 983, 16, 453 },
        { "production at 983, row 15 reaching past the view: 840 - 112", true, 983, 15, 453 },
        { "production at 983, row 14 wholly in view", true, 983, 14, 0 },
    };
    for (const auto& c : cases)
    {
        MatrixPageRig rig (c.production, c.height);
        rig.push();
        rig.page->focusRow (c.row);
        EXPECT_EQ (rig.page->getViewport().getViewPositionY(), c.expectedY) << c.name;
        EXPECT_EQ (rig.row (c.row).getHighlightCount(), ModMatrixPage::kHighlightPushes) << c.name;
    }
}

TEST (ModMatrixPage, FocusOutsideTheRowsDoesNothing)
{
    MatrixPageRig rig;
    rig.push();
    // 24 is one past the last row. Neither index may scroll the list or start a highlight.
    for (const int row : { 24, -1 })
        rig.page->focusRow (row);
    EXPECT_EQ (rig.page->getViewport().getViewPositionY(), 0);
    for (int n = 0; n < kRows; ++n)
        EXPECT_EQ (rig.row (n).getHighlightCount(), 0);
}

TEST (ModMatrixPage, TheHighlightLastsEighteenPushes)
{
    MatrixPageRig rig;
    // Spends the repaint that each row gets on the first push, so that the counts below come from
    // the highlight alone.
    rig.push();
    rig.page->focusRow (23);
    EXPECT_EQ (rig.push(), 1) << "the first push after the focus shows the highlight";
    // Pushes count the highlight down but leave the look as it is, so a row is repainted twice in
    // all: when the highlight appears and when it ends.
    for (int push = 2; push <= 17; ++push)
    {
        EXPECT_EQ (rig.push(), 0) << push;
        EXPECT_GE (rig.row (23).getHighlightCount(), 1) << push;
    }
    EXPECT_EQ (rig.push(), 1) << "the eighteenth push ends it";
    EXPECT_EQ (rig.row (23).getHighlightCount(), 0);
    EXPECT_EQ (rig.push(), 0);
}

TEST (ModMatrixPage, LayoutsSizeTheListAndRows)
{
    MatrixPageRig production (true, 983);
    // The list takes the page height less 92, here 983 - 92 = 891, and the palette takes it less
    // 32, which gives 951.
    EXPECT_EQ (production.page->getViewport().getBounds(), juce::Rectangle<int> (288, 74, 1452, 891));
    EXPECT_EQ (production.page->getPalette().getHeight(), 951);
    EXPECT_EQ (production.page->getRowsContainer().getHeight(), 1344);
    EXPECT_EQ (production.row (3).getBounds(), juce::Rectangle<int> (0, 168, 1440, 56));
    EXPECT_EQ (production.row (3).cellBounds (kSourceColumn).getHeight(), 40.0f);

    // At a height of 100 those sums would leave 8 for the list and 68 for the palette. The list
    // keeps one row of 56 instead, and the palette keeps 764.
    MatrixPageRig shortProduction (true, 100);
    EXPECT_EQ (shortProduction.page->getViewport().getHeight(), 56);
    EXPECT_EQ (shortProduction.page->getPalette().getHeight(), 764);

    // The standard layout does not grow with the page: at 1100 the list and palette have the same
    // heights as at 796.
    MatrixPageRig standard (false, 1100);
    EXPECT_EQ (standard.page->getViewport().getHeight(), 704);
    EXPECT_EQ (standard.page->getPalette().getHeight(), 764);
    EXPECT_EQ (standard.row (3).getHeight(), 44);
    EXPECT_EQ (standard.row (3).cellBounds (kSourceColumn).getHeight(), 32.0f);
}

TEST (ModMatrixPage, EscapeClosesOnlyWithACallback)
{
    MatrixPageRig rig;
    // With no callback set, the key is reported as unused, so a parent component may still handle
    // it. Other keys stay unused even when there is a callback.
    EXPECT_FALSE (rig.page->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    int closes = 0;
    rig.page->onClose = [&] { ++closes; };
    EXPECT_FALSE (rig.page->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (rig.page->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (closes, 1);
}

TEST (ModMatrixPage, TheCloseWellClosesOnAReleaseInsideIt)
{
    MatrixPageRig rig;
    int closes = 0;
    rig.page->onClose = [&] { ++closes; };
    auto& well = *rig.page->findChildWithID ("mod.matrix.close");
    test::SyntheticMouse mouse (well);
    mouse.press ({}, { 10.0f, 10.0f });
    // The well is 96 wide, so x = 200 is outside and the release gives up the click. The second
    // press shows that an abandoned click does not block the next one.
    mouse.releaseAt ({ 200.0f, 10.0f });
    EXPECT_EQ (closes, 0);
    mouse.press ({}, { 10.0f, 10.0f });
    mouse.releaseAt ({ 90.0f, 20.0f });
    EXPECT_EQ (closes, 1);
}

TEST (ModMatrixPage, DestroyedInADepthDragEndsTheDepthEditOnce)
{
    MatrixPageRig rig;
    rig.route (2, { 1, 0, 10.0f, false });
    test::SyntheticMouse mouse (rig.row (2));
    mouse.press ({}, { 400.0f, 20.0f });
    mouse.dragTo ({ 450.0f, 20.0f });
    ASSERT_TRUE (rig.row (2).isDepthDragging());
    // Destroys the page with the mouse button still down. The model outlives the page in the rig,
    // so the edit begun by the drag must be ended on the way out, exactly once; otherwise the
    // model would be left with an open edit.
    rig.page.reset();
    EXPECT_EQ (rig.matrix.log.count (Operation::beginDepthEdit), 1);
    EXPECT_EQ (rig.matrix.log.count (Operation::endDepthEdit), 1);
    EXPECT_TRUE (rig.matrix.log.faults().empty());
}

TEST (ModMatrixPage, WithoutALookItDrawsWithTheSharedWireframeLook)
{
    MatrixPageRig rig;
    // Must come before the pages below are built. The rig's own page was made earlier, with the
    // rig's look.
    rig.environment.lookAndFeel = nullptr;
    ModMatrixPage bare (rig.environment, &rig.matrix, false);
    ModMatrixPage other (rig.environment, &rig.matrix, false);
    ModMatrixPage production (rig.environment, &rig.matrix, true);
    // Addresses are compared, not appearance: pages of one layout must share a single look object
    // instead of each making its own.
    EXPECT_EQ (&bare.drawingLook(), &other.drawingLook());
    EXPECT_NE (&bare.drawingLook(), &rig.look);
    EXPECT_NE (&production.drawingLook(), &bare.drawingLook()) << "the production layout draws with its own look";
    EXPECT_EQ (&bare.getGrain(), &other.getGrain()) << "one grain image for the process";
}
} // namespace
} // namespace tarvelo::ui
