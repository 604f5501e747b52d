/*
 * Calls the callbacks that the artboard installs on its pages and checks what reaches the
 * processor, the LFO panel, the view state, the One Note actions and the preset bar. A test opens
 * a page, takes it from its slot by type, calls a callback as a control on the page would, then
 * reads the processor, and often the page too, to see that the new state was pushed back. The
 * fixture binds the processor as model and empties the undo history, so step counts start from
 * zero. Tests that need another page generation or preset bar build their own board on the same
 * processor. The bit table test at the top needs no artboard.
 */
#include "editor/artboard/ArtboardFixture.h"

#include "editor/EditorPresetBar.h"
#include "editor/lfo/LfoPanel.h"
#include "editor/navigation/ArpeggiatorFields.h"
#include "editor/onenote/OneNoteActions.h"
#include "engine/notes/ArpSettings.h"
#include "pages/presets/PresetBar.h"
#include "parameters/ParameterLookup.h"
#include "state/ViewState.h"

#include <optional>

namespace tarvelo::ui::test
{
namespace
{
// The mode is split over the arpeggiator word: mode 3 sets both bits 2 and 3, while mode 4 sets
// bit 9 and leaves those two clear. Together the masks make 0x20C, which a mode write has to clear
// first whatever the new value is.
constexpr std::uint32_t kModeLowBits = 0xCu, kModeHighBit = 0x200u;

// An r73 main page that records the preset names it is given.
class NamedMainPage : public ProductionMainStandIn
{
public:
    // Appends instead of overwriting, so a test can count the pushes even when the same name comes
    // twice.
    void setPresetName (const juce::String& name) override { names.add (name); }
    juce::StringArray names;
};

class PageCallbacks : public ArtboardFixture
{
protected:
    PageCallbacks()
    {
        // The model is bound before the history is cleared, so nothing recorded while binding can
        // count as a step in a test.
        artboard->setUiModel (&processor);
        processor.getEditHistory().clear();
    }

    // The open is synchronous, so the page can be fetched in the next statement. Use the reference
    // only while this page stays in its slot.
    ProductionMainStandIn& openMain()
    {
        artboard->openProductionPanel();
        return *dynamic_cast<ProductionMainStandIn*> (artboard->pageIn (ArtboardPage::productionMain));
    }

