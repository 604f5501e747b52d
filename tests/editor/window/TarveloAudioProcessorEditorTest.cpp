/*
 * Tests the editor window from its first layout to its painting. construct() gives the wireframe
 * layout with no page open, while open() restores the stored view and so enters the production
 * layout. From there the tests follow page and width between the processor's view word and the
 * window, in both directions, and check chrome geometry, tabs, notices, file drags, undo buttons
 * and colours. Clicks and notice timeouts arrive through the message loop, so those tests have to
 * pump messages before they look.
 */
#include "editor/window/TarveloAudioProcessorEditor.h"

#include "editor/looks/UiPalette.h"
#include "editor/window/EditorGeometry.h"
#include "EditorWindowFixture.h"

#include "support/MessagePump.h"

#include <stdexcept>
#include <vector>

namespace tarvelo::test
{
namespace
{
using ui::ArtboardPage;
using Openings = std::vector<ArtboardPage>;

juce::Component& child (juce::Component& parent, const char* id)
{
    auto* found = parent.findChildWithID (id);
    EXPECT_NE (found, nullptr) << id;
    return *found;
}

skin::SkinSettingsButton& settingsButtonOf (juce::Component& editor)
{
    for (auto* c : editor.getChildren())
        if (auto* button = dynamic_cast<skin::SkinSettingsButton*> (c))
            return *button;
    ADD_FAILURE() << "no settings button";
    throw std::logic_error ("no settings button");
}

class EditorWindow : public EditorWindowFixture
{
};

TEST_F (EditorWindow, OpensInTheWireframeLayoutHeldToItsLimitsAndRatio)
{
    auto& e = construct();
    EXPECT_EQ (e.getBounds(), juce::Rectangle<int> (0, 0, 1210, 724));
    EXPECT_FALSE (e.isProductionLayout());
    const auto* c = e.getConstrainer();
    ASSERT_NE (c, nullptr);
    EXPECT_EQ (c->getMinimumWidth(), 1008);
    EXPECT_EQ (c->getMinimumHeight(), 603);
    EXPECT_EQ (c->getMaximumWidth(), 2016);
    EXPECT_EQ (c->getMaximumHeight(), 1206);
    // The ratio is that of both limits: 1008 / 603 and 2016 / 1206 each give 1.6716418.
    EXPECT_FLOAT_EQ (static_cast<float> (c->getFixedAspectRatio()), 1.6716418f);
    EXPECT_TRUE (e.getArtboard().getOpenings().empty());
}

TEST_F (EditorWindow, AFreshInstanceOpensOnTheMainPageAtTheDefaultWidthWithoutStoringIt)
{
    auto& e = open();
    EXPECT_EQ (e.getBounds(), juce::Rectangle<int> (0, 0, 1210, 679));
    EXPECT_TRUE (e.isProductionLayout());
    EXPECT_EQ (e.getArtboard().getOpenings(), Openings { ArtboardPage::productionMain });
    // Opening at the default width must not write that width into the processor's state, or a
    // merely viewed instance would carry a stored size.
    EXPECT_EQ (processor.viewStateWord.load(), TarveloAudioProcessor::kViewStateDefault);
    EXPECT_EQ (e.getArtboard().getBounds(), juce::Rectangle<int> (0, 0, 1536, 872));
    EXPECT_EQ (e.getArtboard().getMenuLayer().getBounds(), juce::Rectangle<int> (97, 111, 1342, 710));
}

TEST_F (EditorWindow, TheStoredPageOpensItsPages)
{
    // Pages 2 and 3 open on top of the main page, whereas a restored page 1 opens the effects page
    // alone.
    const struct
    {
        int page;
        Openings openings;
    } cases[] = {
        { 1, { ArtboardPage::productionEffects } },
        { 2, { ArtboardPage::productionMain, ArtboardPage::modMatrix } },
        { 3, { ArtboardPage::productionMain, ArtboardPage::routing } },
    };
    for (const auto& c : cases)
    {
        storeView (c.page, 0);
        // The word is kept for comparison because restoring a view lays the window out, and that
        // must not write anything back.
        const auto word = processor.viewStateWord.load();
        auto& e = open();
        EXPECT_EQ (e.getArtboard().getOpenings(), c.openings) << "page " << c.page;
        EXPECT_EQ (processor.viewStateWord.load(), word) << "page " << c.page;
    }
}

TEST_F (EditorWindow, TheWidthComesFromTheViewElseTheInterfaceFile)
{
    // A stored width wins, and 0 passes the choice to the interface file. There 700 lies below the
    // smallest production width, 768, and gives the default 1210 rather than being clamped, while
    // the upper limit 2304 is accepted.
    const struct
    {
        int storedWidth, fileWidth;
        juce::Rectangle<int> bounds;
    } cases[] = {
        { 1500, 0, { 0, 0, 1500, 842 } },
        { 0, 700, { 0, 0, 1210, 679 } },
        { 0, 2304, { 0, 0, 2304, 1293 } },
    };
    for (const auto& c : cases)
    {
        storeView (0, c.storedWidth);
        if (c.fileWidth != 0)
            writeInterfaceWidthSetting (c.fileWidth);
        EXPECT_EQ (open().getBounds(), c.bounds) << c.storedWidth << " " << c.fileWidth;
    }
}

TEST_F (EditorWindow, TheChromeLayoutStoresOnlyAValidViewWord)
{
    auto& e = open();
    // The height follows the production ratio, 842 for 1500, which is what lets the layout store
    // the width.
    e.setSize (1500, ui::productionHeightFor (1500));
    auto view = processor.getViewState();
    EXPECT_EQ (view.editorWidth, 1500);
    EXPECT_EQ (view.page, 0);

    // The stored envelope view, LFO bank and dice options stay as they were.
    view.envelopeBank = 5;
    view.lfoBank = 2;
    view.randomizeSound = true;
    processor.viewStateWord.store (state::packViewState (view));
    auto* page = e.getArtboard().pageIn (ui::ArtboardPage::productionMain);
    ASSERT_NE (page, nullptr);
    page->setEnvelopeView (5); // the open page shows what it stores when it closes
    page->setLfoBank (2);
    // Opening the page makes the editor write the view word again; page becomes 3 and the other
    // fields have to survive.
    e.getArtboard().openRoutingPage();
    const auto stored = state::unpackViewState (processor.viewStateWord.load());
    EXPECT_TRUE (stored.isValid());
    EXPECT_EQ (stored.page, 3);
    EXPECT_EQ (stored.editorWidth, 1500);
    EXPECT_EQ (stored.envelopeBank, 5);
    EXPECT_EQ (stored.lfoBank, 2);
    EXPECT_TRUE (stored.randomizeSound);

    // A size off the production ratio keeps the stored width.
    e.setSize (1600, 700);
    e.layoutChrome();
    // At 1600 wide the ratio asks for a height near 898, so 700 does not count as a production
    // size and 1600 is not stored.
    EXPECT_EQ (processor.getViewState().editorWidth, 1500);
}

TEST_F (EditorWindow, ChromeGeometryAtTheSizeLimits)
{
    auto& e = open();
    auto& lightCpu = dynamic_cast<ui::LightCpuButton&> (child (e, "quorvane.light-cpu"));

    e.setSize (768, ui::productionHeightFor (768));
    EXPECT_EQ (e.getBounds(), juce::Rectangle<int> (0, 0, 768, 431));
    const auto rowTop = child (e, "quorvane.undo").getY();
    // At the smallest width the buttons are 96 wide with gaps of 6, so they start at 183, 285, 387
    // and 489.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (child (e, ui::kNavigationButtonIds[i]).getBounds(), juce::Rectangle<int> (183 + (int) i * 102, rowTop, 96, 16));
    // withY (0) drops the row's vertical position, so just x and size are compared. The icons are
    // 16 wide with the same gap of 6: undo at 700, redo at 722, settings at 744.
    EXPECT_EQ (child (e, "quorvane.undo").getBounds().withY (0), juce::Rectangle<int> (700, 0, 16, 16));
    EXPECT_EQ (child (e, "quorvane.redo").getX(), 722);
    // The button takes its full label width but is capped at 99 here, so the expected value
    // depends on the font.
    EXPECT_EQ (child (e, "quorvane.light-cpu").getWidth(), std::min (lightCpu.fullLabelWidth(), 99));
    EXPECT_EQ (settingsButtonOf (e).getBounds().withY (0), juce::Rectangle<int> (744, 0, 16, 16));

    e.setSize (2304, ui::productionHeightFor (2304));
    EXPECT_EQ (e.getBounds(), juce::Rectangle<int> (0, 0, 2304, 1293));
    // The window is three times as wide as at the lower limit, yet the chrome does not scale with
    // it: 96 becomes 150 and 16 becomes 64.
    EXPECT_EQ (child (e, "quorvane.navigation.0").getWidth(), 150);
    EXPECT_EQ (child (e, "quorvane.undo").getWidth(), 64);
}

TEST_F (EditorWindow, ThePageRegionFillsAWindowOfItsSize)
{
    // At 1344 by 754 the scale is exactly 1 and the transform only shifts. The shift of 96 centres
    // the region across the 1536 wide artboard: 96 + 1344 + 96.
    const auto t = ui::productionTransform (1344.0f, 754.0f);
    EXPECT_EQ (t, juce::AffineTransform::translation (-96.0f, -68.0f));
    EXPECT_FLOAT_EQ (ui::wireframeTransform (1008.0f, 603.0f).mat00, 0.5f);
}

TEST_F (EditorWindow, TheMainPageHookPlacesTheSettingsAreaExactly)
{
    auto& e = open();
    const auto area = e.getSettingsButtonArea();
    // EXPECT_EQ is deliberate on these floats: a change in the last bit of the calculation fails,
    // where EXPECT_FLOAT_EQ would let it pass.
    EXPECT_EQ (area.getX(), 1344.6099853515625f);
    EXPECT_EQ (area.getY(), 74.7363510131836f);
    EXPECT_EQ (area.getWidth(), 27.54092025756836f);
    EXPECT_EQ (area.getHeight(), 27.54092025756836f);
}

TEST_F (EditorWindow, TheEffectsTabEntersProductionFirst)
{
    auto& e = construct();
    // triggerClick() posts the click as a message, so nothing has happened until the pump below
    // runs.
    dynamic_cast<juce::Button&> (child (e, "quorvane.navigation.1")).triggerClick();
    pumpPendingMessages();
    EXPECT_TRUE (e.isProductionLayout());
    // The main page is opened first and stays open beneath the effects page, unlike a restored
    // page 1.
    EXPECT_EQ (e.getArtboard().getOpenings(), (Openings { ArtboardPage::productionMain, ArtboardPage::productionEffects }));
    EXPECT_TRUE (dynamic_cast<juce::Button&> (child (e, "quorvane.navigation.1")).getToggleState());
    EXPECT_EQ (processor.getViewState().page, 1);
}

TEST_F (EditorWindow, TheMatrixTabLeavesAnOpenMatrixOpen)
{
    auto& e = open();
    auto& tab = dynamic_cast<juce::Button&> (child (e, "quorvane.navigation.2"));
    // Both clicks are queued before the pump. If the tab toggled the matrix, the second would
    // close it again.
    tab.triggerClick();
    tab.triggerClick();
    pumpPendingMessages();
    EXPECT_EQ (e.getArtboard().getOpenings(), (Openings { ArtboardPage::productionMain, ArtboardPage::modMatrix }));
    EXPECT_TRUE (tab.getToggleState());
    EXPECT_EQ (processor.getViewState().page, 2);

    // This call does toggle, so it closes the matrix, and the tab's state has to follow.
    e.toggleModMatrix();
    EXPECT_TRUE (e.getArtboard().isOpen (ArtboardPage::productionMain));
    EXPECT_FALSE (tab.getToggleState());
}

TEST_F (EditorWindow, ANewerNoticeKeepsItsFullTime)
{
    auto& e = open();
    auto& label = dynamic_cast<juce::Label&> (child (e, "preset.import.status"));
    e.showNotice ("first", 100);
    juce::Thread::sleep (60);
    e.showNotice ("second", 200);
    // The predicate never holds, so the pump runs its full 120 ms. That ends about 180 ms after
    // the first notice, past its 100 ms hide, but before the second is due to go at about 260 ms.
    EXPECT_FALSE (pumpMessagesUntil ([] { return false; }, 120));
    EXPECT_TRUE (label.isVisible());
    EXPECT_EQ (label.getText(), "second");
    EXPECT_TRUE (pumpMessagesUntil ([&] { return ! label.isVisible(); }, 2000));

    e.showNotice ("shown", 50);
    // An empty text hides the label at once, without waiting for the 50 ms of the notice before
    // it.
    e.showNotice ({}, 50);
    EXPECT_FALSE (label.isVisible());
    pumpMessagesUntil ([] { return false; }, 150); // lets the pending hides run
}

TEST_F (EditorWindow, ANoticeThatOutlivesItsEditorDoesNothing)
{
    open().showNotice ("late", 20);
    editor.reset();
    // The hide runs after the editor is gone; the sanitizer build checks that it touches nothing.
    pumpMessagesUntil ([] { return false; }, 150);
    SUCCEED();
}

TEST_F (EditorWindow, AcceptsOneFolderOrOneImportableFile)
{
    const auto folder = temp.file ("bank");
    folder.createDirectory();
    // Extensions match in any case, as .ZIP and .Aiff show. Two files are refused together, and so
    // is an empty list.
    const struct
    {
        juce::StringArray files;
        bool accepted;
    } cases[] = {
        { { folder.getFullPathName() }, true },
        { { temp.file ("X.ZIP").getFullPathName() }, true },
        { { temp.file ("a.quorvanepreset").getFullPathName() }, true },
        { { temp.file ("a.Aiff").getFullPathName() }, true },
        { { temp.file ("notes.txt").getFullPathName() }, false },
        { { temp.file ("a.wav").getFullPathName(), temp.file ("b.wav").getFullPathName() }, false },
        { {}, false },
    };
    auto& e = open();
    for (const auto& c : cases)
        EXPECT_EQ (e.isInterestedInFileDrag (c.files), c.accepted) << c.files.joinIntoString (",");
}

TEST_F (EditorWindow, UndoAndRedoFollowTheHistoryAndDrawIconsInProduction)
{
    auto& e = construct();
    auto& undo = dynamic_cast<ui::ProductionIconButton&> (child (e, "quorvane.undo"));
    auto& redo = dynamic_cast<ui::ProductionIconButton&> (child (e, "quorvane.redo"));
    EXPECT_FALSE (undo.isEnabled());
    EXPECT_FALSE (redo.isEnabled());
    EXPECT_FALSE (undo.isIconMode());
    EXPECT_EQ (undo.getTooltip(), "Undo the last edit or One Note roll");
    EXPECT_EQ (redo.getTooltip(), "Redo the last undone edit");
    // Restoring the view switches to the production layout, and with it the two buttons from text
    // to icons.
    e.restoreViewState();
    EXPECT_TRUE (undo.isIconMode());
    EXPECT_TRUE (redo.isIconMode());
}

TEST_F (EditorWindow, PaintsBlackInProductionAndTheChromeInThePalette)
{
    auto& e = open();
    // The window's own fill, under the artboard and the page it shows.
    juce::Image fill (juce::Image::ARGB, 4, 4, true);
    {
        juce::Graphics g (fill);
        // Calling paint() directly draws the window without its children, so the pixel shows its
        // own fill.
        e.paint (g);
    }
    EXPECT_EQ (fill.getPixelAt (1, 1), juce::Colours::black);

    // The middle line of the gear button's menu icon.
    auto& settings = settingsButtonOf (e);
    const auto centre = settings.getBounds().getCentre();
    // The snapshot covers the button's bounds, so its origin is subtracted from the centre, which
    // is in window coordinates.
    const auto before = e.createComponentSnapshot (settings.getBounds(), false).getPixelAt (centre.x - settings.getX(), centre.y - settings.getY());
    const auto saved = ui::uiPalette();
    auto replaced = saved;
    replaced.selection = juce::Colour (0xff00ff00);
    ui::applyUiPalette (replaced);
    e.repaint();
    const auto after = e.createComponentSnapshot (settings.getBounds(), false).getPixelAt (centre.x - settings.getX(), centre.y - settings.getY());
    // The palette is shared by the whole process, so the saved copy goes back before the checks,
    // and later tests see the usual colours.
    ui::applyUiPalette (saved);
    EXPECT_NE (before, after);
    EXPECT_GT (after.getGreen(), after.getRed());
}
} // namespace
} // namespace tarvelo::test
