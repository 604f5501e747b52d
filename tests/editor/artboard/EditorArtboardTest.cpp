/*
 * Tests the artboard itself: the value readout, menu layer, modulation source, matrix cache, page
 * switching, model binding, keys and the arpeggiator state. Many steps go through the environment,
 * the set of callbacks and pointers that the artboard hands to its controls, and the result is
 * read back from the artboard or processor. State reaches the screen on a tick, which tests
 * trigger by hand. Models that log their calls show what the artboard sent, including while it is
 * being unbound or destroyed.
 */
#include "editor/artboard/ArtboardFixture.h"

#include "editor/controls/SyntheticMouse.h"
#include "parameters/ParameterLookup.h"
#include "support/MessagePump.h"

#include <limits>

namespace tarvelo::ui::test
{
namespace
{
using Openings = std::vector<ArtboardPage>;

class EditorArtboardTest : public ArtboardFixture
{
protected:
    juce::Component& addChild (juce::Rectangle<int> bounds)
    {
        // Each child is held by its own pointer, so references returned earlier stay valid when
        // the vector grows.
        children.push_back (std::make_unique<juce::Component>());
        auto& child = *children.back();
        child.setBounds (bounds);
        artboard->addAndMakeVisible (child);
        return child;
    }

    // Belongs to the derived fixture, so the children are destroyed before the base fixture's
    // artboard, and a JUCE component leaves its parent when it is destroyed.
    std::vector<std::unique_ptr<juce::Component>> children;
};
} // namespace

//=================================================================================== readout

TEST_F (EditorArtboardTest, TheReadoutGoesAboveItsTargetOrBelowNearTheTopAndStaysInside)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> target;
        juce::String text;
        juce::Rectangle<int> readout;
    };
    // The readout is centred on its target, 6 pixels above it, and kept 8 pixels from the sides.
    // For "middle", x = 620 - 39 = 581 and y = 500 - 30 - 6 = 464. In the top left corner there is
    // no room above, so y = 20 + 6 = 26, and x is raised from -29 to 8. At the right edge, x is
    // limited to 2016 - 8 - 78 = 1930. Long text stops at a width of 200.
    const Case cases[] {
        { "top left corner", { 0, 0, 20, 20 }, "1", { 8, 26, 78, 30 } },
        { "middle", { 600, 500, 40, 40 }, "1", { 581, 464, 78, 30 } },
        { "right edge", { 2000, 500, 16, 16 }, "1", { 1930, 464, 78, 30 } },
        { "bottom edge", { 600, 1190, 16, 16 }, "1", { 569, 1154, 78, 30 } },
        { "long text", { 600, 500, 40, 40 }, juce::String::repeatedString ("WIDE ", 40), { 520, 464, 200, 30 } },
    };
    for (const auto& c : cases)
    {
        auto& target = addChild (c.target);
        artboard->showValueReadout (&target, c.text);
        EXPECT_TRUE (artboard->getValueReadout().isVisible()) << c.name;
        EXPECT_EQ (artboard->getValueReadout().getBounds(), c.readout) << c.name;
        EXPECT_EQ (artboard->getValueReadout().getText(), c.text) << c.name;
    }
}

TEST_F (EditorArtboardTest, ANullTargetShowsNothingAndOnlyTheOwnerOrNullHides)
{
    artboard->showValueReadout (nullptr, "1");
    EXPECT_FALSE (artboard->getValueReadout().isVisible());

    auto& owner = addChild ({ 100, 100, 20, 20 });
    auto& other = addChild ({ 200, 100, 20, 20 });
    auto& environment = artboard->getEnvironment();
    environment.showValue (&owner, "50 %");
    // The readout belongs to the control that showed it last, so a late hide from another control
    // must not remove it.
    environment.hideValue (&other);
    EXPECT_TRUE (artboard->getValueReadout().isVisible());
    environment.hideValue (&owner);
    EXPECT_FALSE (artboard->getValueReadout().isVisible());

    environment.showValue (&owner, "50 %");
    // Null hides the readout whoever owns it, which is why it is shown again first.
    environment.hideValue (nullptr);
    EXPECT_FALSE (artboard->getValueReadout().isVisible());
}

