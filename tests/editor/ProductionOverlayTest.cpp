/*
 * Exercises the production pages the artboard hosts in its overlay slots, and the transform that
 * fits a 1536 by 872 page into whatever area the artboard has. Each page test builds the editor
 * through the fixture, asks the artboard for the slot's component and casts it to the overlay
 * class. It then changes one side, such as a parameter, the stored view, the rack order or a
 * display setter, and reads the other. Parameter and rack order changes made on the processor
 * reach a page on the artboard's tick, which the tests call by hand.
 */
#include "editor/ProductionOverlay.h"

#include "editor/artboard/EditorArtboard.h"
#include "editor/envelope/EnvelopeGraph.h"
#include "editor/lfo/LfoGraph.h"
#include "editor/window/EditorWindowFixture.h"
#include "parameters/ParameterLookup.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>

namespace tarvelo::test
{
namespace
{
using ui::ArtboardPage;

// Source id of the control whose enabled state follows lfo1.sync in the tick test.
constexpr const char* kLfoDivisionId = "r34-e17c810f18e1cb3f365e443b";

class ProductionMainPage : public EditorWindowFixture
{
protected:
    ui::ProductionOverlay* overlay()
    {
        return dynamic_cast<ui::ProductionOverlay*> (editor->getArtboard().pageIn (ArtboardPage::productionMain));
    }

