/*
 * Builds the main page from the constant design tables and carries key presses and file drops to
 * the model in the environment. The Impl constructor turns table rows into child components and
 * enters them in lookup maps, two of which serve the find methods. MainPage forwards to Impl and
 * keeps the order around a change of view or bank: end gestures, store, tell the listener,
 * refresh. Hiding, disabling and destroying the page all go through stopInteraction.
 */
#include "pages/r73/MainPage.h"

#include "editor/controls/BinaryChoiceButton.h"
#include "editor/controls/ChoiceSelector.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/ParameterValue.h"
#include "editor/preview/AudioFileDrop.h"
#include "pages/oneshot/OneShotSelector.h"
#include "pages/r73/MainPageImpl.h"
#include "pages/r73/MainPageRows.h"
#include "pages/r73/MainPageTables.h"
#include "pages/r73/SourceIdentity.h"
#include "parameters/ParameterLookup.h"

#include <algorithm>

namespace tarvelo::ui::r73
{
namespace
{
constexpr float kSelectorTextHeight = 9.0f;
constexpr float kKeyVelocity = 0.82f;
constexpr float kMacroCaptionFontHeight = 6.0f;

std::unique_ptr<juce::Component> makeSelector (ControlEnvironment& environment, std::uint16_t parameter)
{
    auto selector = std::make_unique<ChoiceSelector> (environment, parameter, kSelectorTextHeight);
    selector->setComponentID (state::parameterIdText (parameter));
    selector->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    selector->setWantsKeyboardFocus (true);
    selector->refreshFromModel();
    return selector;
}

// The result is dereferenced, so every entry of kMacroCaptionRefs must match the sourceRef of a
// panel; the assertion reports a miss in debug builds only. The caller keeps macro within the
// array.
const geometry::PanelSpec& macroCaptionPanel (int macro)
{
    const auto ref = geometry::kMacroCaptionRefs[(std::size_t) macro];
    const auto* found = std::find_if (geometry::kPanels.begin(), geometry::kPanels.end(),
                                      [ref] (const auto& panel) { return ref == panel.sourceRef; });
    jassert (found != geometry::kPanels.end());
    return *found;
}

// The guard shared by the envelope view and the LFO bank: a value out of range or unchanged does
// nothing; a change ends the gestures before it is stored.
bool switchSelection (MainPage& page, int& stored, int value, int count)
{
    if (value < 0 || value >= count || value == stored)
        return false;
    // Code that runs while the gestures end still reads the old selection through the getters.
    page.endGestures();
    stored = value;
    return true;
}
} // namespace

// The surfaces are connected and the first refresh runs only after all components exist. The LFO
// destination lies outside kControls and is built as one more row, hence the extra place reserved.
MainPage::Impl::Impl (MainPage& page, ControlEnvironment& env) : owner (page), environment (env), envelopeGraph (env)
{
    rows.reserve (geometry::kControls.size() + 1);
    for (const auto& spec : geometry::kControls)
        buildRow (spec);
    buildRow (geometry::kLfoDestination);
    for (const auto& node : geometry::kButtonNodes)
        buildButtonNode (node);
    for (const auto& node : geometry::kSpecialNodes)
        addSpecial (node);
    buildFixedWidgets();
    buildKeys();
    buildMacroCaptions();
    connectSurfaces();
    refresh();
}

juce::LookAndFeel& MainPage::Impl::lookAndFeel() { return fallback.orEnvironment (environment.lookAndFeel); }

// Slots below parameterCount each edit one parameter; the slot after them is the one-shot
// selector. A non-negative result of positionRowOscillator picks the root variant and supplies the
// oscillator, otherwise the row's own oscillator is used.
std::unique_ptr<juce::Component> MainPage::Impl::makeSlot (const ControlRow& row, std::size_t slot)
{
    const auto& spec = *row.spec;
    if (slot >= (std::size_t) spec.parameterCount)
    {
        const auto positionOscillator = positionRowOscillator (spec);
        const auto rootVariant = positionOscillator >= 0;
        return std::make_unique<OneShotSelector> (environment, rootVariant ? positionOscillator : (int) spec.oscillator,
                                                  rootVariant);
    }
    const auto parameter = spec.parameters[slot];
    switch (spec.kind)
    {
        case geometry::ControlKind::rotary: return std::make_unique<ParameterRotary> (environment, parameter);
        case geometry::ControlKind::selector: return makeSelector (environment, parameter);
        case geometry::ControlKind::valueBox:
            return std::make_unique<ui044::ParameterValue> (environment, parameter, juce::String::fromUTF8 (spec.label));
        case geometry::ControlKind::routeButton: return std::make_unique<ui044::BinaryChoiceButton> (environment, parameter);
        // These two kinds have no parameter component here. They reach the assertion, and the
        // plain component returned after it keeps the result non-null, since addControl
        // dereferences it.
        case geometry::ControlKind::segmentedTab:
        case geometry::ControlKind::activeSwitch: break;
    }
    jassertfalse;
    return std::make_unique<juce::Component>();
}

// The pointer moves into the row last, because the calls before it still use the control. The row
// owns the component, the page only shows it, and it starts out hidden.
void MainPage::Impl::addControl (ControlRow& row, std::unique_ptr<juce::Component> control)
{
    configureSourceDrop (*control, *row.spec);
    bindSource (*control, row.spec->sourceId, row.spec->sourceRef, row.spec->bounds);
    owner.addChildComponent (*control);
    row.controls.push_back (std::move (control));
}

void MainPage::Impl::buildRow (const geometry::ControlSpec& spec)
{
    ControlRow row;
    row.spec = &spec;
    // With 2 parameters and a one-shot selector there are 3 slots: 0 and 1 are entered by
    // parameter, while 2 has none and is only added to the row.
    const auto slots = (std::size_t) spec.parameterCount + (hasOneShotSelector (spec) ? 1u : 0u);
    for (std::size_t slot = 0; slot < slots; ++slot)
    {
        auto control = makeSlot (row, slot);
        if (slot < (std::size_t) spec.parameterCount)
        {
            // try_emplace keeps the first entry, so when several rows edit the same parameter the
            // lookup leads to the control built first.
            controlsByParameter.try_emplace (spec.parameters[slot], control.get());
            // A route button also answers for a third control, so it is entered under that number
            // as well.
            if (auto* route = dynamic_cast<ui044::BinaryChoiceButton*> (control.get()))
                controlsByParameter.try_emplace (route->getThirdControl(), control.get());
        }
        addControl (row, std::move (control));
    }
    // Moving the row leaves the components where they are on the heap, so the raw pointers in
    // controlsByParameter stay good.
    rows.push_back (std::move (row));
}

void MainPage::Impl::buildKeys()
{
    keys.reserve (geometry::kKeys.size());
    for (const auto& spec : geometry::kKeys)
    {
        const auto note = (std::uint8_t) spec.note;
        // The callback holds this, which is sound because Impl owns the keys and they cannot
        // outlive it.
        auto key = std::make_unique<PianoKey> (environment, note, spec.black, spec.note == 84,
                                               [this] (std::uint8_t n, bool down) { keyNote (n, down); });
        key->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        bindSource (*key, spec.sourceId, spec.sourceRef, spec.bounds);
        key->setComponentID ("r73.key." + juce::String ((int) spec.note));
        // bindSource enters a component by ref only; the entry by id is made here.
        componentsBySourceId.try_emplace (spec.sourceId, key.get());
        owner.addAndMakeVisible (*key);
        keys.push_back (std::move (key));
    }
}

void MainPage::Impl::buildMacroCaptions()
{
    for (int macro = 0; macro < (int) macroCaptions.size(); ++macro)
    {
        auto caption = std::make_unique<ui044::MacroSourceCaption> (environment, macro, kMacroCaptionFontHeight);
        const auto& panel = macroCaptionPanel (macro);
        bindSource (*caption, panel.sourceId, panel.sourceRef, panel.bounds);
        componentsBySourceId.try_emplace (panel.sourceId, caption.get());
        owner.addAndMakeVisible (*caption);
        macroCaptions[(std::size_t) macro] = std::move (caption);
    }
}

// Sets bounds and identity, then registers the component under its ref. Several components may
// share one ref, so each ref holds a list of weak pointers, and entries whose component is gone
// are dropped before the new one is added.
void MainPage::Impl::bindSource (juce::Component& component, const juce::String& sourceId,
                                 const juce::String& sourceRef, const geometry::Bounds& bounds)
{
    component.setBounds (toRectangle (bounds));
    applySourceIdentity (component, sourceId, sourceRef);
    auto& registered = componentsBySourceRef[sourceRef];
    registered.erase (std::remove_if (registered.begin(), registered.end(),
                                      [] (const auto& weak) { return weak.get() == nullptr; }),
                      registered.end());
    registered.emplace_back (&component);
}

// Only a ChoiceSelector in the oscillator source group takes audio files. The model is read from
// the environment at the moment of the drop, not when the page is built.
void MainPage::Impl::configureSourceDrop (juce::Component& component, const geometry::ControlSpec& spec)
{
    auto* selector = dynamic_cast<ChoiceSelector*> (&component);
    if (spec.group != geometry::ControlGroup::oscillatorSource || selector == nullptr)
        return;
    selector->acceptsFiles = [] (const juce::StringArray& files) { return isAudioFileDrop (files); };
    selector->onFilesDropped = [this, oscillator = (int) spec.oscillator] (const juce::StringArray& files) {
        dropAudioFilesOnOscillator (environment.model, oscillator, files, dsp::oneshot::PlaybackSettings {});
    };
}

// Remembers which model received the press, so the release goes to that same model even if the
// environment has been given another one since. A release without a recorded press does nothing.
void MainPage::Impl::keyNote (std::uint8_t note, bool down)
{
    // The mask keeps the index within 0 to 127; note 60 stays 60, and 200 would land on 72.
    auto& held = heldKeyModels[note & 0x7f];
    if (down)
    {
        if (environment.model == nullptr)
            return;
        held = environment.model;
        held->pressKey (note, kKeyVelocity);
        return;
    }
    // The exchange clears the slot before the release, so a second release of the same note finds
    // null.
    if (auto* model = std::exchange (held, nullptr))
        model->releaseKey (note);
}

juce::Component* MainPage::Impl::findComponentBySourceId (const juce::String& sourceId) const
{
    const auto found = componentsBySourceId.find (sourceId);
    return found != componentsBySourceId.end() ? found->second : nullptr;
}

// Returns the first match in order of registration. isVisible reads the component's own flag, so a
// hidden parent does not rule it out.
juce::Component* MainPage::Impl::findVisibleComponentByRef (const juce::String& sourceRef) const
{
    const auto found = componentsBySourceRef.find (sourceRef);
    if (found == componentsBySourceRef.end())
        return nullptr;
    for (const auto& weak : found->second)
        if (auto* component = weak.get(); component != nullptr && component->isVisible())
            return component;
    return nullptr;
}

// The callbacks are declared before impl, so they are already constructed, though empty, when the
// Impl constructor runs its first refresh.
MainPage::MainPage (ControlEnvironment& environment) : impl (std::make_unique<Impl> (*this, environment))
{
    setLookAndFeel (&impl->lookAndFeel());
    setComponentID ("r73.main.page");
    setSize (kWidth, kHeight);
}

// The order matters: stopping needs a living impl and callbacks, and the look and feel may belong
// to impl, so the page lets go of it before impl is destroyed.
MainPage::~MainPage()
{
    stopInteraction();
    setLookAndFeel (nullptr);
    impl.reset();
}

void MainPage::refresh() { impl->refresh(); }
void MainPage::endGestures() { impl->endGestures(); }
void MainPage::releaseHeldButtons() { impl->releaseHeldButtons(); }

void MainPage::setEnvelopeView (int view)
{
    if (! switchSelection (*this, impl->envelopeView, view, kEnvelopeViews))
        return;
    // The graph already has the new view when the listener runs, and getEnvelopeView returns it
    // too. Views 0 to 5 get this far; 6 is turned away above.
    impl->envelopeGraph.setView (view);
    if (onEnvelopeViewChanged)
        onEnvelopeViewChanged (view);
    refresh();
}

int MainPage::getEnvelopeView() const noexcept { return impl->envelopeView; }

void MainPage::setLfoBank (int bank)
{
    if (! switchSelection (*this, impl->lfoBank, bank, kLfoBanks))
        return;
    if (onLfoBankChanged)
        onLfoBankChanged (bank);
    refresh();
}

int MainPage::getLfoBank() const noexcept { return impl->lfoBank; }

void MainPage::setArpeggiatorState (const ArpeggiatorDisplayState& state)
{
    impl->arpeggiator = state;
    impl->refreshArpeggiatorPanel();
}

MainPage::Menu MainPage::menuFor (const juce::String& sourceRef) { return impl->menuFor (sourceRef); }

juce::Component* MainPage::findComponentBySourceId (const juce::String& sourceId) const
{
    return impl->findComponentBySourceId (sourceId);
}

juce::Component* MainPage::findVisibleComponentByRef (const juce::String& sourceRef) const
{
    return impl->findVisibleComponentByRef (sourceRef);
}

void MainPage::stopInteraction()
{
    // impl is null while Impl is being constructed or destroyed, and a component callback may
    // arrive then.
    if (impl == nullptr)
        return;
    endGestures();
    releaseHeldButtons();
}

void MainPage::visibilityChanged()
{
    if (! isVisible())
        stopInteraction();
}

void MainPage::enablementChanged()
{
    // isEnabled also takes the parents into account, so disabling a parent stops the interaction
    // too.
    if (! isEnabled())
        stopInteraction();
}
} // namespace tarvelo::ui::r73
