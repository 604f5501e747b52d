/*
 * Checks what the artboard hands to its open page when the LFO state is pushed: the selected LFO's
 * index, its shape and the pitch readout, provided that a panel is set and the R73 main page is
 * open.
 */
#include "editor/lfo/LfoPanelFixture.h"

namespace tarvelo::ui044::test
{
TEST_F (LfoPanelFixture, TheR73MainPageGetsTheSelectedLfoItsShapeAndTheReadout)
{
    artboard->setLfoPanel (nullptr);
    artboard->openProductionPanel();
    auto* page = artboard->pageIn (ui::ArtboardPage::productionMain);
    ASSERT_NE (page, nullptr);
    artboard->pushLfoState();
    EXPECT_EQ (page->lfoShapeCount(), 0) << "nothing without a panel";

    artboard->setLfoPanel (panel.get());
    set ("lfo3.shape.editable", 1.0f);
    processor.editableShapeSlots[2].setShape (stepShape (0.5f));
    // Destination index 68 has a span of 12 semitones, so full depth gives the readout a scale of
    // 12.
    set ("lfo3.dest", 68.0f / 109.0f);
    set ("lfo3.depth", 1.0f);
    panel->selectLfo (2);
    artboard->pushLfoState();
    EXPECT_EQ (page->lfoShapeCount(), 1);
    EXPECT_EQ (page->lastLfoShape().first, 2);
    EXPECT_EQ (page->lastLfoShape().second, stepShape (0.5f));
    EXPECT_EQ (page->pitchReadoutCount(), 1);
    EXPECT_EQ (page->lastPitchReadout(), panel->pitchRouteReadout());
    EXPECT_FLOAT_EQ (page->lastPitchReadout().scale, 12.0f);

    // The slot is changed without a refresh of the panel; the push has to do that itself or it
    // would send the old shape.
    processor.editableShapeSlots[2].setShape (stepShape (0.25f));
    artboard->pushLfoState();
    EXPECT_EQ (page->lastLfoShape().second, stepShape (0.25f)) << "the panel refreshes first";
    // The panel belongs to the derived fixture and is destroyed before the inherited artboard,
    // which must not keep a pointer to it.
    artboard->setLfoPanel (nullptr);
}

TEST_F (LfoPanelFixture, WithoutTheR73MainPageNothingIsPushed)
{
    artboard->setLfoPanel (panel.get());
    artboard->pushLfoState();
    artboard->openModMatrix (-1);
    auto* matrix = artboard->pageIn (ui::ArtboardPage::modMatrix);
    ASSERT_NE (matrix, nullptr);
    ASSERT_EQ (artboard->pageIn (ui::ArtboardPage::productionMain), nullptr);
    artboard->pushLfoState();
    EXPECT_EQ (matrix->lfoShapeCount(), 0);
    EXPECT_EQ (matrix->pitchReadoutCount(), 0);
    artboard->setLfoPanel (nullptr);
}
} // namespace tarvelo::ui044::test