    void setParameter (const char* id, float value)
    {
        // The value is normalised, 0 to 1, and the id must exist because the lookup is
        // dereferenced directly. Nothing on the page is refreshed here.
        processor.parameters.getParameter (id)->setValueNotifyingHost (value);
    }
};
} // namespace

TEST (CentredPageTransform, LargestFitCentred)
{
    struct Case
    {
        juce::Rectangle<int> area;
        juce::Point<float> topLeft, bottomRight;
    };
    // The scale is the smaller of the two side ratios and the spare space is halved. For 2016 by
    // 1206 the ratios are 1.3125 and about 1.383, so the page becomes 2016 by 1144.5 and the spare
    // 61.5 leaves 30.75 above it. The last case scales by 0.5 and starts from the area's own
    // origin, not from zero.
    const Case cases[] {
        { { 0, 0, 1536, 872 }, { 0.0f, 0.0f }, { 1536.0f, 872.0f } },
        { { 0, 0, 2016, 1206 }, { 0.0f, 30.75f }, { 2016.0f, 1175.25f } }, // width-bound
        { { 0, 0, 3072, 872 }, { 768.0f, 0.0f }, { 2304.0f, 872.0f } },    // height-bound
        { { 10, 20, 768, 436 }, { 10.0f, 20.0f }, { 778.0f, 456.0f } },
    };
    for (const auto& c : cases)
    {
        const auto t = ui::centredPageTransform (c.area, 1536, 872);
        auto corner = [&] (float x, float y) {
            t.transformPoint (x, y);
            return juce::Point<float> (x, y);
        };
        EXPECT_EQ (corner (0.0f, 0.0f), c.topLeft) << c.area.toString();
        EXPECT_EQ (corner (1536.0f, 872.0f), c.bottomRight) << c.area.toString();
    }
}

TEST_F (ProductionMainPage, TheEditorOpensTheRealPageInItsOverlay)
{
    // The current state is unpacked, changed and packed again so that its other fields survive.
    // This has to come before open(), since the page takes its first view from the stored word.
    auto view = processor.getViewState();
    view.envelopeBank = 3;
    view.lfoBank = 2;
    processor.viewStateWord.store (state::packViewState (view));

    auto& editorWindow = open();
    // Saved ahead of the assertions, so the picture exists even when one of them ends the test.
    saveSnapshotIfAsked (editorWindow.createComponentSnapshot (editorWindow.getLocalBounds()), "QUORVANE_SNAPSHOT_DIR",
                         "editor-r73-main-page.png");
    auto& artboard = editorWindow.getArtboard();
    auto* slot = overlay();
    ASSERT_NE (slot, nullptr);
    auto* backdrop = slot->getParentComponent();
    ASSERT_NE (backdrop, nullptr);
    EXPECT_EQ (backdrop->getComponentID(), "production.overlay");
    EXPECT_TRUE (backdrop->isOpaque());
    EXPECT_EQ (backdrop->getBounds(), artboard.getLocalBounds());
    auto& page = slot->getPage();
    EXPECT_EQ (page.getComponentID(), "r73.main.page");
    EXPECT_EQ (page.getParentComponent(), slot);
    EXPECT_TRUE (page.isVisible());
    const auto expected = ui::centredPageTransform (artboard.getLocalBounds(), 1536, 872);
    // Maps the page's far corner through every parent up to the artboard. It matches only if
    // neither the slot nor the backdrop adds an offset or scale of its own.
    EXPECT_EQ (artboard.getLocalPoint (&page, juce::Point<float> (1536.0f, 872.0f)),
               juce::Point<float> (1536.0f, 872.0f).transformedBy (expected));

    // The remembered view reaches the page, and the page's view is what closing remembers.
    EXPECT_EQ (page.getEnvelopeView(), 3);
    EXPECT_EQ (page.getLfoBank(), 2);
    // Both values differ from the 3 and 2 stored earlier, so the remembered numbers can only have
    // come from the page.
    page.setEnvelopeView (5);
    page.setLfoBank (1);
    // Opening another page takes the overlay down, so slot and page are not used past this call.
    artboard.openRoutingPage();
    EXPECT_EQ (overlay(), nullptr);
    EXPECT_EQ (artboard.rememberedEnvelopeView(), 5);
    EXPECT_EQ (artboard.rememberedLfoBank(), 1);
}

TEST_F (ProductionMainPage, TheArtboardTickRefreshesThePage)
{
    auto& artboard = open().getArtboard();
    ASSERT_NE (overlay(), nullptr);
    auto& page = overlay()->getPage();
    auto* division = page.findComponentBySourceId (kLfoDivisionId);
    ASSERT_NE (division, nullptr);
    // Starting from disabled is what makes the later enabled state evidence of the tick.
    EXPECT_FALSE (division->isEnabled());
    setParameter ("lfo1.sync", 1.0f);
    artboard.refreshTick();
    EXPECT_TRUE (page.findComponentBySourceId (kLfoDivisionId)->isEnabled());
}

TEST_F (ProductionMainPage, TheArtboardsDisplaySettersReachThePage)
{
    open();
    ASSERT_NE (overlay(), nullptr);
    auto& page = overlay()->getPage();
    ui::StandInPage& slot = *overlay();
    slot.setMeterLevels (0.5f, 1.0f);
    slot.setWheelPositions (0.25f, 0.75f);
    slot.setOneNoteStatus (true, "BRIGHT", "D MAJOR");
    slot.setPresetName ("LEAD / GLASS");
    slot.setLfoPitchReadout ({ 12.0f, 0.0f, 1.0f, "+12 st" });
    dsp::mod::EditableShape shape;
    shape.points[1].y = 0.5f;
    // A shape is addressed to a bank, so it goes to the one the page is showing; the graph read
    // below displays that bank.
    slot.setLfoShape (page.getLfoBank(), shape);
    slot.setSampleRate (96000.0);

    // The ref must belong to a visible component, as the result is dereferenced at once.
    auto property = [&] (const char* ref, const char* name) { return page.findVisibleComponentByRef (ref)->getProperties()[name]; };
    // Half level lights 8 and full level 16, and the two channels differ so that swapped meters
    // would show.
    EXPECT_EQ ((int) property ("MTR-003", "r73.meter.lit"), 8);
    EXPECT_EQ ((int) property ("MTR-004", "r73.meter.lit"), 16);
    EXPECT_EQ ((double) property ("SH-653", "performance.value"), 0.25);
    EXPECT_EQ ((double) property ("SH-654", "performance.value"), 0.75);
    EXPECT_EQ (dynamic_cast<juce::Button&> (*page.findComponentBySourceId ("r73-one-note-header")).getButtonText(),
               "ONE NOTE ENGINE - D MAJOR");
    EXPECT_EQ (dynamic_cast<juce::Label&> (*page.findVisibleComponentByRef ("VAL-002")).getText(), "LEAD / GLASS");
    EXPECT_EQ (dynamic_cast<ui044::LfoGraph&> (*page.findVisibleComponentByRef ("DSP-006")).getPitchReadout().text, "+12 st");
    EXPECT_EQ (dynamic_cast<ui044::LfoGraph&> (*page.findVisibleComponentByRef ("DSP-006")).getShape().points[1].y, 0.5f);
    EXPECT_EQ (dynamic_cast<ui044::EnvelopeGraph&> (*page.findVisibleComponentByRef ("DSP-005")).getSampleRate(), 96000.0);
    EXPECT_EQ (slot.meterLevels(), (std::array<float, 2> { 0.5f, 1.0f })) << "the slot still records what it was given";
    EXPECT_TRUE (slot.showsOneNoteOn());
}

TEST_F (ProductionMainPage, AnEmptyFactoryBringsBackTheStandIn)
{
    // The window is only constructed here, leaving the test to change the factory before it opens
    // the panel itself.
    auto& artboard = construct().getArtboard();
    ui::installProductionMainPage (artboard);
    artboard.setPageFactory (ArtboardPage::productionMain, {});
    artboard.openProductionPanel();
    ASSERT_NE (artboard.pageIn (ArtboardPage::productionMain), nullptr);
    EXPECT_EQ (overlay(), nullptr);
}
} // namespace tarvelo::test

