/*
 * Builds the artboard's fixed controls around one shared environment, then keeps them in step with
 * the processor and the current UI model from a timer. The environment must be bound before the
 * first control is added, because controls are constructed with it. Each tick settles scope
 * capture, refreshes the matrix cache, updates either the open page or the wireframe controls from
 * it, and then hands out rack order, scope frame and meter levels. Swapping the UI model ends
 * gestures and held keys before the model pointer changes. View choices go the other way, packed
 * into the processor's view word.
 */
#include "editor/artboard/EditorArtboard.h"

#include "editor/artboard/ArpeggiatorDisplayState.h"
#include "editor/envelope/EnvelopePanel.h"
#include "editor/lfo/LfoPanel.h"
#include "editor/looks/MenuLayer.h"
#include "editor/onenote/DiceViewState.h"
#include "editor/onenote/OneNoteActions.h"
#include "editor/preview/OscillatorPreview.h"
#include "editor/support/ShowingCheck.h"
#include "editor/window/TarveloAudioProcessorEditor.h"
#include "processor/TarveloAudioProcessor.h"
#include "state/ViewState.h"

#include <utility>

namespace tarvelo::ui
{
namespace
{
constexpr int kDesignWidth = 2016;
constexpr int kDesignHeight = 1206;
// Holds only until placeMenuLayer runs, which replaces these bounds with the menu area or the
// whole artboard.
const juce::Rectangle<int> kInitialMenuLayer { 64, 112, 1888, 982 };
constexpr const char* kValueReadoutId = "value.readout";
// A key's callback reports only its note and up or down, so each on-screen press plays at this one
// velocity.
constexpr float kKeyVelocity = 0.82f;
// The two output meters (1872, 206, 20, 220) and (1908, 206, 20, 220), grown by 2.
const juce::Rectangle<int> kMeterArea { 1870, 204, 60, 224 };

// The parameter tree returns a null pointer for an ID it doesn't know; such a value reads as 0.
float loadOrZero (const std::atomic<float>* value) { return value != nullptr ? value->load() : 0.0f; }
} // namespace

// The look and feel is created in the initialiser list because bindEnvironment and
// addMatrixFurniture already use it. The add steps come after bindEnvironment, and collecting the
// rotaries comes after all of them, so that the index can find the finished knobs.
EditorArtboard::EditorArtboard (TarveloAudioProcessor& p, bool tallLayout)
    : processor (p), lookAndFeel (std::make_unique<wireframe::QuorvaneLookAndFeel>()), tall (tallLayout)
{
    // An opaque component promises JUCE that it paints its whole area, so nothing behind it is
    // drawn. The tall layout doesn't make that promise.
    setOpaque (! tall);
    const auto view = processor.getViewState();
    envelopeBank = view.envelopeBank;
    lfoBank = view.lfoBank;
    setLookAndFeel (lookAndFeel.get());
    setComponentID (kArtboardId);
    setWantsKeyboardFocus (true);
    setBounds (0, 0, kDesignWidth, kDesignHeight);
    bindEnvironment();

    addLayoutControls();
    addModulationEditors();
    addRackRow();
    addPresetBar();
    addMacros();
    addKeyboard();
    addMatrixFurniture();

    valueReadout.setComponentID (kValueReadoutId);
    // Added without being made visible; showValueReadout turns it on.
    addChildComponent (valueReadout);
    menuLayer.setComponentID (kMenuLayerId);
    // The layer itself lets clicks through to the controls below, while menus and editors placed
    // on it still receive theirs. With true as the first argument it would swallow clicks over its
    // whole area.
    menuLayer.setInterceptsMouseClicks (false, true);
    menuLayer.setAlwaysOnTop (true);
    menuLayer.setBounds (kInitialMenuLayer);
    addAndMakeVisible (menuLayer);

    rotaryIndex.collectRotaries (*this, modMatrix);
    startTimerHz (kTimerHz);
}

// The closing hooks run while their page is still in its slot, so a hook can still reach it. Pages
// go before the overlays that hold them, and the keys are released while the environment and the
// key objects still exist.
EditorArtboard::~EditorArtboard()
{
    stopTimer();
    // The processor is only referenced here and can outlive the artboard, so capture would
    // otherwise stay on with nobody taking frames.
    processor.getScopeFeed().setCaptureEnabled (false);
    if (isOpen (ArtboardPage::productionMain) && onProductionPageClosing)
        onProductionPageClosing();
    if (isOpen (ArtboardPage::productionEffects) && onProductionEffectsClosing)
        onProductionEffectsClosing();
    for (auto& page : pages)
        page.reset();
    for (auto& overlay : overlays)
        overlay.reset();
    releaseKeys();
    // The look and feel is a member about to be destroyed, and JUCE requires that no component
    // still points to it by then.
    setLookAndFeel (nullptr);
}

// Most entries are addresses of members, so a later change, for instance to selectedSource,
// reaches the controls without binding again.
void EditorArtboard::bindEnvironment()
{
    environment.model = &detachedModel;
    environment.parameters = &processor.getParameterTree();
    environment.lookAndFeel = lookAndFeel.get();
    environment.registeredControls = &registeredControls;
    environment.showValue = [this] (juce::Component* target, const juce::String& text) { showValueReadout (target, text); };
    environment.hideValue = [this] (juce::Component* target)
    {
        // Null hides whatever is shown; otherwise only the current owner may hide it. If knob B
        // shows its value before knob A's hide arrives, A no longer matches the owner and B's
        // readout stays.
        if (target == nullptr || target == readoutOwner.getComponent())
            hideValueReadout();
    };

    modMatrix = &processor;
    environment.modMatrix = modMatrix;
    environment.modulationRowFor = &matrixCache.representativeRows();
    environment.matrixRows = &matrixCache.rows();
    environment.selectedModSource = &selectedSource;
    environment.selectModSource = [this] (int source) { selectModSource (source); };
    environment.openModMatrix = [safe = juce::Component::SafePointer<EditorArtboard> (this)] (int row)
    {
        // Opening is put off until the current message is finished, so the control that asked can
        // return from its handler first. The safe pointer turns the call into nothing if the
        // artboard is gone by then.
        juce::MessageManager::callAsync ([safe, row]
                                         {
                                             if (safe != nullptr)
                                                 safe->openModMatrix (row);
                                         });
    };

    // The pointers are looked up once, so each tick reads the values without searching by ID.
    arpSyncValue = processor.getParameterTree().getRawParameterValue ("arp.sync");
    arpRateValue = processor.getParameterTree().getRawParameterValue ("arp.rateHz");
}

void EditorArtboard::selectModSource (int source)
{
    // The unsigned cast checks both ends at once: -1 becomes a huge number and fails the same
    // comparison as a source past the last one.
    if (static_cast<unsigned> (source) >= static_cast<unsigned> (preview::ModMatrixModel::kNumSources)
        || source == selectedSource)
        return;
    selectedSource = source;
    // The cached rows depend on the selected source, so the next refreshTick has to work them out
    // again.
    matrixCache.markDirty();
    if (auto* page = pageIn (ArtboardPage::modMatrix))
        page->setSelectedSource (source);
}

void EditorArtboard::setUiModel (preview::UiModel* model)
{
    // Read before the close calls, after which both would be false.
    const auto mainWasOpen = isOpen (ArtboardPage::productionMain);
    const auto effectsWereOpen = isOpen (ArtboardPage::productionEffects);
    closeProductionPanel();
    closeMainPanel();
    closeEffects();
    closeModMatrix();
    // Gestures and keys must end before the pointer changes below: a key releases its note through
    // environment.model, so releasing later would send the note-off to the new model and leave the
    // old one holding it.
    endRotaryGestures (registeredControls);
    releaseKeys();
    hideValueReadout();
    closeExpandedEditors();
    environment.model = model != nullptr ? model : &detachedModel;
    // Levels shown for the previous model must not carry over to the new one.
    meters.reset();
    refreshTick();
    if (mainWasOpen)
        openProductionPanel();
    else if (effectsWereOpen)
        openProductionEffects();
    repaint();
}

void EditorArtboard::setMenuAreaProvider (std::function<juce::Rectangle<int> (juce::Component&)> provider)
{
    environment.menuAreaFor = std::move (provider);
}

// setMenuArea only stores the area; it takes effect here. The area is clipped to the artboard:
// (1900, 1000, 300, 300) becomes (1900, 1000, 116, 206) on the 2016 x 1206 canvas.
void EditorArtboard::placeMenuLayer()
{
    if (menuArea.getWidth() > 0 && menuArea.getHeight() > 0)
        menuLayer.setBounds (getLocalBounds().getIntersection (menuArea));
    else
        menuLayer.setBounds (getLocalBounds());
}

//==================================================================================== readout

void EditorArtboard::showValueReadout (juce::Component* target, const juce::String& text)
{
    if (target == nullptr)
        return;
    readoutOwner = target;
    valueReadout.setText (text);
    // The target may be nested inside a page or panel, so its bounds are converted to artboard
    // coordinates first.
    const auto targetArea = getLocalArea (target, target->getLocalBounds());
    valueReadout.setBounds (valueReadoutBounds (getLocalBounds(), targetArea, valueReadoutWidth (text)));
    valueReadout.setVisible (true);
    // Raised above its siblings without taking keyboard focus; the menu layer is always on top and
    // stays above it.
    valueReadout.toFront (false);
}

void EditorArtboard::hideValueReadout()
{
    readoutOwner = nullptr;
    valueReadout.setVisible (false);
}

//======================================================================================= keys

PianoKey& EditorArtboard::addKey (std::uint8_t note, bool black, bool lastKey)
{
    // The callback reads environment.model at the moment of the press, so keys follow setUiModel
    // without being rebuilt.
    auto key = std::make_unique<PianoKey> (environment, note, black, lastKey,
                                           [this] (std::uint8_t n, bool down)
                                           {
                                               if (down)
                                                   environment.model->pressKey (n, kKeyVelocity);
                                               else
                                                   environment.model->releaseKey (n);
                                           });
    addAndMakeVisible (*key);
    keys.push_back (std::move (key));
    // The local pointer is empty after the move. The key itself stays at the same address when the
    // vector grows, so the returned reference remains good.
    return *keys.back();
}

void EditorArtboard::releaseKeys()
{
    for (auto& key : keys)
        key->release();
}

void EditorArtboard::refreshKeys()
{
    // The state comes from the model, not from the key's own mouse state.
    for (auto& key : keys)
        key->setHeldBySound (environment.model->isKeyHeld (key->note()));
}

void EditorArtboard::rememberModulationView (int envelopeView, int bank)
{
    // The artboard remembers both values even when the word below is not stored because it is
    // unchanged or not valid.
    envelopeBank = envelopeView;
    lfoBank = bank;
    const auto stored = processor.getViewState();
    auto view = stored;
    view.envelopeBank = envelopeView;
    view.lfoBank = bank;
    if (view != stored && view.isValid())
        processor.viewStateWord.store (state::packViewState (view));
}

void EditorArtboard::bindOneNoteViewState (onenote::Actions* actions)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (actions == nullptr || actions->onDiceOptionsChanged)
        return;
    // The options go in before the callback is installed, so loading them is not stored again as a
    // change. The installed callback also marks the actions as bound for the test above.
    actions->setDiceOptions (onenote::diceOptionsFromView (processor.getViewState(), actions->hasSoundRandomizer()));
    actions->onDiceOptionsChanged = [this] (bool pattern, bool sound) { storeDiceMode (pattern, sound); };
}

