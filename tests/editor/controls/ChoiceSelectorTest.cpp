/*
 * Drives a ChoiceSelector without opening its popup: a test sets model values, builds the
 * selector, lists the items its menu would show and passes an item id straight to applyMenuResult.
 * What the selector wrote is then compared, call by call, with the edits the model logged. In the
 * filter and oscillator mode menus an id is the choice index plus 1, and one extra item stands for
 * a separate switch parameter, so such a choice edits two controls. Library wavetables have their
 * own id range and reach the model through other calls than edits.
 */
#include "editor/controls/ChoiceSelector.h"

#include "parameters/ParameterIndices.h"
#include "parameters/ParameterLookup.h"

#include "ControlTestRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace tarvelo::ui
{
namespace
{
using test::ControlTestRig;
using test::ListedItem;
using test::ModelCall;
using test::Operation;

// A control is the parameter's index, so the result also indexes the model's `values`.
preview::Control controlOf (std::string_view id)
{
    return (preview::Control) state::parameterIndexOf (id);
}

const juce::String kMark = juce::String ("  ") + juce::String::charToString ((juce::juce_wchar) 0x25be);

// The counting model with a wavetable preview, a library listing and the wavetable calls logged.
class WavetableModel : public test::CountingUiModel
{
public:
    // Oscillators count from 0 here, so only osc2 has a preview; others get null.
    preview::SharedOneShotPreview getWavetablePreview (std::size_t osc) override { return osc == 1 ? preview : nullptr; }
    std::vector<preview::LibraryEntry> listLibraryWavetables() override { return library; }
    // Library and built-in choices go to these two lists and not to `log`, which lets a test prove
    // that no parameter edit went with them.
    void loadLibraryWavetable (std::size_t osc, const std::string& id) override { loads.push_back ({ (int) osc, id }); }
    void selectBuiltInWavetable (std::size_t osc, int table) override { builtIns.push_back ({ (int) osc, table }); }

    void setPreview (bool busy, bool hasSample, std::string name, std::string id, std::string message = {})
    {
        auto record = std::make_shared<preview::OneShotPreview>();
        record->busy = busy;
        record->hasSample = hasSample;
        record->name = std::move (name);
        record->factoryId = std::move (id);
        record->message = std::move (message);
        preview = record;
    }

    preview::SharedOneShotPreview preview;
    std::vector<preview::LibraryEntry> library;
    std::vector<std::pair<int, std::string>> loads;
    std::vector<std::pair<int, int>> builtIns;
};

struct SelectorRig : ControlTestRig
{
    // Points the inherited environment at this rig's own model, so the rig must outlive the
    // selectors built on it.
    SelectorRig() { environment.model = &wavetables; }

    std::vector<ListedItem> menuOf (ChoiceSelector& selector) const
    {
        return test::listItems (selector.createMenu (selector.menuContext()));
    }

    WavetableModel wavetables;
};

// The calls expected when one choice edits two controls: both edits open before the first write
// and close in reverse order, so the second's lies inside the first's. With `writeFirst` false the
// first control is opened and closed but gets no value. Begin and end entries carry the value 0.
std::vector<ModelCall> pairGesture (preview::Control first, float firstValue, preview::Control second, float secondValue,
                                    bool writeFirst = true)
{
    const auto thread = std::this_thread::get_id();
    std::vector<ModelCall> calls { { Operation::beginEdit, first, 0.0f, thread }, { Operation::beginEdit, second, 0.0f, thread } };
    if (writeFirst)
        calls.push_back ({ Operation::setValue, first, firstValue, thread });
    calls.push_back ({ Operation::setValue, second, secondValue, thread });
    calls.push_back ({ Operation::endEdit, second, 0.0f, thread });
    calls.push_back ({ Operation::endEdit, first, 0.0f, thread });
    return calls;
}

TEST (ChoiceSelector, ASovietModeOnTheOtherFilterDisablesBothSovietItems)
{
    SelectorRig rig;
    rig.wavetables.values[state::kFilter2ModeIndex] = 1.0f; // SOVIET BP
    ChoiceSelector selector (rig.environment, (preview::Control) state::kFilterModeIndex);

    const auto items = rig.menuOf (selector);
    ASSERT_EQ (items.size(), 5u);
    const bool enabled[] = { true, false, false, true };
    const char* texts[] = { "LADDER", "SOVIET LP", "SOVIET BP", "VINTAGE" };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (items[i].id, (int) i + 1);
        EXPECT_EQ (items[i].text, texts[i]);
        EXPECT_EQ (items[i].enabled, enabled[i]) << i;
    }
    EXPECT_EQ (items.back().id, ChoiceSelector::kSovietNoteId);
    EXPECT_EQ (items.back().text, "One Soviet filter maximum (CPU): choose another filter mode");
    EXPECT_FALSE (items.back().enabled);
    // isChoiceAllowed takes the choice index from 0, so 1 is SOVIET LP (item id 2) and 3 is
    // VINTAGE (item id 4).
    EXPECT_FALSE (selector.isChoiceAllowed (1));
    EXPECT_TRUE (selector.isChoiceAllowed (3));

    // The two disabled items, 0 as a popup returns when it is dismissed, and the note: none may
    // write.
    for (const int result : { 2, 3, 0, ChoiceSelector::kSovietNoteId })
        selector.applyMenuResult (result);
    EXPECT_TRUE (rig.wavetables.log.calls().empty());

    // Of three modes, 0.2 gives 0.2 * 2 = 0.4, rounded to index 0: LADDER, so the restriction and
    // its note go away.
    rig.wavetables.values[state::kFilter2ModeIndex] = 0.2f;
    EXPECT_EQ (rig.menuOf (selector).size(), 4u);
}

TEST (ChoiceSelector, VintageWritesModeAndSwitchInOneGestureWithTheSwitchEndingFirst)
{
    SelectorRig rig;
    const auto mode = (preview::Control) state::kFilterModeIndex;
    const auto vintage = (preview::Control) state::kFilterVintageIndex;
    ChoiceSelector selector (rig.environment, mode);
    // VINTAGE is no value of the mode parameter: it sets the mode to 0 and turns its switch on.
    // The text read afterwards is the mode's, LADDER.
    selector.applyMenuResult (4);
    EXPECT_EQ (rig.wavetables.log.calls(), pairGesture (mode, 0.0f, vintage, 1.0f));
    EXPECT_EQ (selector.getShownText(), "LADDER" + kMark);
    EXPECT_TRUE (rig.wavetables.log.faults().empty());

    // Emptied so that the next comparison sees one gesture. Result 3 is mode index 2 of 0 to 2,
    // hence 2 / 2 = 1.0, and it switches vintage off.
    rig.wavetables.log = {};
    selector.applyMenuResult (3);
    EXPECT_EQ (rig.wavetables.log.calls(), pairGesture (mode, 1.0f, vintage, 0.0f));
}

TEST (ChoiceSelector, TheVintageSwitchTicksVintageAndWithoutAModelResultsWriteNothing)
{
    SelectorRig rig;
    // 0.5 alone would mean SOVIET LP, the item at index 1; the switch outranks it, so index 3
    // alone is ticked.
    rig.wavetables.values[state::kFilterModeIndex] = 0.5f;
    rig.wavetables.values[state::kFilterVintageIndex] = 1.0f;
    ChoiceSelector selector (rig.environment, (preview::Control) state::kFilterModeIndex);
    const auto items = rig.menuOf (selector);
    ASSERT_EQ (items.size(), 4u);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ (items[i].ticked, i == 3) << i;

    // The selector refers to the environment, so it loses the model at once. Its menu comes from
    // the parameter and not from the model.
    rig.environment.model = nullptr;
    EXPECT_EQ (rig.menuOf (selector).size(), 4u) << "the menu still lists the parameter's choices";
    selector.applyMenuResult (4);
    selector.applyMenuResult (2);
    EXPECT_TRUE (rig.wavetables.log.calls().empty());
}

TEST (ChoiceSelector, OscillatorModesFollowTheOneShotSwitch)
{
    SelectorRig rig;
    const auto mode = controlOf ("osc2.mode");
    const auto oneShot = controlOf ("osc2.oneshot.enabled");
    ChoiceSelector selector (rig.environment, mode);
    EXPECT_EQ (selector.getShownText(), "Analog" + kMark);

    selector.applyMenuResult (3);
    // Choosing One-Shot turns the switch on and leaves the mode's value alone, though the mode
    // still gets its begin and end.
    EXPECT_EQ (rig.wavetables.log.calls(), pairGesture (mode, 0.0f, oneShot, 1.0f, false));
    EXPECT_EQ (selector.getShownText(), "One-Shot" + kMark);
    for (const float value : { 0.0f, 0.5f, 1.0f })
    {
        rig.wavetables.values[mode] = value;
        selector.refreshFromModel();
        EXPECT_EQ (selector.getShownText(), "One-Shot" + kMark) << value;
        EXPECT_TRUE (rig.menuOf (selector)[2].ticked);
    }

    rig.wavetables.log = {};
    selector.applyMenuResult (1);
    // Both are written though the mode already reads 0, as the switch has to go off for the mode
    // to count again.
    EXPECT_EQ (rig.wavetables.log.calls(), pairGesture (mode, 0.0f, oneShot, 0.0f));
    EXPECT_EQ (selector.getShownText(), "Analog" + kMark);
    selector.applyMenuResult (2);
    EXPECT_EQ (selector.getShownText(), "Wavetable" + kMark);
    EXPECT_TRUE (rig.wavetables.log.faults().empty());
}

TEST (ChoiceSelector, AnEmptyWavetableLibraryShowsTheImportNote)
{
    SelectorRig rig;
    ChoiceSelector selector (rig.environment, controlOf ("osc2.wavetable.table"));
    const auto items = rig.menuOf (selector);
    // Checked from the end, so the number of built-in tables does not matter: separator, header
    // and note close the list.
    ASSERT_GE (items.size(), 3u);
    const auto& header = items[items.size() - 2];
    EXPECT_TRUE (header.isSectionHeader);
    EXPECT_EQ (header.text, "Imported wavetables");
    EXPECT_TRUE (items[items.size() - 3].isSeparator);
    EXPECT_EQ (items.back().id, ChoiceSelector::kNoLibraryNoteId);
    EXPECT_EQ (items.back().text, "Use Settings > Import content... to add tables");
    EXPECT_FALSE (items.back().enabled);
}

TEST (ChoiceSelector, ALoadedLibraryTableTicksOnlyItsEntryAndResultsReachTheModel)
{
    SelectorRig rig;
    rig.wavetables.library = { { "lib.a", "Glass", "" }, { "lib.b", "Reed", "" } };
    // The preview names the loaded table: its id picks the ticked entry, its name is the text and
    // its message becomes the title.
    rig.wavetables.setPreview (false, true, "Reed", "lib.b", "2048 samples");
    ChoiceSelector selector (rig.environment, controlOf ("osc2.wavetable.table"));
    EXPECT_EQ (selector.getShownText(), "Reed" + kMark);
    EXPECT_EQ (selector.getTitle(), "2048 samples");

    const auto context = selector.menuContext();
    const auto items = test::listItems (selector.createMenu (context));
    for (const auto& item : items)
        if (item.id >= 1 && item.id <= context.count)
            EXPECT_FALSE (item.ticked) << item.text;
    ASSERT_EQ (items.back().id, ChoiceSelector::kFirstLibraryId + 1);
    EXPECT_TRUE (items.back().ticked);
    EXPECT_EQ (items[items.size() - 2].text, "Glass");
    EXPECT_FALSE (items[items.size() - 2].ticked);

    // Offset 0 is Glass, which is loaded; offset 2 is one past the two entries and is ignored;
    // result 3 is built-in table 2. Both accepted results reach oscillator index 1, which is osc2.
    selector.applyMenuResult (ChoiceSelector::kFirstLibraryId, context);
    selector.applyMenuResult (ChoiceSelector::kFirstLibraryId + 2, context);
    selector.applyMenuResult (3, context);
    EXPECT_EQ (rig.wavetables.loads, (std::vector<std::pair<int, std::string>> { { 1, "lib.a" } }));
    EXPECT_EQ (rig.wavetables.builtIns, (std::vector<std::pair<int, int>> { { 1, 2 } }));
    EXPECT_TRUE (rig.wavetables.log.calls().empty());
}

TEST (ChoiceSelector, ReadsLoadingWhileTheTableLoadsThenItsName)
{
    SelectorRig rig;
    rig.wavetables.setPreview (true, false, "", "");
    ChoiceSelector selector (rig.environment, controlOf ("osc2.wavetable.table"));
    EXPECT_EQ (selector.getShownText(), "LOADING..." + kMark);
    rig.wavetables.setPreview (false, true, "Glass", "lib.a");
    selector.refreshFromModel();
    EXPECT_EQ (selector.getShownText(), "Glass" + kMark);
}

TEST (ChoiceSelector, DisplayTexts)
{
    struct Case
    {
        const char* id;
        float value;
        const char* shown;
    };
    // Two choices split just above the middle: 0.5 rounds to the even index 0 and 0.51 to 1. For
    // the three filter modes 0.5 is index 1.
    const Case cases[] = {
        { "voice.glide.mode", 0.5f, "LINKED" }, { "voice.glide.mode", 0.51f, "PER OSC" },
        { "lfo1.phase.mode", 0.0f, "UNLOCKED" }, { "lfo2.phase.mode", 1.0f, "LOCKED" },
        { "lfo1.dest", 0.0f, "FILTER 1 CUTOFF" }, { "lfo3.dest", 1.0f, "AFTERTOUCH AMOUNT" },
        { "filter2.mode", 0.5f, "SOVIET LP" },
    };
    SelectorRig rig;
    for (const auto& c : cases)
    {
        rig.wavetables.values[controlOf (c.id)] = c.value;
        ChoiceSelector selector (rig.environment, controlOf (c.id));
        EXPECT_EQ (selector.getShownText(), c.shown + kMark) << c.id << " at " << c.value;
        EXPECT_EQ (selector.getParameterIndex(), controlOf (c.id));
    }

    ControlEnvironment bare;
    ChoiceSelector unbound (bare, (preview::Control) state::kFilterEnvAmountIndex);
    EXPECT_EQ (unbound.getShownText(), "--" + kMark);
    EXPECT_TRUE (unbound.menuItems().isEmpty());
}

TEST (ChoiceSelector, MenuWidthAtLeast150AndItemsThirtyTwoHigh)
{
    SelectorRig rig;
    ChoiceSelector selector (rig.environment, (preview::Control) state::kVoiceGlideModeIndex);
    for (const auto& [width, menuWidth] : { std::pair { 100, 150 }, { 220, 220 } })
    {
        selector.setSize (width, 20);
        const auto options = selector.menuOptions();
        EXPECT_EQ (options.getMinimumWidth(), menuWidth);
        EXPECT_EQ (options.getStandardItemHeight(), 32);
        EXPECT_EQ (options.getMaximumNumColumns(), 1);
        EXPECT_EQ (options.getTargetComponent(), &selector);
    }
}

TEST (ChoiceSelector, GenericResultsSpreadOverTheRangeAndASingleChoiceIgnoresThem)
{
    SelectorRig rig;
    const auto glide = (preview::Control) state::kVoiceGlideModeIndex;
    ChoiceSelector selector (rig.environment, glide);
    // Of two choices, result 2 is index 1, which lands on 1 / (2 - 1) = 1.0.
    selector.applyMenuResult (2);
    EXPECT_EQ (rig.wavetables.values[glide], 1.0f);
    EXPECT_EQ (selector.getShownText(), "PER OSC" + kMark);

    rig.wavetables.log = {};
    // One choice leaves no span to divide the range by, so its result is dropped.
    ChoiceSelector::MenuContext single;
    single.count = 1;
    selector.applyMenuResult (1, single);
    EXPECT_TRUE (rig.wavetables.log.calls().empty());
}

TEST (ChoiceSelector, LfoDestinationsUseTheDestinationMenu)
{
    SelectorRig rig;
    rig.wavetables.values[state::kLfo1DestIndex] = 1.0f;
    ChoiceSelector selector (rig.environment, (preview::Control) state::kLfo1DestIndex);
    const auto items = rig.menuOf (selector);
    // With the value at 1.0, the last destination, the tick is on the second item, so positions in
    // this menu do not follow the choice index as they do in the filter menus.
    ASSERT_EQ (items.size(), 24u);
    EXPECT_EQ (items.front().text, "DESTINATION");
    EXPECT_EQ (items[1].text, "GLOBAL");
    EXPECT_TRUE (items[1].ticked);
}

TEST (ChoiceSelector, FileDropsNeedTheHookAndAnEnabledSelector)
{
    SelectorRig rig;
    ChoiceSelector selector (rig.environment, controlOf ("osc1.mode"));
    const juce::StringArray files { "/tmp/a.wav" };
    EXPECT_FALSE (selector.isInterestedInFileDrag (files));

    int drops = 0;
    selector.onFilesDropped = [&] (const juce::StringArray&) { ++drops; };
    // Called directly, as a drop without a preceding interest check: filesDropped applies the same
    // conditions itself, so onFilesDropped alone is not enough.
    selector.filesDropped (files, 0, 0);
    EXPECT_EQ (drops, 0);

    selector.acceptsFiles = [] (const juce::StringArray& f) { return f.size() == 1; };
    EXPECT_TRUE (selector.isInterestedInFileDrag (files));
    selector.filesDropped (files, 0, 0);
    EXPECT_EQ (drops, 1);
    selector.setEnabled (false);
    EXPECT_FALSE (selector.isInterestedInFileDrag (files));
    selector.filesDropped (files, 0, 0);
    EXPECT_EQ (drops, 1);
}

TEST (ChoiceSelector, OpeningKeysAreConsumedAndOthersAreNot)
{
    // A selector without items opens no menu, so no window is needed; the window tests see the
    // keys open a real one.
    SelectorRig rig;
    ChoiceSelector selector (rig.environment, (preview::Control) state::kFilterEnvAmountIndex);
    // Guards the loops below: with items, the first key would open a real menu.
    ASSERT_TRUE (selector.menuItems().isEmpty());
    for (const auto& key : { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::spaceKey),
                             juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::altModifier, 0) })
        EXPECT_TRUE (selector.keyPressed (key)) << key.getTextDescription();
    for (const auto& key : { juce::KeyPress (juce::KeyPress::downKey), juce::KeyPress ('a'),
                             juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier, 0),
                             juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::ctrlModifier, 0) })
        EXPECT_FALSE (selector.keyPressed (key)) << key.getTextDescription();
}