namespace tarvelo::test
{
TEST_F (ProductionMainPage, TheEffectsSlotOpensTheR73PedalBoardOnTheProcessorsRackOrder)
{
    auto& artboard = open().getArtboard();
    ui::installProductionEffectsPage (artboard);
    // An order other than the plain 0 to 4, set before opening, shows that the page reads the
    // processor at creation.
    processor.setRackOrder ({ 1, 0, 4, 3, 2 });
    artboard.openProductionEffects();
    auto* slot = dynamic_cast<ui::ProductionEffectsOverlay*> (artboard.pageIn (ArtboardPage::productionEffects));
    ASSERT_NE (slot, nullptr);
    auto* backdrop = slot->getParentComponent();
    ASSERT_NE (backdrop, nullptr);
    EXPECT_EQ (backdrop->getComponentID(), "production.effects.overlay");
    EXPECT_TRUE (backdrop->isOpaque());
    EXPECT_EQ (backdrop->getBounds(), artboard.getLocalBounds());
    auto& page = slot->getPage();
    const auto expected = ui::centredPageTransform (artboard.getLocalBounds(), 1536, 872);
    EXPECT_EQ (artboard.getLocalPoint (&page, juce::Point<float> (1536.0f, 872.0f)),
               juce::Point<float> (1536.0f, 872.0f).transformedBy (expected));
    EXPECT_EQ (page.getRackOrder(), (ui::r73::RackOrder { 1, 0, 4, 3, 2 }));

    // A preset's order reaches the page on the next tick; the page's order reaches the processor.
    processor.setRackOrder ({ 4, 3, 2, 1, 0 });
    artboard.refreshTick();
    EXPECT_EQ (page.getRackOrder(), (ui::r73::RackOrder { 4, 3, 2, 1, 0 }));
    // Invokes the page's callback directly, as a reorder on the page would. The processor has the
    // new order at once, with no tick between.
    page.onRackOrderChanged ({ 0, 1, 2, 3, 4 });
    EXPECT_EQ (processor.getRackOrder(), (std::array<std::uint8_t, 5> { 0, 1, 2, 3, 4 }));
    saveSnapshotIfAsked (backdrop->createComponentSnapshot (backdrop->getLocalBounds()), "QUORVANE_SNAPSHOT_DIR",
                         "editor-r73-effects-page.png");
}
} // namespace tarvelo::test