TEST_F (EditorArtboardTest, TheReadoutAndMenuLayerKeepTheirIds)
{
    EXPECT_EQ (artboard->getComponentID(), "quorvane.artboard");
    EXPECT_EQ (artboard->getBounds(), juce::Rectangle<int> (0, 0, 2016, 1206));
    EXPECT_EQ (artboard->getValueReadout().getComponentID(), "value.readout");
    EXPECT_FALSE (artboard->getValueReadout().isVisible());
    EXPECT_EQ (artboard->getMenuLayer().getComponentID(), "quorvane.menu-layer");
    EXPECT_EQ (artboard->getMenuLayer().getBounds(), juce::Rectangle<int> (64, 112, 1888, 982));
    EXPECT_TRUE (artboard->isOpaque());
    // The constructor's second argument decides this: the fixture's artboard passed the check
    // above, while one built with true must not claim to be opaque.
    EXPECT_FALSE (EditorArtboard (processor, true).isOpaque());
}

TEST_F (EditorArtboardTest, TheMenuLayerTakesTheOverlapWithTheMenuArea)
{
    struct Case
    {
        juce::Rectangle<int> area, layer;
    };
    // The layer is the part of the menu area that lies on the 2016 by 1206 artboard. An area
    // starting at 2000, 1000 keeps 2016 - 2000 = 16 by 1206 - 1000 = 206. An area wholly outside
    // gives an empty layer, but an empty area means no limit, and the layer then covers the whole
    // artboard.
    const Case cases[] {
        { { 97, 111, 1342, 710 }, { 97, 111, 1342, 710 } },
        { { 2000, 1000, 100, 300 }, { 2000, 1000, 16, 206 } },
        { { 3000, 3000, 10, 10 }, { 0, 0, 0, 0 } },
        { {}, { 0, 0, 2016, 1206 } },
    };
    for (const auto& c : cases)
    {
        artboard->setMenuArea (c.area);
        artboard->placeMenuLayer();
        EXPECT_EQ (artboard->getMenuLayer().getBounds(), c.layer) << c.area.toString();
    }
}

TEST_F (EditorArtboardTest, TheMenuAreaProviderReplacesTheEnvironmentsConstraint)
{
    auto& target = addChild ({ 10, 10, 20, 20 });
    artboard->setMenuAreaProvider ([] (juce::Component&) { return juce::Rectangle<int> (1, 2, 3, 4); });
    ASSERT_TRUE (artboard->getEnvironment().menuAreaFor);
    EXPECT_EQ (artboard->getEnvironment().menuAreaFor (target), juce::Rectangle<int> (1, 2, 3, 4));
    // Clearing the provider leaves the environment's function empty, so code that uses it has to
    // test it before calling.
    artboard->setMenuAreaProvider ({});
    EXPECT_FALSE (artboard->getEnvironment().menuAreaFor);
}

//========================================================================= modulation source

TEST_F (EditorArtboardTest, OnlyANewSourceInRangeIsSelectedAndMarksTheCacheDirty)
{
    // The first tick rebuilds the cache and clears its dirty flag, so a flag seen later comes from
    // a selection.
    artboard->refreshTick();
    ASSERT_FALSE (artboard->getMatrixCache().isDirty());
    const auto rebuilds = artboard->getMatrixCache().rebuildCount();
    // 19 is just past the last source, -1 lies below the range, 1 is already selected and 1000 is
    // far outside. All four must leave both the selection and the cache alone.
    for (const int ignored : { 19, -1, 1, 1000 })
    {
        artboard->selectModSource (ignored);
        EXPECT_EQ (artboard->getSelectedModSource(), 1) << ignored;
        EXPECT_FALSE (artboard->getMatrixCache().isDirty()) << ignored;
    }
    artboard->getEnvironment().selectModSource (18);
    EXPECT_EQ (artboard->getSelectedModSource(), 18);
    // The environment holds a pointer to the artboard's selection, so controls see the new source
    // without being told.
    EXPECT_EQ (*artboard->getEnvironment().selectedModSource, 18);
    EXPECT_TRUE (artboard->getMatrixCache().isDirty());
    // Selecting only marks the cache; the rebuild waits for the tick and happens once.
    artboard->refreshTick();
    EXPECT_EQ (artboard->getMatrixCache().rebuildCount(), rebuilds + 1);
}