TEST (ChoiceSelector, TheOutlineShowsOnFocusAndOnHover)
{
    SelectorRig rig;
    ChoiceSelector selector (rig.environment, (preview::Control) state::kVoiceGlideModeIndex);
    selector.setSize (100, 24);
    selector.setColour (juce::ComboBox::focusedOutlineColourId, juce::Colours::red);
    // Samples the middle of the top edge in a new render. The thresholds leave room for a red
    // blended with what lies beneath.
    const auto outlined = [&] {
        const auto pixel = test::render (selector).getPixelAt (50, 1);
        return pixel.getRed() > 200 && pixel.getGreen() < 80 && pixel.getBlue() < 80;
    };
    EXPECT_FALSE (outlined());
    // The handlers are called directly, as the selector is in no window that could give it focus.
    // The outline is off again between the two causes, so each is proven alone.
    selector.focusGained (juce::Component::focusChangedDirectly);
    EXPECT_TRUE (outlined());
    selector.focusLost (juce::Component::focusChangedDirectly);
    EXPECT_FALSE (outlined());
    selector.mouseEnter (test::mouseAt (selector, { 5.0f, 5.0f }));
    EXPECT_TRUE (outlined());
    selector.mouseExit (test::mouseAt (selector, { 5.0f, 5.0f }));
    EXPECT_FALSE (outlined());
}
} // namespace
} // namespace tarvelo::ui
