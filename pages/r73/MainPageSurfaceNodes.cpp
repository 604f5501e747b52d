/*
 * Turns the page's node rows into live components and wires what they do when used. A button node
 * becomes a text button that opens a glide menu or reports its role to the owner. A special node
 * is sorted by role first and then by ref, and whatever no earlier branch takes becomes a tab or
 * preset button. Node components are bound to their source id and recorded in
 * componentsBySourceId, which holds plain pointers, so ownership stays with the page's members or
 * containers. The owner's callbacks are tested when an event arrives, so each may be set late or
 * left empty.
 */
#include "editor/looks/UiPalette.h"
#include "editor/preview/OscillatorSource.h"
#include "pages/common/NodeRoles.h"
#include "pages/oneshot/OneShotSelector.h"
#include "pages/r73/ArpRateButton.h"
#include "pages/r73/MainPageImpl.h"
#include "pages/r73/MainPageRows.h"
#include "pages/r73/MainPageTables.h"
#include "pages/r73/SourceIdentity.h"

// The page's surfaces that are not parameter controls: the button nodes, the special nodes and
// the fixed widgets of the One Note strip and the glide bank. [message]
namespace tarvelo::ui::r73
{
namespace
{
// Property on a One Note button giving the direction of the next click: negative steps back,
// positive steps forward, zero or absent means a plain click.
const juce::Identifier kMoodStep ("mood.step");
constexpr const char* kGlideMenuCode = "ART-004";
constexpr const char* kVoiceGlideRef = "BU-032";
constexpr const char* kArpeggiatorRole = "arpeggiator";
constexpr const char* kOneNoteHeaderId = "r73-one-note-header";
constexpr geometry::Bounds kOneNoteHeaderBounds { 1041, 549, 242, 17 };
// Button n starts at 502 + 25 * (n - 1), so the second is at x 527; a width of 22 leaves 3 units
// between neighbours.
constexpr int kGlideBankX = 502;
constexpr int kGlideBankStep = 25;
constexpr int kGlideBankY = 244;
constexpr int kGlideBankWidth = 22;
constexpr int kGlideBankHeight = 18;
constexpr float kPresetLabelFontHeight = 14.0f;
constexpr juce::uint32 kPresetLabelInk = 0xffede9d9;
constexpr juce::uint32 kOneNoteHeaderInk = 0xffeee6d3;

// In these three arrays the position is the index handed on: BU-165 is bank 1 and MTR-004 is meter
// 1. Reordering the refs would rewire the page.
constexpr std::array<const char*, 3> kLfoBankRefs { "BU-164", "BU-165", "BU-166" };
constexpr std::array<const char*, 3> kPreviewRefs { "DSP-037", "DSP-038", "DSP-039" };
constexpr std::array<const char*, 2> kMeterRefs { "MTR-003", "MTR-004" };
} // namespace

// Takes no ownership: the caller must keep the component alive for as long as the page can look it
// up by source id.
void MainPage::Impl::placeSpecial (juce::Component& component, const geometry::Node& node)
{
    bindSource (component, node.sourceId, node.sourceRef, node.bounds);
    // try_emplace keeps the first component if a source id comes twice; a later one would be shown
    // but not found by id.
    componentsBySourceId.try_emplace (node.sourceId, &component);
    owner.addAndMakeVisible (component);
}

// Makes, places and takes ownership of a button, and leaves onClick to the caller.
juce::TextButton& MainPage::Impl::makeButton (const geometry::Node& node, const juce::String& text)
{
    std::unique_ptr<juce::TextButton> button;
    if (juce::String (node.sourceRef) == kArpRateRef)
        button = std::make_unique<ArpRateButton> (*this);
    else
        button = std::make_unique<juce::TextButton>();
    // The reference is taken now because the unique_ptr is null once it has been moved below. The
    // button itself does not move, so this reference and the pointers stored from it stay good.
    auto& made = *button;
    made.setName (text);
    made.setButtonText (text);
    bindSource (made, node.sourceId, node.sourceRef, node.bounds);
    made.setComponentID ("r73.main." + juce::String (node.sourceRef));
    const auto& palette = uiPalette();
    made.setColour (juce::TextButton::buttonColourId, palette.buttonFill);
    made.setColour (juce::TextButton::buttonOnColourId, palette.buttonOnFill);
    made.setColour (juce::TextButton::textColourOffId, palette.ink);
    componentsBySourceId.try_emplace (node.sourceId, &made);
    owner.addAndMakeVisible (made);
    ownedComponents.push_back (std::move (button));
    return made;
}

void MainPage::Impl::buildButtonNode (const geometry::Node& node)
{
    auto& button = makeButton (node, juce::String::fromUTF8 (node.text));
    const juce::String code (node.role);
    if (code == kGlideMenuCode)
    {
        // The glide menus open from these; the code only marks them.
        const juce::String ref (node.sourceRef);
        button.setTooltip (ref == kVoiceGlideRef ? "Voice glide settings" : "Oscillator glide settings");
        // The ref is captured by value, because the click comes long after this local string is
        // gone.
        button.onClick = [this, &button, ref] { showContextMenu (button, ref); };
        return;
    }
    button.onClick = [this, code] {
        if (owner.onArtworkAction)
            owner.onArtworkAction (code);
    };
}

// Maps a ref to a surface the page already holds as a member. Null means no such surface, and
// addSpecial then goes on to the nodes that need a component built or extra wiring.
juce::Component* MainPage::Impl::specialSurface (const juce::String& ref)
{
    if (ref == "BU-300")
        return &dice;
    if (ref == "DSP-004")
        return &outputScope;
    if (ref == "DSP-005")
        return &envelopeGraph;
    if (ref == "DSP-006")
        return &lfoGraph;
    // indexOfRef gives a negative result when the ref is not in the list, so the sign must be
    // tested before the cast to an unsigned index.
    if (const auto meter = indexOfRef (ref, kMeterRefs); meter >= 0)
        return &meters[(std::size_t) meter];
    if (ref == "SH-653")
        return &pitchWheel;
    if (ref == "SH-654")
        return &modWheel;
    return nullptr;
}

void MainPage::Impl::addSpecial (const geometry::Node& node)
{
    const juce::String ref (node.sourceRef);
    // The role is tested before any ref, so an arpeggiator node goes this way whatever its ref is.
    if (juce::String (node.role) == kArpeggiatorRole)
    {
        addArpeggiatorControl (node);
        return;
    }
    if (auto* surface = specialSurface (ref))
    {
        placeSpecial (*surface, node);
        return;
    }
    if (const auto bank = indexOfRef (ref, kLfoBankRefs); bank >= 0)
    {
        // Captions count from one and banks from zero: BU-166 is bank 2 and reads "3".
        auto& button = makeButton (node, juce::String (bank + 1));
        lfoBankButtons[(std::size_t) bank] = &button;
        button.onClick = [this, bank] { owner.setLfoBank (bank); };
        return;
    }
    if (ref == "BU-436")
    {
        auto& button = makeButton (node, "EDIT");
        oneNoteEditButton = &button;
        button.setTooltip ("Edit One Note part mutes and sound locks");
        button.onClick = [this, &button] {
            if (owner.onOneNoteAction)
                owner.onOneNoteAction ("edit", &button);
        };
        return;
    }
    if (ref == "VAL-002")
    {
        placeSpecial (presetLabel, node);
        presetLabel.setText ("INIT / INIT", juce::dontSendNotification);
        presetLabel.setJustificationType (juce::Justification::centred);
        presetLabel.setFont (juce::Font (kPresetLabelFontHeight));
        presetLabel.setColour (juce::Label::textColourId, juce::Colour (kPresetLabelInk));
        // The label takes clicks itself, but its child components do not.
        presetLabel.setInterceptsMouseClicks (true, false);
        presetLabel.onClick = [this] {
            if (owner.onPresetAction)
                owner.onPresetAction ("browse", &presetLabel);
        };
        return;
    }
    if (const auto oscillator = indexOfRef (ref, kPreviewRefs); oscillator >= 0)
    {
        addPreview (node, oscillator);
        return;
    }
    if (ref == "MENU-018")
    {
        auto mood = std::make_unique<MoodButton>();
        mood->setButtonText ("MOOD");
        // The plain pointer is taken before the move, which empties the unique_ptr.
        moodButton = mood.get();
        addOneNoteButton (node, std::move (mood), "mood");
        return;
    }
    if (ref == "MENU-020")
    {
        auto exporter = std::make_unique<MidiExportButton>();
        exporter->setButtonText ("EXPORT MIDI");
        exporter->setTooltip ("Drag MIDI into your DAW, or click for layer export and save options");
        // A drag sends "drag-midi", while a click on the same button sends "export" through
        // addOneNoteButton. The captured pointer cannot dangle, since the callback belongs to the
        // button it points to.
        exporter->onDragStart = [this, button = exporter.get()] {
            if (owner.onOneNoteAction)
                owner.onOneNoteAction ("drag-midi", button);
        };
        addOneNoteButton (node, std::move (exporter), "export");
        return;
    }
    addTabOrPresetButton (node);
}

void MainPage::Impl::addArpeggiatorControl (const geometry::Node& node)
{
    auto& button = makeButton (node, juce::String::fromUTF8 (node.text));
    const juce::String ref (node.sourceRef);
    // Unlike the source id map, this assignment lets a later node with the same ref replace the
    // earlier one.
    arpeggiatorControls[ref] = &button;
    button.onClick = [this, &button, ref] { showArpeggiatorMenu (ref, button); };
}

void MainPage::Impl::addPreview (const geometry::Node& node, int oscillator)
{
    auto preview = std::make_unique<ui044::OscillatorPreview> (environment, (std::uint16_t) oscillator);
    preview->setComponentID ("osc" + juce::String (oscillator + 1) + ".source.preview");
    // Neither the preview nor its children take the mouse, so clicks reach whatever lies beneath.
    preview->setInterceptsMouseClicks (false, false);
    preview->onLoadRequest = [this, oscillator] (const juce::MouseEvent&) { openOneShotPanel (oscillator); };
    placeSpecial (*preview, node);
    // Ownership goes to previews rather than ownedComponents, together with the rectangle of the
    // node. This has to come after placeSpecial, which still uses the pointer.
    previews.push_back ({ toRectangle (node.bounds), std::move (preview) });
}

// The word serves twice: "mood" gives the component id "one.note.mood" and is also the action sent
// on a plain click.
void MainPage::Impl::addOneNoteButton (const geometry::Node& node, std::unique_ptr<juce::TextButton> button,
                                       const juce::String& word)
{
    auto& placed = *button;
    placeSpecial (placed, node);
    placed.setComponentID ("one.note." + word);
    placed.onClick = [this, &placed, word] {
        // A step of -1 sends "previous-mood", 1 sends "next-mood", and 0 sends the button's own
        // word.
        const auto step = (int) placed.getProperties().getWithDefault (kMoodStep, 0);
        if (owner.onOneNoteAction)
            owner.onOneNoteAction (step < 0 ? "previous-mood" : step > 0 ? "next-mood" : word, &placed);
        // Cleared after the callback and even when none is set, so one step cannot leak into the
        // next plain click.
        placed.getProperties().set (kMoodStep, 0);
    };
    oneNoteButtons.push_back (&placed);
    ownedComponents.push_back (std::move (button));
}

void MainPage::Impl::addTabOrPresetButton (const geometry::Node& node)
{
    auto& button = makeButton (node, juce::String::fromUTF8 (node.text));
    const juce::String ref (node.sourceRef);
    if (ref == "BU-034")
    {
        ampTab = &button;
        button.onClick = [this] { owner.setEnvelopeView (0); };
    }
    else if (ref == "BU-035" || ref == "BU-036")
    {
        const auto modulation = ref == "BU-036";
        (modulation ? modTab : filterTab) = &button;
        button.onClick = [this, &button, modulation] { envelopeMenu (button, modulation); };
    }
    else if (ref == "MENU-015")
    {
        lfoShapeButton = &button;
        button.onClick = [this, &button] {
            // lfoBank is read at the click, so the menu is asked for the bank current then, not
            // the one current at build time.
            if (owner.onLfoShapeMenu)
                owner.onLfoShapeMenu (lfoBank, &button);
        };
    }
    else
    {
        // The action word is worked out once, while the node is at hand, and stored in the
        // callback.
        button.onClick = [this, &button, word = presetActionFor (node.role)] {
            if (owner.onPresetAction)
                owner.onPresetAction (word, &button);
        };
        presetButtons.push_back (&button);
    }
}

void MainPage::Impl::buildFixedWidgets()
{
    oneNoteHeader.setButtonText ("ONE NOTE ENGINE");
    dice.setButtonText ("ROLL");
    oneNoteHeader.setComponentID ("one.note.enable");
    dice.setComponentID ("one.note.roll");

    oneNoteHeader.setBounds (toRectangle (kOneNoteHeaderBounds));
    oneNoteHeader.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    oneNoteHeader.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    oneNoteHeader.setColour (juce::TextButton::textColourOffId, juce::Colour (kOneNoteHeaderInk));
    oneNoteHeader.setTooltip ("Enable or disable One Note Engine");
    // The header has no node row, so its id is set and recorded by hand here instead of through
    // bindSource.
    oneNoteHeader.getProperties().set (kSourceIdProperty, kOneNoteHeaderId);
    componentsBySourceId.try_emplace (kOneNoteHeaderId, &oneNoteHeader);

    // n is the number shown and n - 1 the bank: the third button has the id "r73.glide.bank.3" and
    // selects bank 2.
    for (int n = 1; n <= (int) glideBankButtons.size(); ++n)
    {
        auto& button = glideBankButtons[(std::size_t) n - 1];
        const juce::String number (n);
        button.setButtonText (number);
        button.setBounds (kGlideBankX + kGlideBankStep * (n - 1), kGlideBankY, kGlideBankWidth, kGlideBankHeight);
        button.setComponentID ("r73.glide.bank." + number);
        const auto sourceId = "r73-glide-bank-" + number;
        button.getProperties().set (kSourceIdProperty, sourceId);
        componentsBySourceId.try_emplace (sourceId, &button);
        // addChildComponent does not show the button; it stays hidden until it is made visible
        // elsewhere.
        owner.addChildComponent (button);
        button.onClick = [this, bank = n - 1] {
            // Gestures are ended while glideBank still names the old bank; refresh comes last so
            // that it sees the new one.
            endGestures();
            glideBank = bank;
            refresh();
        };
    }

    owner.addAndMakeVisible (oneNoteHeader);
    // The dice also has a node, BU-300, that goes through placeSpecial; adding a child again to
    // the same parent does no harm.
    owner.addAndMakeVisible (dice);
    oneNoteHeader.onClick = [this] {
        if (owner.onOneNoteAction)
            owner.onOneNoteAction ("enable", &oneNoteHeader);
    };
    dice.onClick = [this] {
        // The roll starts whether or not a callback is set.
        dice.startRoll();
        if (owner.onOneNoteAction)
            owner.onOneNoteAction ("roll", &dice);
    };
}

void MainPage::Impl::connectSurfaces()
{
    // Asked anew each time; without a canEditLfoShape callback the graph cannot be edited.
    lfoGraph.canEdit = [this] { return owner.isEnabled() && owner.canEditLfoShape && owner.canEditLfoShape(); };
    lfoGraph.onShapeChanged = [this] (const dsp::mod::EditableShape& shape) {
        if (owner.onLfoShapeEdited)
            owner.onLfoShapeEdited (lfoBank, shape);
    };
    pitchWheel.onMove = [this] (float value) {
        if (owner.onPitchWheel)
            owner.onPitchWheel (value);
    };
    modWheel.onMove = [this] (float value) {
        if (owner.onModWheel)
            owner.onModWheel (value);
    };
}

// Opens the panel only when the oscillator's one-shot parameter is on; otherwise the request is
// dropped quietly.
void MainPage::Impl::openOneShotPanel (int oscillator)
{
    if (environment.model == nullptr || oscillator < 0 || oscillator > 2)
        return;
    OneShotSelector* selector = nullptr;
    // The selector is looked for as the row's last control, so the row must have at least one; a
    // control of another type casts to null.
    for (auto& row : rows)
        if (row.spec->group == geometry::ControlGroup::oscillatorSource && (int) row.spec->oscillator == oscillator)
            selector = dynamic_cast<OneShotSelector*> (row.controls.back().get());
    if (selector == nullptr)
        return;
    // The switch is held as a float, so 0.5 divides off from on: 0.0 leaves the panel shut and 1.0
    // opens it.
    if (environment.model->getValue (oscillatorControls (oscillator).oneShot) >= 0.5f)
        selector->openPanel();
}
} // namespace tarvelo::ui::r73
