/*
 * Builds the special surfaces from their design rows and wires their actions to the page's
 * callbacks. addSpecial chooses by the row's ref: a surface that is already a member is mounted,
 * other refs get a purpose-made component, and the rest become text buttons. Made components are
 * mounted while their pointer is still at hand and then moved into an owning container. The
 * callbacks are tested at the moment of the action, so the owner may set or clear them after
 * building. A change of LFO bank also starts here: it ends gestures, informs the owner and
 * refreshes the page.
 */
#include "pages/common/NodeRoles.h"
#include "pages/r34/EnvelopeMenu.h"
#include "pages/r34/MainPageImpl.h"
#include "pages/r34/MainPageTables.h"
#include "parameters/ParameterLookup.h"

// The page's surfaces that are not parameter controls: the special nodes and the One Note strip.
// [message]
namespace tarvelo::ui::r34
{
namespace
{
constexpr std::uint16_t kAgeControl = 389;
constexpr float kPresetLabelFontHeight = 14.0f;
constexpr juce::uint32 kPresetLabelInk = 0xffede9d9;
const juce::Rectangle<int> kOneNoteBounds { 1030, 411, 240, 20 };
const juce::Rectangle<int> kDiceBounds { 1278, 411, 102, 20 };
const juce::String kOneNoteOff = juce::String::fromUTF8 ("ONE NOTE \xc2\xb7 OFF");
// The position is the oscillator number: DSP-038 is entry 1, which gives the component id
// "osc2.source.preview".
constexpr std::array<const char*, 3> kPreviewRefs { "DSP-037", "DSP-038", "DSP-039" };
// The position is the index into meters, where setMeterLevels writes left to 0 and right to 1.
// Swapping the refs would swap the channels.
constexpr std::array<const char*, 2> kMeterRefs { "MTR-003", "MTR-004" };

} // namespace

void MainPage::Impl::mountSpecial (juce::Component& component, const r35::geometry::Node& node)
{
    // try_emplace keeps the first component registered for a source id; a later row with the same
    // id is mounted but not found by that id.
    bySourceId.try_emplace (juce::String::fromUTF8 (node.sourceId), &component);
    mount (component, node.sourceId, node.sourceRef, { node.x, node.y, node.w, node.h }, true);
}

// Returns null when the ref names none of the member surfaces, which sends addSpecial on to its
// other cases.
juce::Component* MainPage::Impl::fixedSurface (const juce::String& ref)
{
    if (ref == "DSP-004")
        return &outputScope;
    if (ref == "DSP-005")
        return &envelopeGraph;
    if (ref == "DSP-006")
        return &lfoGraph;
    if (const auto meter = indexOfRef (ref, kMeterRefs); meter >= 0)
        return &meters[(std::size_t) meter];
    if (ref == "SH-653")
        return &pitchWheel;
    if (ref == "SH-654")
        return &modWheel;
    return nullptr;
}

// An unrecognised ref is not an error: it ends in addNodeButton, whose last branch makes a preset
// button from the row's role.
void MainPage::Impl::addSpecial (const r35::geometry::Node& node)
{
    const auto ref = juce::String::fromUTF8 (node.sourceRef);
    if (auto* surface = fixedSurface (ref))
        mountSpecial (*surface, node);
    else if (ref == "VAL-002")
        placePresetLabel (node);
    else if (const auto oscillator = indexOfRef (ref, kPreviewRefs); oscillator >= 0)
        addPreview (node, oscillator);
    else if (ref == "KN-202")
        addAgeKnob (node);
    else if (ref == "MENU-018")
        addOneNoteMenu (node, "MOOD", "mood");
    else if (ref == "MENU-019")
        addOneNoteMenu (node, "KEY", "key");
    else if (ref == "MENU-020")
        addOneNoteMenu (node, "EXPORT MIDI", "export");
    else if (ref == "BU-038")
        addLfoTabs (node);
    else
        addNodeButton (node);
}

void MainPage::Impl::placePresetLabel (const r35::geometry::Node& node)
{
    mountSpecial (presetLabel, node);
    // Placeholder text until the owner calls setPresetName.
    presetLabel.setText ("INIT / INIT", juce::dontSendNotification);
    presetLabel.setJustificationType (juce::Justification::centred);
    presetLabel.setFont (juce::Font (kPresetLabelFontHeight));
    presetLabel.setColour (juce::Label::textColourId, juce::Colour (kPresetLabelInk));
    // Clicks on the label fall through to whatever lies beneath it.
    presetLabel.setInterceptsMouseClicks (false, false);
}

void MainPage::Impl::addPreview (const r35::geometry::Node& node, int oscillator)
{
    auto preview = std::make_unique<ui044::OscillatorPreview> (environment, (std::uint16_t) oscillator);
    preview->setComponentID ("osc" + juce::String (oscillator + 1) + ".source.preview");
    preview->setInterceptsMouseClicks (false, false);
    // Mounting comes before the push_back, which moves the preview away and leaves the local
    // pointer empty.
    mountSpecial (*preview, node);
    previews.push_back ({ { node.x, node.y, node.w, node.h }, std::move (preview) });
}

void MainPage::Impl::addAgeKnob (const r35::geometry::Node& node)
{
    auto knob = std::make_unique<ParameterRotary> (environment, kAgeControl);
    ageKnob = knob.get();
    mountSpecial (*knob, node);
    // If a control node is already registered for this index, that one stays the answer for
    // lookups.
    byControl.try_emplace (kAgeControl, knob.get());
    owned.push_back (std::move (knob));
}

void MainPage::Impl::addOneNoteMenu (const r35::geometry::Node& node, const juce::String& text,
                                     const juce::String& action)
{
    auto button = makeButton (node, text);
    button->setComponentID ("one.note." + action);
    // Mood and key are remembered because setOneNoteStatus rewrites their captions; the export
    // caption stays fixed.
    if (action == "mood")
        moodButton = button.get();
    else if (action == "key")
        keyButton = button.get();
    // The raw anchor stays valid after the move into owned, since the move transfers ownership and
    // not the button itself.
    button->onClick = [this, action, anchor = button.get()] {
        if (page.onOneNoteAction)
            page.onOneNoteAction (action, anchor);
    };
    oneNoteButtons.push_back (button.get());
    owned.push_back (std::move (button));
}

void MainPage::Impl::addLfoTabs (const r35::geometry::Node& node)
{
    // The look is changed on a copy, so the shared environment keeps its own. Both assignments
    // must come before the tabs are built from tabEnvironment.
    tabEnvironment = environment;
    tabEnvironment.lookAndFeel = &fallback.orEnvironment (environment.lookAndFeel);
    auto tabs = std::make_unique<ui044::EditorTabs> (tabEnvironment, juce::StringArray { "1", "2", "3" },
                                              [this] (int bank) { selectLfoBank (bank); });
    tabs->setComponentID ("r34.lfo.bank");
    lfoTabs = tabs.get();
    mountSpecial (*tabs, node);
    owned.push_back (std::move (tabs));
}

void MainPage::Impl::addNodeButton (const r35::geometry::Node& node)
{
    auto button = makeButton (node, juce::String::fromUTF8 (node.text));
    auto* made = button.get();
    owned.push_back (std::move (button));
    const auto ref = juce::String::fromUTF8 (node.sourceRef);
    if (ref == "BU-034")
    {
        ampButton = made;
        // The amp family has a single view and switches at once; the filter and modulation
        // families have several, so their buttons open a menu.
        made->onClick = [this] { setEnvelopeView (0); };
    }
    else if (ref == "BU-035")
    {
        filterButton = made;
        made->onClick = [this, made] { envelopeMenu (made, false); };
    }
    else if (ref == "BU-036")
    {
        modButton = made;
        made->onClick = [this, made] { envelopeMenu (made, true); };
    }
    else if (ref == "MENU-015")
    {
        lfoShapeButton = made;
        // lfoBank is read when the button is clicked, so the menu is for the bank shown then and
        // not the one at build time.
        made->onClick = [this, made] {
            if (page.onLfoPresetMenu)
                page.onLfoPresetMenu (lfoBank, made);
        };
    }
    else
    {
        // The action is worked out once from the role and stored in the handler, so a click needs
        // no access to the design row.
        made->onClick = [this, made, action = presetActionFor (juce::String::fromUTF8 (node.role))] {
            if (page.onPresetAction)
                page.onPresetAction (action, made);
        };
        presetButtons.push_back (made);
    }
}

// These two controls take their places from the constants above instead of a design row, so no
// source id is registered for them here.
void MainPage::Impl::buildOneNoteStrip()
{
    oneNoteButton.setButtonText (kOneNoteOff);
    oneNoteButton.setComponentID ("one.note.enable");
    oneNoteButton.setBounds (kOneNoteBounds);
    oneNoteButton.onClick = [this] {
        if (page.onOneNoteAction)
            page.onOneNoteAction ("enable", &oneNoteButton);
    };
    dice.setComponentID ("one.note.roll");
    dice.setBounds (kDiceBounds);
    dice.onClick = [this] {
        if (page.onOneNoteAction)
            page.onOneNoteAction ("roll", &dice);
    };
    page.addAndMakeVisible (oneNoteButton);
    page.addAndMakeVisible (dice);
}

void MainPage::Impl::connectSurfaces()
{
    pitchWheel.onMove = [this] (float value) {
        if (page.onPitchWheel)
            page.onPitchWheel (value);
    };
    modWheel.onMove = [this] (float value) {
        if (page.onModWheel)
            page.onModWheel (value);
    };
    lfoGraph.setWantsKeyboardFocus (true);
    // The tests run left to right: the owner is asked only when the page is enabled and the
    // callback is set, and its answer decides whether the edit may go ahead.
    lfoGraph.canEdit = [this] {
        return page.isEnabled() && page.onLfoShapeEditRequest && page.onLfoShapeEditRequest();
    };
    lfoGraph.onShapeChanged = [this] (const dsp::mod::EditableShape& shape) {
        if (page.onLfoShapeEdited)
            page.onLfoShapeEdited (lfoBank, shape);
    };
}

// Banks outside 0..2 and the current bank are ignored, so a repeated report of the same tab does
// nothing.
void MainPage::Impl::selectLfoBank (int bank)
{
    if (bank < 0 || bank > 2 || bank == lfoBank)
        return;
    // Gestures end while lfoBank still holds the old bank, so a last shape edit is reported for
    // the bank it was made on.
    page.endGestures();
    lfoBank = bank;
    if (lfoTabs != nullptr)
        lfoTabs->setSelectedTab (std::min (bank, lfoTabs->getNumTabs() - 1));
    // The owner is told after lfoBank has changed, so a setLfoShape call for the new bank from
    // inside the callback is accepted.
    if (page.onLfoBankChanged)
        page.onLfoBankChanged (bank);
    refresh();
}

// Returns as soon as the menu is launched; the choice arrives later through the handler, so
// nothing after this call can rely on a new view.
void MainPage::Impl::envelopeMenu (juce::Component* anchor, bool modulationFamily)
{
    auto menu = makeEnvelopeMenu (modulationFamily, envelopeView);
    menu.setLookAndFeel (&lookAndFeel());
    menu.showMenuAsync (environment.menuOptionsFor (anchor), envelopeMenuHandler (page));
}

} // namespace tarvelo::ui::r34