TEST_F (EditorArtboardTest, TheEnvironmentReadsTheArtboardsMatrixCache)
{
    const auto& environment = artboard->getEnvironment();
    // The cast to the base class makes both sides the same pointer type, whatever offset the base
    // has inside the processor.
    EXPECT_EQ (environment.modMatrix, static_cast<preview::ModMatrixModel*> (&processor));
    // These compare addresses, not contents. Controls keep reading through the pointers, so a
    // rebuild has to refill the same tables rather than replace them.
    EXPECT_EQ (environment.modulationRowFor, &artboard->getMatrixCache().representativeRows());
    EXPECT_EQ (environment.matrixRows, &artboard->getMatrixCache().rows());
    EXPECT_EQ (environment.parameters, &processor.getParameterTree());
    EXPECT_NE (environment.lookAndFeel, nullptr);
}

TEST_F (EditorArtboardTest, AProcessorRowReachesTheCacheAndItsRowCount)
{
    const auto parameter = state::parameterIndexOf (std::string_view ("filter.drive"));
    ASSERT_GE (parameter, 0);
    // Rows name a destination, while the cache's tables are indexed by parameter, so both numbers
    // are needed. The checks for negative values come before the index is cast to an unsigned
    // type.
    const auto destination = processor.destinationForParameter (parameter);
    ASSERT_GE (destination, 0);
    processor.setRow (0, { 2, destination, 40.0f, false });
    processor.setRow (5, { 1, destination, 40.0f, false });
    artboard->refreshTick();
    EXPECT_EQ (artboard->getMatrixCache().rowCounts()[(size_t) parameter], 2);
    // Both rows drive the same parameter, so the count is 2. The row that stands for it is 5, not
    // simply the first one found.
    EXPECT_EQ (artboard->getMatrixCache().representativeRows()[(size_t) parameter], 5);
}

TEST_F (EditorArtboardTest, APostedMatrixOpeningArrivesOnlyWhileTheArtboardExists)
{
    artboard->getEnvironment().openModMatrix (3);
    // The request is posted, not carried out at once, so the page is still closed until the
    // messages have been pumped.
    EXPECT_FALSE (artboard->isOpen (ArtboardPage::modMatrix));
    tarvelo::test::pumpPendingMessages();
    EXPECT_TRUE (artboard->isOpen (ArtboardPage::modMatrix));

    auto doomed = makeArtboard();
    doomed->getEnvironment().openModMatrix (3);
    // Destroyed with its message still waiting. Delivering that message must not touch the deleted
    // artboard; getting past the pump is the whole check.
    doomed.reset();
    tarvelo::test::pumpPendingMessages();
    SUCCEED();
}

//=============================================================================== page closing

TEST_F (EditorArtboardTest, ClosingAPageThatIsNotOpenChangesNothing)
{
    int hooks = 0;
    artboard->onProductionPageClosing = [&] { ++hooks; };
    artboard->onProductionEffectsClosing = [&] { ++hooks; };
    // Registers with the environment and counts its refreshes, so a tick run by one of the close
    // calls would show up here.
    CountingControl control (artboard->getEnvironment());
    artboard->closeProductionPanel();
    artboard->closeMainPanel();
    artboard->closeEffects();
    artboard->closeModMatrix();
    EXPECT_EQ (hooks, 0);
    EXPECT_EQ (control.refreshes, 0); // no tick
    EXPECT_TRUE (artboard->getOpenings().empty());
}

TEST_F (EditorArtboardTest, ClosingTheProductionPanelStoresItsViewAndReenablesOnlyWhatWasEnabled)
{
    auto& enabled = addChild ({ 0, 0, 10, 10 });
    auto& disabled = addChild ({ 0, 0, 10, 10 });
    // Disabled before the page opens. Closing must not simply enable all children, or this one
    // would come back enabled.
    disabled.setEnabled (false);
    auto doomed = std::make_unique<juce::Component>();
    artboard->addAndMakeVisible (*doomed);
    CountingControl control (artboard->getEnvironment());

    int closing = 0;
    artboard->onProductionPageClosing = [&] { ++closing; };
    artboard->openProductionPanel();
    auto* page = artboard->pageIn (ArtboardPage::productionMain);
    ASSERT_NE (page, nullptr);
    EXPECT_FALSE (enabled.isEnabled());
    EXPECT_FALSE (doomed->isEnabled());
    EXPECT_TRUE (artboard->getMenuLayer().isEnabled());
    // Deletes a child that the open page has disabled. Closing the page later has to cope with a
    // remembered child that no longer exists.
    doomed.reset();
    // Both values differ from the starting view, so finding them in the processor after the close
    // shows that they were read from the page before it went away.
    page->setEnvelopeView (4);
    page->setLfoBank (2);
    const auto refreshesBefore = control.refreshes;

    artboard->closeProductionPanel();
    EXPECT_EQ (closing, 1);
    EXPECT_FALSE (artboard->isOpen (ArtboardPage::productionMain));
    EXPECT_TRUE (enabled.isEnabled());
    EXPECT_FALSE (disabled.isEnabled());
    EXPECT_GT (control.refreshes, refreshesBefore); // the tick ran without a page
    EXPECT_EQ (processor.getViewState().envelopeBank, 4);
    EXPECT_EQ (processor.getViewState().lfoBank, 2);

    artboard->openProductionPanel(); // opens on the remembered view
    EXPECT_EQ (artboard->pageIn (ArtboardPage::productionMain)->getEnvelopeView(), 4);
    EXPECT_EQ (artboard->pageIn (ArtboardPage::productionMain)->getLfoBank(), 2);
}