void EditorArtboard::storeDiceMode (bool randomizePattern, bool randomizeSound)
{
    if (const auto word = onenote::diceModeWord (processor.getViewState(), { randomizePattern, randomizeSound }))
        processor.viewStateWord.store (*word);
}

//====================================================================================== timer

void EditorArtboard::timerCallback()
{
    const auto showing = isComponentShowing (*this);
    const auto capture = showing && ! processor.isLightCpuModeRequested();
    // Set before the early return, so hiding the artboard switches capture off on the next tick.
    processor.getScopeFeed().setCaptureEnabled (capture);
    if (! showing)
        return;

    refreshTick();
    showRackOrder();
    takeScopeFrame (capture);
    pushMetersAndOneNote();
}

void EditorArtboard::takeScopeFrame (bool capture)
{
    // Without capture or a new frame, the count drops to 0 and the rate to its default, so the
    // views get an empty frame instead of the previous one again.
    const auto* fresh = capture ? processor.getScopeFeed().takeNewFrame() : nullptr;
    if (fresh != nullptr)
        scopeFrame = *fresh;
    else
    {
        scopeFrame.count = 0;
        scopeFrame.sampleRate = dsp::ScopeFrame {}.sampleRate;
    }
    scopeView.pushFrame (scopeFrame);
    for (auto page : { ArtboardPage::classicMain, ArtboardPage::productionMain })
        if (auto* p = pageIn (page))
            p->setOutputScopeSnapshot (scopeFrame);
}