    [[nodiscard]] std::uint32_t word() const { return processor.getArpeggiatorWord(); }
    [[nodiscard]] std::size_t steps() { return processor.getEditHistory().undoSize(); }
    // The tree gives the value in the parameter's own units, not normalised to 0..1, so a rate
    // compares directly with 3.0. An unknown id would give a null pointer here, so the id must
    // exist.
    [[nodiscard]] float rawValue (const char* id) { return processor.getParameterTree().getRawParameterValue (id)->load(); }
};

// A preset bar maker for the artboards built in the test's scope, restoring the one before.
class ScopedPresetBarMaker
{
public:
    // The old maker is saved in the initialiser list, before the body installs the new one.
    // Declare this object ahead of the board it is meant for: the maker is then in place when the
    // board is built and is put back after the board is destroyed.
    explicit ScopedPresetBarMaker (bool withPresetManager) : previous (installedPresetBarMaker())
    {
        // The flag is captured by value because the maker runs later, when a board is built, and
        // the constructor's parameter is gone by then.
        installPresetBarMaker ([withPresetManager] (wireframe::QuorvaneLookAndFeel& look, state::PresetManager& presets,
                                                    const juce::String& version, juce::Component& host, PresetBarCallbacks)
                               {
                                   // Without a manager the bar gets null even though the board
                                   // passes one in, which is how a test gets a bar with no presets
                                   // behind it.
                                   auto bar = std::make_unique<PresetBar> (look, withPresetManager ? &presets : nullptr, version);
                                   bar->host = &host;
                                   return presetBarView (std::move (bar), withPresetManager);
                               });
    }
    ~ScopedPresetBarMaker() { installPresetBarMaker (previous); }

private:
    PresetBarMaker previous;
};
} // namespace

//=============================================================================== arpeggiator

TEST (ArpeggiatorFieldBits, EachFieldWritesItsBitsOnlyInRange)
{
    // An empty bits means the write must be refused. Otherwise the clear mask is applied before
    // the set bits: going from mode 3 (0xC) to mode 4, clearing 0x20C and then setting 0x200
    // leaves just 0x200.
    struct Case
    {
        const char* field;
        int value;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> bits; // clear, set
    };
    // The limits of each field are covered from both sides. Rate sits in bits 4 to 6, so 7 becomes
    // 0x70 and 8 no longer fits. Octaves are counted from 1 but stored from 0 in bits 7 and 8: 1
    // writes 0, 4 writes 3 << 7 = 0x180, and 0 and 5 are refused. A switch takes a nonzero value
    // as on, so enabled 7 still sets one bit. Sync has no bits in the word, being a parameter of
    // its own.
    const Case cases[] {
        { "enabled", 1, { { 0x1u, 0x1u } } },   { "enabled", 7, { { 0x1u, 0x1u } } },    { "enabled", 0, { { 0x1u, 0u } } },
        { "latch", 1, { { 0x2u, 0x2u } } },     { "latch", 0, { { 0x2u, 0u } } },        { "mode", 0, { { 0x20Cu, 0u } } },
        { "mode", 3, { { 0x20Cu, 0xCu } } },    { "mode", 4, { { 0x20Cu, 0x200u } } },   { "mode", 5, std::nullopt },
        { "mode", -1, std::nullopt },           { "rate", 0, { { 0x70u, 0u } } },        { "rate", 7, { { 0x70u, 0x70u } } },
        { "rate", 8, std::nullopt },            { "rate", -1, std::nullopt },            { "octaves", 1, { { 0x180u, 0u } } },
        { "octaves", 4, { { 0x180u, 0x180u } } }, { "octaves", 0, std::nullopt },        { "octaves", 5, std::nullopt },
        { "sync", 1, std::nullopt },            { "swing", 1, std::nullopt },
    };
    for (const auto& c : cases)
    {
        const auto bits = arpeggiatorFieldBits (c.field, c.value);
        // Must stop the test on a mismatch, since the expected pair is dereferenced below once the
        // actual one is known to exist.
        ASSERT_EQ (bits.has_value(), c.bits.has_value()) << c.field << " " << c.value;
        if (bits)
        {
            EXPECT_EQ (bits->clear, c.bits->first) << c.field << " " << c.value;
            EXPECT_EQ (bits->set, c.bits->second) << c.field << " " << c.value;
            // Every write decodes to the field's own value.
            const auto decoded = dsp::ArpSettings::decode (bits->set);
            // Just the set bits are decoded, as if the rest of the word were zero: 0x200 must give
            // mode 4, 0x70 rate 7, and 0x180 four octaves, counted from 1 again.
            if (juce::String (c.field) == "mode")
                EXPECT_EQ (decoded.mode, c.value);
            if (juce::String (c.field) == "rate")
                EXPECT_EQ (decoded.rate, c.value);
            if (juce::String (c.field) == "octaves")
                EXPECT_EQ (decoded.octaves, c.value);
        }
    }
}

TEST_F (PageCallbacks, ModeFourSetsBitNineAndClearsBitsTwoAndThreeAsOneStep)
{
    auto& page = openMain();
    page.onArpeggiatorChange ("mode", 3);
    // Both low bits have to be set at this point, or their being clear after the next change would
    // prove nothing.
    ASSERT_EQ (word() & kModeLowBits, kModeLowBits);
    const auto before = steps();
    page.onArpeggiatorChange ("mode", 4);
    EXPECT_EQ (word() & kModeLowBits, 0u);
    EXPECT_EQ (word() & kModeHighBit, kModeHighBit);
    // Clearing bits 2 and 3 and setting bit 9 must be one change to the word; done as two edits it
    // would add two undo steps, with a wrong mode between them.
    EXPECT_EQ (steps(), before + 1);
    EXPECT_EQ (page.arpeggiatorState().mode, 4) << "the state is pushed to the page";
}

TEST_F (PageCallbacks, OutOfRangeValuesChangeNothingAndRecordNoStep)
{
    auto& page = openMain();
    const auto wordBefore = word();
    const auto stepsBefore = steps();
    // One value past the top for mode and rate, both sides of the octave range, and a field name
    // that does not exist.
    for (auto [field, value] : { std::pair { "mode", 5 }, { "rate", 8 }, { "octaves", 0 }, { "octaves", 5 }, { "swing", 1 } })
    {
        page.onArpeggiatorChange (field, value);
        EXPECT_EQ (word(), wordBefore) << field << " " << value;
        EXPECT_EQ (steps(), stepsBefore) << field << " " << value;
        // A refused change must still end the transaction it began. A depth left above zero would
        // put later edits inside an unfinished transaction.
        EXPECT_EQ (processor.getEditHistory().getTransactionDepth(), 0) << "the bracket closes";
    }
}

TEST_F (PageCallbacks, RateOctavesAndLatchLandInTheirBits)
{
    auto& page = openMain();
    page.onArpeggiatorChange ("rate", 6);
    page.onArpeggiatorChange ("octaves", 3);
    page.onArpeggiatorChange ("latch", 1);
    // Decoding the whole word after three writes shows that none of them disturbed another: rate 6
    // is 0x60, three octaves 0x100 and latch 0x2, which share no bits.
    const auto settings = dsp::ArpSettings::decode (word());
    EXPECT_EQ (settings.rate, 6);
    EXPECT_EQ (settings.octaves, 3);
    EXPECT_TRUE (settings.latch);
    EXPECT_EQ (page.arpeggiatorState().rateIndex, 6);
}

TEST_F (PageCallbacks, SyncIsOneGestureOnItsParameter)
{
    auto& page = openMain();
    // Off comes first because the parameter starts on, so both calls are real changes.
    page.onArpeggiatorChange ("sync", 0);
    EXPECT_EQ (rawValue ("arp.sync"), 0.0f);
    page.onArpeggiatorChange ("sync", 1);
    EXPECT_EQ (rawValue ("arp.sync"), 1.0f);
    EXPECT_TRUE (page.arpeggiatorState().sync);
}

TEST_F (PageCallbacks, WithOneNoteOnOnlyEnabledActsAndSwitchesOneNoteOffInOneUndoStep)
{
    auto& page = openMain();
    auto& oneNote = processor.getOneNote();
    // One Note is enabled directly on the processor and the history cleared after it, so the step
    // counts below cover the page's callbacks alone.
    oneNote.setEnabled (true);
    processor.getEditHistory().clear();
    const auto wordBefore = word();
    ASSERT_EQ (wordBefore & dsp::ArpSettings::kEnabledBit, 0u);

    page.onArpeggiatorChange ("rate", 5);
    page.onArpeggiatorChange ("mode", 4);
    page.onArpeggiatorChange ("sync", 0);
    EXPECT_EQ (word(), wordBefore);
    // Sync is on by default, so a value that is still nonzero shows that the request for 0 was
    // ignored.
    EXPECT_NE (rawValue ("arp.sync"), 0.0f);
    EXPECT_EQ (steps(), 0u);

    // The one field that still acts while One Note is on. One Note and the arpeggiator exclude
    // each other, so turning one on turns the other off.
    page.onArpeggiatorChange ("enabled", 1);
    EXPECT_FALSE (oneNote.isEnabled());
    EXPECT_EQ (word() & dsp::ArpSettings::kEnabledBit, dsp::ArpSettings::kEnabledBit);
    // Two things changed, One Note and the enabled bit, yet there is one step. The single undo
    // below must therefore bring both back.
    EXPECT_EQ (steps(), 1u);
    EXPECT_TRUE (page.arpeggiatorState().enabled);

    ASSERT_TRUE (processor.undo());
    EXPECT_TRUE (oneNote.isEnabled());
    EXPECT_EQ (word(), wordBefore);
}

TEST_F (PageCallbacks, TheRateDragIsIgnoredWhileOneNoteIsOn)
{
    auto& page = openMain();
    const auto* rate = processor.getParameterTree().getParameter ("arp.rateHz");
    // Checks that the id exists before rawValue dereferences what the tree returns for it.
    ASSERT_NE (rate, nullptr);
    page.onArpeggiatorRateGesture (true);
    page.onArpeggiatorRate (3.0f);
    page.onArpeggiatorRateGesture (false);
    EXPECT_NEAR (rawValue ("arp.rateHz"), 3.0f, 0.01f);
    EXPECT_NEAR (page.arpeggiatorState().rateHz, 3.0f, 0.01f);

    // The same three calls as before, now with One Note on: the rate has to stay at the 3.0 of the
    // first drag and not go to 11.0.
    processor.getOneNote().setEnabled (true);
    page.onArpeggiatorRateGesture (true);
    page.onArpeggiatorRate (11.0f);
    page.onArpeggiatorRateGesture (false);
    EXPECT_NEAR (rawValue ("arp.rateHz"), 3.0f, 0.01f);
}

//===================================================================================== wheels

TEST_F (PageCallbacks, TheWheelsMoveTheProcessorsWheelsOnBothR73Pages)
{
    // The positions in this test are exact binary fractions, so the floats can be compared for
    // equality. The second page sends different numbers from the first, so values left by the main
    // page cannot pass for its own.
    auto& main = openMain();
    main.onPitchWheel (0.25f);
    main.onModWheel (0.75f);
    EXPECT_EQ (processor.getPitchBendPosition(), 0.25f);
    EXPECT_EQ (processor.getPerformanceModWheel(), 0.75f);

    artboard->openProductionEffects();
    auto& effects = *dynamic_cast<ProductionEffectsStandIn*> (artboard->pageIn (ArtboardPage::productionEffects));
    effects.onPitchWheel (0.5f);
    effects.onModWheel (0.125f);
    EXPECT_EQ (processor.getPitchBendPosition(), 0.5f);
    EXPECT_EQ (processor.getPerformanceModWheel(), 0.125f);
}

//================================================================================ rack orders

TEST_F (PageCallbacks, BothEffectsPagesStoreOnlyAPermutationAsTheRackOrder)
{
    // Each round needs its own board, because once a board has opened a production page,
    // openEffects gives the production effects page instead of the classic one.
    for (auto production : { false, true })
    {
        auto board = makeArtboard();
        RackOrderAction* changed = nullptr;
        if (production)
        {
            board->openProductionEffects();
            // Points at the callback inside the page, so it is good for as long as this board
            // keeps the page open.
            changed = &dynamic_cast<ProductionEffectsStandIn*> (board->pageIn (ArtboardPage::productionEffects))->onRackOrderChanged;
        }
        else
        {
            board->openEffects();
            changed = &dynamic_cast<ClassicEffectsStandIn*> (board->pageIn (ArtboardPage::classicEffects))->onRackOrderChanged;
        }
        ASSERT_TRUE (*changed);
        // The processor is shared by both rounds. The last call of a round stores 2, 3, 4, 0, 1,
        // so this order is a real change in the second round too.
        const std::array<std::uint8_t, 5> order { 4, 3, 2, 1, 0 };
        (*changed) (order);
        EXPECT_EQ (processor.getRackOrder(), order) << production;
        (*changed) ({ 0, 0, 1, 2, 3 });
        // Each entry of the refused order is in range, but 0 comes twice and 4 is missing, so a
        // range check alone would let it through.
        EXPECT_EQ (processor.getRackOrder(), order) << production << ": not a permutation";
        (*changed) ({ 2, 3, 4, 0, 1 });
    }
}

//========================================================================== LFO and envelope

TEST_F (PageCallbacks, TheR73BankAndViewCallbacksReachThePanelAndTheViewState)
{
    auto& page = openMain();
    auto* panel = artboard->getLfoPanel();
    ASSERT_NE (panel, nullptr);
    const auto shapesBefore = page.lfoShapeCount();
    // Set on the page without a callback. The LFO callback below must store the page's envelope
    // view along with the bank, which is why envelopeBank becomes 4.
    page.setEnvelopeView (4);
    page.onLfoBankChanged (2);
    EXPECT_EQ (panel->getSelectedLfo(), 2);
    EXPECT_GT (page.lfoShapeCount(), shapesBefore);
    EXPECT_EQ (page.lastLfoShape().first, 2);
    EXPECT_EQ (processor.getViewState().lfoBank, 2);
    EXPECT_EQ (processor.getViewState().envelopeBank, 4);

    // The mirror case: the bank is changed silently on the page, and the envelope callback has to
    // store it with its own view.
    page.setLfoBank (1);
    page.onEnvelopeViewChanged (3);
    EXPECT_EQ (processor.getViewState().envelopeBank, 3);
    EXPECT_EQ (processor.getViewState().lfoBank, 1);
    EXPECT_EQ (artboard->rememberedEnvelopeView(), 3);
}

TEST_F (PageCallbacks, TheR34BankCallbackRemembersNothing)
{
    artboard->openMainPanel();
    auto& page = *dynamic_cast<ClassicMainStandIn*> (artboard->pageIn (ArtboardPage::classicMain));
    // A copy of the whole view state, so a change to any compared field shows up, not just one to
    // the bank.
    const auto stored = processor.getViewState();
    page.onLfoBankChanged (1);
    EXPECT_EQ (artboard->getLfoPanel()->getSelectedLfo(), 1);
    EXPECT_EQ (page.lastLfoShape().first, 1);
    EXPECT_EQ (processor.getViewState(), stored);
}

TEST_F (PageCallbacks, ShapeEditsNeedACurrentViewAndReachOnlyTheSelectedLfo)
{
    for (auto production : { true, false })
    {
        auto board = makeArtboard();
        board->setUiModel (&processor);
        // The callbacks are copied out because the two page types name them differently; the
        // checks below then run unchanged for both.
        std::function<bool()> canEdit;
        std::function<void (int, const dsp::mod::EditableShape&)> edited;
        StandInPage* page = nullptr;
        if (production)
        {
            board->openProductionPanel();
            auto& r73 = *dynamic_cast<ProductionMainStandIn*> (board->pageIn (ArtboardPage::productionMain));
            canEdit = r73.canEditLfoShape;
            edited = r73.onLfoShapeEdited;
            page = &r73;
        }
        else
        {
            board->openMainPanel();
            auto& r34 = *dynamic_cast<ClassicMainStandIn*> (board->pageIn (ArtboardPage::classicMain));
            canEdit = r34.onLfoShapeEditRequest;
            edited = r34.onLfoShapeEdited;
            page = &r34;
        }
        // Parameter ids count LFOs from 1, while the panel, the shape slots and the callbacks
        // count from 0, so lfo1 here is index 0 below. The shape must be editable before the panel
        // refreshes.
        processor.setValue ((std::uint16_t) state::parameterIndexOf (std::string_view ("lfo1.shape.editable")), 1.0f);
        auto& panel = *board->getLfoPanel();
        panel.selectLfo (0);
        panel.refresh();
        EXPECT_TRUE (canEdit()) << production;

        // Writes straight to the processor's slot, past the panel, so the page is left showing an
        // older shape.
        auto behind = processor.getEditableShape (0);
        behind.points[0].y = 0.5f;
        processor.editableShapeSlots[0].setShape (behind);
        const auto pushes = page->lfoShapeCount();
        // The question has a side effect: besides answering no, it pushes the current shape to the
        // page. The push count therefore has to be read before the call.
        EXPECT_FALSE (canEdit()) << production << ": the processor's shape moved on";
        EXPECT_GT (page->lfoShapeCount(), pushes) << production;
        EXPECT_EQ (page->lastLfoShape().second.points[0].y, 0.5f) << production;

        auto shape = processor.getEditableShape (0);
        shape.points[0].y = -0.25f;
        edited (1, shape);
        EXPECT_EQ (processor.getEditableShape (0).points[0].y, 0.5f) << production << ": LFO 1 is not selected";
        edited (0, shape);
        EXPECT_EQ (processor.getEditableShape (0).points[0].y, -0.25f) << production;
        EXPECT_EQ (page->lastLfoShape().second.points[0].y, -0.25f) << production;
    }
}

//=================================================================================== One Note

TEST_F (PageCallbacks, TheOneNoteActionsAreMadeOnceByTheFirstMainPage)
{
    artboard->openEffects();
    // Has to be checked before a main page opens, since the actions stay with the artboard once
    // made.
    EXPECT_EQ (artboard->getOneNoteActions(), nullptr) << "the r30 page makes none";
    artboard->openMainPanel();
    auto* actions = artboard->getOneNoteActions();
    ASSERT_NE (actions, nullptr);
    EXPECT_TRUE (actions->onDiceOptionsChanged) << "bound to the view state";
    EXPECT_TRUE (actions->hasSoundRandomizer());
    artboard->openProductionPanel();
    artboard->openProductionEffects();
    artboard->openProductionPanel();
    EXPECT_EQ (artboard->getOneNoteActions(), actions);

    // A second board is needed because the first already has its actions, and would hide whether
    // the effects page can make them.
    auto other = makeArtboard();
    other->openProductionEffects();
    EXPECT_NE (other->getOneNoteActions(), nullptr) << "the r73 effects page makes them too";
}

TEST_F (PageCallbacks, AOneNoteEditWhileOneNoteIsOnSwitchesTheArpeggiatorOffInTheSameStep)
{
    auto& page = openMain();
    processor.getOneNote().setEnabled (true);
    // Sets the bit on the processor directly. Going through the page's enabled field would switch
    // One Note off, and this test needs both on at once.
    processor.changeArpeggiatorBits (0, dsp::ArpSettings::kEnabledBit);
    processor.getEditHistory().clear();
    const auto moodBefore = processor.getOneNote().getMood();

    page.onOneNoteAction ("next-mood", nullptr);
    EXPECT_NE (processor.getOneNote().getMood(), moodBefore);
    EXPECT_EQ (word() & dsp::ArpSettings::kEnabledBit, 0u);
    EXPECT_EQ (steps(), 1u);
    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (processor.getOneNote().getMood(), moodBefore);
    EXPECT_EQ (word() & dsp::ArpSettings::kEnabledBit, dsp::ArpSettings::kEnabledBit);
}

TEST_F (PageCallbacks, TheRollRandomizesTheSoundWhenItsOptionIsOn)
{
    auto& page = openMain();
    auto* actions = artboard->getOneNoteActions();
    ASSERT_NE (actions, nullptr);
    actions->setDiceOptions ({ false, true });
    // Taken after the options are set, so differences found below come from the roll.
    std::array<float, state::kNumParameters> before {};
    for (int i = 0; i < state::kNumParameters; ++i)
        before[(size_t) i] = processor.getValue ((std::uint16_t) i);
    page.onOneNoteAction ("roll", nullptr);
    int changed = 0;
    for (int i = 0; i < state::kNumParameters; ++i)
        changed += processor.getValue ((std::uint16_t) i) != before[(size_t) i] ? 1 : 0;
    // The roll is random and may draw a parameter's old value again, so the test asks for some
    // change and not for a fixed number.
    EXPECT_GT (changed, 0);
}

//==================================================================================== presets

TEST_F (PageCallbacks, PreviousWithoutAPresetManagerOnlyRefreshesTheName)
{
    ScopedPresetBarMaker maker (false);
    auto board = makeArtboard();
    board->setPageFactory (ArtboardPage::productionMain, [] { return std::make_unique<NamedMainPage>(); });
    board->openProductionPanel();
    auto& page = *dynamic_cast<NamedMainPage*> (board->pageIn (ArtboardPage::productionMain));
    auto& bar = *dynamic_cast<PresetBar*> (board->getPresetBar());
    // Starts the list afresh, so the three names expected below belong to the three actions.
    page.names.clear();
    page.onPresetAction ("previous", nullptr);
    page.onPresetAction ("next", nullptr);
    page.onPresetAction ("unknown", nullptr);
    // One name per action, the unknown one included: with no manager the action is dropped but the
    // name is still pushed.
    EXPECT_EQ (page.names, juce::StringArray ({ "INIT", "INIT", "INIT" }));
    EXPECT_EQ (bar.getBrowser(), nullptr);
    EXPECT_EQ (bar.getCard(), nullptr);
}

TEST_F (PageCallbacks, PresetActionsReachTheBarOnlyWhileThePageIsInItsSlot)
{
    ScopedPresetBarMaker maker (true);
    auto board = makeArtboard();
    board->setPageFactory (ArtboardPage::productionMain, [] { return std::make_unique<NamedMainPage>(); });
    board->openProductionPanel();
    auto* page = dynamic_cast<NamedMainPage*> (board->pageIn (ArtboardPage::productionMain));
    auto& bar = *dynamic_cast<PresetBar*> (board->getPresetBar());

    page->onPresetAction ("save", nullptr);
    EXPECT_NE (bar.getCard(), nullptr);
    bar.closeCard();
    page->onPresetAction ("browse", nullptr);
    EXPECT_NE (bar.getBrowser(), nullptr);
    bar.closeBrowser();
    // Save and browse push one name each. The list was not cleared first, so a count of two also
    // means that opening the page pushed none.
    EXPECT_EQ (page->names.size(), 2);
    EXPECT_EQ (page->names[1], bar.getDisplayText());

    // A kept callback of a page no longer in its slot does nothing.
    auto stale = page->onPresetAction;
    // The callback had to be copied before this line, because the page leaves its slot here and
    // must not be read afterwards.
    board->openProductionEffects();
    stale ("save", nullptr);
    // The same save opened a card above, so a null card shows that the late call was ignored.
    EXPECT_EQ (bar.getCard(), nullptr);
}
} // namespace tarvelo::ui::test