TEST_F (EditorArtboardTest, OpeningAPageClosesTheOthers)
{
    struct Case
    {
        ArtboardPage page;
        std::function<void (EditorArtboard&)> open;
    };
    const Case cases[] {
        { ArtboardPage::productionMain, [] (EditorArtboard& a) { a.openProductionPanel(); } },
        { ArtboardPage::productionEffects, [] (EditorArtboard& a) { a.openProductionEffects(); } },
        { ArtboardPage::modMatrix, [] (EditorArtboard& a) { a.openModMatrix (-1); } },
        { ArtboardPage::routing, [] (EditorArtboard& a) { a.openRoutingPage(); } },
        { ArtboardPage::classicMain, [] (EditorArtboard& a) { a.openMainPanel(); } },
        { ArtboardPage::classicEffects, [] (EditorArtboard& a) { a.openEffects(); } },
    };
    // Tries all 36 ordered pairs, including a page followed by itself. Each pair gets a new
    // artboard, because the production flag outlives the page that set it and would affect later
    // pairs.
    for (const auto& first : cases)
        for (const auto& second : cases)
        {
            auto a = makeArtboard();
            first.open (*a);
            second.open (*a);
            // Once a production page was opened, effects means the production effects.
            const auto expected = second.page == ArtboardPage::classicEffects && a->wasProductionPageOpened()
                                      ? ArtboardPage::productionEffects
                                      : second.page;
            for (const auto& c : cases)
                EXPECT_EQ (a->isOpen (c.page), c.page == expected)
                    << int (first.page) << " then " << int (second.page) << ": " << int (c.page);
        }
}

TEST_F (EditorArtboardTest, AfterAProductionPageEffectsOpenTheProductionEffects)
{
    artboard->openProductionPanel();
    artboard->openEffects();
    EXPECT_TRUE (artboard->isOpen (ArtboardPage::productionEffects));
    EXPECT_FALSE (artboard->isOpen (ArtboardPage::classicEffects));
}

TEST_F (EditorArtboardTest, BindingNoModelWithTheEffectsPageOpenClosesAllAndReopensOnlyIt)
{
    PeakModel model;
    model.peaks = { 1.0f, 1.0f };
    artboard->setUiModel (&model);
    auto& key = artboard->addKey (60, false, false);
    int effectsClosing = 0, effectsOpened = 0;
    artboard->onProductionEffectsClosing = [&] { ++effectsClosing; };
    artboard->onProductionEffectsOpened = [&] { ++effectsOpened; };
    artboard->openProductionEffects();

    tarvelo::test::ScopedShowingOverride showing (true);
    artboard->timerCallback();
    ASSERT_EQ (artboard->meterLevel (0), 1.0f);
    // The pressed key, the readout and the full meter are all state tied to the model about to be
    // removed, and each has to be cleared below.
    SyntheticMouse (key).press();
    auto& target = addChild ({ 100, 100, 20, 20 });
    artboard->showValueReadout (&target, "1");
    const auto openingsBefore = artboard->getOpenings().size();

    artboard->setUiModel (nullptr);
    EXPECT_EQ (effectsClosing, 1);
    // The first opening counts once and the reopening after the unbinding once more, with a single
    // close between them.
    EXPECT_EQ (effectsOpened, 2);
    EXPECT_FALSE (key.isPressedByPointer());
    // The release has to go to the old model, so the key is let go before the artboard drops its
    // pointer; otherwise the note would stay down there.
    EXPECT_EQ (model.log.count (Operation::releaseKey), 1);
    EXPECT_FALSE (artboard->getValueReadout().isVisible());
    EXPECT_EQ (artboard->meterLevel (0), 0.0f);
    EXPECT_EQ (artboard->meterLevel (1), 0.0f);
    // Only the page that was open returns, so the list grows by one entry, not one for each page
    // closed.
    EXPECT_EQ (artboard->getOpenings().size(), openingsBefore + 1);
    EXPECT_EQ (artboard->getOpenings().back(), ArtboardPage::productionEffects);
    EXPECT_TRUE (artboard->isOpen (ArtboardPage::productionEffects));
    EXPECT_FALSE (artboard->isOpen (ArtboardPage::productionMain));

    artboard->timerCallback(); // the detached model: no peaks
    EXPECT_EQ (artboard->meterLevel (0), 0.0f);
}