void EditorArtboard::pushMetersAndOneNote()
{
    auto* model = environment.model;
    const auto changed = meters.advance ({ meterLevelForPeak (model->takeOutputPeak (0)), meterLevelForPeak (model->takeOutputPeak (1)) });

    for (auto page : { ArtboardPage::classicMain, ArtboardPage::productionMain })
        if (auto* p = pageIn (page))
        {
            // Pages get the levels on every tick; only the artboard's own repaint waits for a
            // change.
            p->setMeterLevels (meters.shown (0), meters.shown (1));
            showOneNoteStatus (*p);
        }
    if (auto* effects = pageIn (ArtboardPage::productionEffects))
        showOneNoteStatus (*effects);

    if (changed)
        repaint (kMeterArea);
}

void EditorArtboard::showOneNoteStatus (StandInPage& page)
{
    const auto& oneNote = processor.getOneNote();
    page.setOneNoteStatus (oneNote.isEnabled(), onenote::Engine::moodName (oneNote.getMood()), oneNote.getKeyDisplayText());
}

//======================================================================================= tick

void EditorArtboard::refreshTick()
{
    // Must come first, as the pages and the modulation rings read the cached rows further down.
    if (modMatrix != nullptr)
        matrixCache.refresh (*modMatrix, selectedSource);
    refreshOpenPage();
    refreshKeys();
    refreshPresetName();
    refreshMatrixButton();
    // Finds nothing while the artboard is not inside an editor, and the button is then left alone.
    if (auto* editor = findParentComponentOfClass<TarveloAudioProcessorEditor>())
        editor->refreshLightCpuButton();
}

void EditorArtboard::refreshOpenPage()
{
    // One branch runs per tick, for the first open slot in this order. Each hands its state to the
    // page before calling refresh, so the page refreshes with current values.
    const auto pitch = processor.getPitchBendPosition();
    const auto modWheel = processor.getPerformanceModWheel();
    if (auto* page = pageIn (ArtboardPage::productionMain))
    {
        pushLfoState();
        page->setSampleRate (processor.displaySampleRate.load());
        page->setWheelPositions (pitch, modWheel);
        pushArpeggiatorState();
        page->refresh();
    }
    else if (auto* classic = pageIn (ArtboardPage::classicMain))
    {
        pushLfoStateTo (*classic);
        classic->setSampleRate (processor.displaySampleRate.load());
        classic->refresh();
    }
    else if (auto* effects = pageIn (ArtboardPage::productionEffects))
    {
        effects->setRackOrder (processor.getRackOrder());
        effects->setWheelPositions (pitch, modWheel);
        effects->refresh();
    }
    else if (auto* classicEffects = pageIn (ArtboardPage::classicEffects))
    {
        classicEffects->setRackOrder (processor.getRackOrder());
        classicEffects->refresh();
    }
    else if (auto* routing = pageIn (ArtboardPage::routing))
        routing->refresh();
    else if (auto* matrix = pageIn (ArtboardPage::modMatrix))
    {
        matrix->setMatrixState (matrixCache.rows());
        refreshMacroRotaries();
    }
    else
        refreshWithoutPage();
}

void EditorArtboard::refreshWithoutPage()
{
    // Skipped while a page is open, so these controls catch up on the first tick after it closes.
    for (auto* control : registeredControls)
        control->refreshFromModel();
    refreshWireframeVisibility();
    if (modMatrix != nullptr)
        modRings.updateModRings (rotaryIndex, matrixCache.rows(), *modMatrix, environment.model, *lookAndFeel);
}

void EditorArtboard::pushArpeggiatorState()
{
    if (auto* page = pageIn (ArtboardPage::productionMain))
        page->setArpeggiatorState (decodeArpeggiatorState (processor.getArpeggiatorWord(), processor.oneNote.isEnabled(),
                                                           loadOrZero (arpSyncValue), loadOrZero (arpRateValue)));
}

void EditorArtboard::pushLfoState()
{
    if (auto* page = pageIn (ArtboardPage::productionMain))
        pushLfoStateTo (*page);
}

void EditorArtboard::pushLfoStateTo (StandInPage& page)
{
    if (lfoPanel == nullptr)
        return;
    // The panel is refreshed first because its shape and readout are read straight afterwards, and
    // refreshWithoutPage does not run while a page is open.
    lfoPanel->refresh();
    page.setLfoShape (lfoPanel->getSelectedLfo(), lfoPanel->getGraph().getShape());
    page.setLfoPitchReadout (lfoPanel->pitchRouteReadout());
}

//================================================================================== dragging

void EditorArtboard::dragOperationStarted (const juce::DragAndDropTarget::SourceDetails& details)
{
    rotaryIndex.dragStarted (details.description);
}

void EditorArtboard::dragOperationEnded (const juce::DragAndDropTarget::SourceDetails&)
{
    rotaryIndex.dragEnded();
    // Updates the wireframe at once instead of leaving it to the next tick.
    refreshWireframeVisibility();
}
} // namespace tarvelo::ui