TEST_F (EditorArtboardTest, RememberingTheModulationViewWritesOnlyValidChanges)
{
    const auto before = processor.viewStateWord.load();
    // Comparing the stored word shows that repeating the current view writes nothing.
    artboard->rememberModulationView (0, 0); // the view state already says so
    EXPECT_EQ (processor.viewStateWord.load(), before);

    artboard->rememberModulationView (3, 1);
    EXPECT_EQ (processor.getViewState().envelopeBank, 3);
    EXPECT_EQ (processor.getViewState().lfoBank, 1);
    const auto written = processor.viewStateWord.load();

    artboard->rememberModulationView (6, 1); // no such envelope view
    EXPECT_EQ (processor.viewStateWord.load(), written);
    // The artboard itself remembers 6 although the processor's stored view stays at 3, so the two
    // can differ after an invalid view.
    EXPECT_EQ (artboard->rememberedEnvelopeView(), 6);
}

//====================================================================================== keys

TEST_F (EditorArtboardTest, KeysPlayTheModelAndDestroyingTheArtboardReleasesAPressedOne)
{
    // Declared before the artboard and so destroyed after it, as the artboard still calls the
    // model while it is being destroyed.
    CountingUiModel model;
    auto a = makeArtboard();
    a->setUiModel (&model);
    auto& key = a->addKey (62, false, false);
    a->addKey (63, true, false);
    SyntheticMouse (key).press();
    EXPECT_EQ (model.log.count (Operation::pressKey), 1);
    a.reset();
    // Exactly one release: the pressed key gets its key-up, and the second key, never pressed,
    // sends none.
    EXPECT_EQ (model.log.count (Operation::releaseKey), 1);
}

TEST_F (EditorArtboardTest, AKeyHeldByTheModelDrawsPressedAfterATick)
{
    PeakModel model;
    artboard->setUiModel (&model);
    auto& key = artboard->addKey (60, false, false);
    key.setBounds (100, 906, 65, 284);
    model.held[60] = true;
    artboard->refreshTick();
    EXPECT_TRUE (key.isHeldBySound());
    const auto image = artboard->createComponentSnapshot (key.getBounds());
    // The image covers just the key, so 32, 142 is the middle of its 65 by 284 pixels, away from
    // the edges.
    EXPECT_EQ (image.getPixelAt (32, 142), juce::Colour (0xffdedede));

    model.held[60] = false;
    artboard->refreshTick();
    EXPECT_FALSE (key.showsPressed());
    EXPECT_TRUE (model.log.count (Operation::releaseKey) == 0); // the sound's end is no key-up
}

//================================================================================ arpeggiator

TEST_F (EditorArtboardTest, TheMainPageGetsTheDecodedArpeggiatorOnEachTick)
{
    processor.setArpeggiatorWord (0x3C3); // on, latch, mode 4 (bit 9 and 0), octaves 4
    // Sync and rate are separate parameters, not part of the word. Sync is turned off before the
    // page opens, so the page has to combine both sources.
    processor.parameters.getParameter ("arp.sync")->setValueNotifyingHost (0.0f);
    artboard->openProductionPanel();
    const auto* page = artboard->pageIn (ArtboardPage::productionMain);
    ASSERT_NE (page, nullptr);
    // No tick is run in this test, so opening the page already has to fill in the state.
    const auto& state = page->arpeggiatorState();
    EXPECT_TRUE (state.enabled);
    EXPECT_TRUE (state.latch);
    EXPECT_EQ (state.mode, 4);
    EXPECT_EQ (state.octaves, 4);
    EXPECT_FALSE (state.sync);
    EXPECT_EQ (state.rateHz, processor.parameters.getRawParameterValue ("arp.rateHz")->load());
}
} // namespace tarvelo::ui::test
