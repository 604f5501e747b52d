/*
 * Runs the plugin window: one artboard scaled by a transform, with the chrome laid over it in
 * window pixels. The window starts in the wireframe layout and enterProductionLayout switches it
 * to the production one. Tab clicks, artboard hooks and resizes then end in layoutChrome, which
 * places the chrome and also stores the page and width in the processor's view state.
 * restoreViewState goes the other way, with restoringView holding back those stores until the view
 * is in place. Callbacks that may fire late hold a weak reference, and the destructor unhooks the
 * rest.
 */
#include "editor/window/TarveloAudioProcessorEditor.h"

#include "editor/artboard/ProcessorToggles.h"
#include "editor/controls/PitchWheelRange.h"
#include "editor/settings/SettingsFiles.h"
#include "editor/settings/SkinPreference.h"
#include "editor/settings/ViewPreference.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/window/EditorGeometry.h"
#include "editor/window/PresetCommands.h"
#include "processor/TarveloAudioProcessor.h"
#include "state/ViewState.h"

#include <utility>

using namespace tarvelo;

namespace
{
// The index of a tab is also its page number in the view state, so this order must match pageOrder
// in currentPage and the page numbers in applyStoredView.
constexpr std::array<const char*, 4> kNavigationTexts { "SYNTH", "FX", "MOD MATRIX", "ROUTING" };
constexpr const char* kDroppableExtensions = "quorvanepreset;quorvanebank;quorvanelibrary;quorvaneskin;zip;wav;aif;aiff";

constexpr const char* kInterfaceSizeNotSaved = "Interface size applies now, but its default could not be saved.";

constexpr juce::uint32 kChromeButtonColour = 0xff20201f;
constexpr juce::uint32 kTabOnColour = 0xff753d3d;
constexpr juce::uint32 kChromeTextColour = 0xffe8e5de;
constexpr juce::uint32 kLabelBackground = 0xff121211;
constexpr juce::uint32 kLoadingTextColour = 0xffef8e84;
constexpr juce::uint32 kNoticeTextColour = 0xffdce0de;

// The settings button on an r73 page, in the page's 1536 x 872 coordinates.
const juce::Rectangle<float> kPageSettingsArea { 1344.6099853515625f, 74.7363510131836f, 27.54092025756836f,
                                                     27.54092025756836f };

void setUpLabel (juce::Label& label, const char* id, float fontHeight, juce::uint32 textColour, bool clickable)
{
    label.setComponentID (id);
    label.setFont (ui::makeFont (fontHeight, 0));
    label.setColour (juce::Label::textColourId, juce::Colour (textColour));
    label.setColour (juce::Label::backgroundColourId, juce::Colour (kLabelBackground));
    label.setJustificationType (juce::Justification::centred);
    // The notice label passes clicks through to what lies under it, while the loading label takes
    // them and so shields the page.
    label.setInterceptsMouseClicks (clickable, false);
}

void setChromeColours (juce::TextButton& button)
{
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (kChromeButtonColour));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (kChromeTextColour));
}

// The limits go first because JUCE installs its default constrainer there when none is set, and
// the next line dereferences it. Setting the ratio does not resize the window, so
// enterProductionLayout corrects the height itself.
void applyWindowLayout (juce::AudioProcessorEditor& editor, const ui::WindowLayout& layout)
{
    editor.setResizeLimits (layout.minWidth, layout.minHeight, layout.maxWidth, layout.maxHeight);
    editor.getConstrainer()->setFixedAspectRatio (layout.aspect);
}

// Order of calls decides stacking: the last component shown ends up on top among its always-on-top
// siblings. Passing false to toFront leaves keyboard focus where it is.
void showInFront (juce::Component& component, juce::Rectangle<int> bounds)
{
    component.setBounds (bounds);
    component.setVisible (true);
    component.toFront (false);
}
} // namespace

// settingsButton is built from *skinPreference, so skinPreference has to be declared before it in
// the class.
TarveloAudioProcessorEditor::TarveloAudioProcessorEditor (TarveloAudioProcessor& p, Layout layoutToUse)
    : juce::AudioProcessorEditor (p),
      processor (p),
      layout (layoutToUse),
      viewPreference (skin::ViewPreference::shared()),
      skinPreference (skin::SkinPreference::shared()),
      settingsButton (*skinPreference),
      artboard (std::make_unique<Artboard> (p, layoutToUse == tallLayout))
{
    tooltipWindow.setLookAndFeel (&lookAndFeel);
    tooltipWindow.setComponentID ("quorvane.tooltip");

    setOpaque (true);
    setResizable (true, false);
    applyWindowLayout (*this, ui::kWireframeLayout);
    addAndMakeVisible (*artboard);
    // setSize calls resized() at once, before buildChrome has run, so resized() must cope with
    // chrome that is not yet set up. The artboard is already a child by then.
    setSize (ui::kWireframeWidth, ui::kWireframeHeight);

    viewPreference->addChangeListener (this);
    skinPreference->addChangeListener (this);
    bindPageHooks();
    buildChrome();
}

// Look-and-feel pointers are cleared first because JUCE components do not own them. The pages are
// closed while the members are still alive, since the artboard's closing hooks call back into this
// object.
TarveloAudioProcessorEditor::~TarveloAudioProcessorEditor()
{
    tooltipWindow.setLookAndFeel (nullptr);
    settingsButton.showAbout = nullptr;
    about.onDismiss = nullptr;
    for (auto& tab : navigationTabs)
        tab.setLookAndFeel (nullptr);
    undoButton.setLookAndFeel (nullptr);
    redoButton.setLookAndFeel (nullptr);
    settingsButton.beforeMenuOpens = nullptr;
    processor.getEditHistory().setChangeListener (nullptr);
    detachProjectedInteraction();
    artboard->closeProductionPanel();
    artboard->closeEffects();
    viewPreference->removeChangeListener (this);
    skinPreference->removeChangeListener (this);
}

// The hooks sit on the artboard object itself, so an artboard that replaces this one needs them
// bound again. Both closing hooks share unmountNativeSkin, whichever page had mounted the skin.
void TarveloAudioProcessorEditor::bindPageHooks()
{
    artboard->onProductionPageOpened = [this]
    {
        settingsButtonArea = kPageSettingsArea;
        layoutSettingsButton();
        mountNativeSkin();
    };
    artboard->onProductionPageClosing = [this] { unmountNativeSkin(); };
    artboard->onProductionEffectsOpened = [this]
    {
        mountNativeEffectsSkin();
        layoutChrome();
    };
    artboard->onProductionEffectsClosing = [this] { unmountNativeSkin(); };
    artboard->onLayoutChanged = [this] { layoutChrome(); };
}

// Everything is added hidden with addChildComponent; the navigation row is first shown by
// layoutChrome once the production layout is on. The children's z-order is settled there too, not
// by the order of the calls here.
void TarveloAudioProcessorEditor::buildChrome()
{
    navigationPanel.setComponentID ("quorvane.navigation.panel");
    navigationPanel.setColour (juce::Label::backgroundColourId, juce::Colours::black);
    navigationPanel.setOpaque (true);
    // The panel takes clicks so that those falling between the tabs do not reach the artboard
    // underneath.
    navigationPanel.setInterceptsMouseClicks (true, false);
    navigationPanel.setAlwaysOnTop (true);
    addChildComponent (navigationPanel);

    for (size_t i = 0; i < navigationTabs.size(); ++i)
    {
        auto& tab = navigationTabs[i];
        tab.setButtonText (kNavigationTexts[i]);
        tab.setLookAndFeel (&chromeLook);
        tab.setComponentID (ui::kNavigationButtonIds[i]);
        setChromeColours (tab);
        tab.setColour (juce::TextButton::buttonOnColourId, juce::Colour (kTabOnColour));
        tab.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        tab.setAlwaysOnTop (true);
        addChildComponent (tab);
    }
    navigationTabs[0].onClick = [this] { showSynthPage(); };
    navigationTabs[1].onClick = [this]
    {
        if (! productionLayout)
            showSynthPage();
        artboard->openProductionEffects();
        layoutChrome();
    };
    navigationTabs[2].onClick = [this]
    {
        // The artboard offers a toggle, so this check keeps a second click on the tab from closing
        // the page. layoutChrome still runs, to set the tab highlights again.
        if (! artboard->isOpen (ui::ArtboardPage::modMatrix))
            toggleModMatrix();
        layoutChrome();
    };
    navigationTabs[3].onClick = [this]
    {
        artboard->openRoutingPage();
        layoutChrome();
    };

    settingsButton.setVersionText ("v1.2.0");
    // This must come before the next line, which copies the toggleLightCpuMode callback as it
    // stands; copied earlier, it would be empty and the button would do nothing.
    bindSettingsCommands();
    lightCpuButton.onClick = settingsButton.toggleLightCpuMode;
    lightCpuButton.setAlwaysOnTop (true);
    addChildComponent (lightCpuButton);
    refreshLightCpuButton();

    const std::array<std::pair<tarvelo::ui::ProductionIconButton*, const char*>, 2> iconButtons {
        { { &undoButton, "quorvane.undo" }, { &redoButton, "quorvane.redo" } }
    };
    for (auto [button, id] : iconButtons)
    {
        button->setLookAndFeel (&chromeLook);
        setChromeColours (*button);
        button->setAlwaysOnTop (true);
        button->setComponentID (id);
        addChildComponent (*button);
    }
    undoButton.setTooltip ("Undo the last edit or One Note roll");
    undoButton.setDescription ("Undo the last edit or One Note roll");
    redoButton.setTooltip ("Redo the last undone edit");
    redoButton.setDescription ("Redo the last undone edit");
    undoButton.onClick = [this] { processor.undo(); };
    redoButton.onClick = [this] { processor.redo(); };

    // The history belongs to the processor, which outlives the editor, hence the weak reference
    // here and the reset to nullptr in the destructor. The listener reports only changes, so
    // refreshUndoRedo is called once below for the starting state.
    processor.getEditHistory().setChangeListener (
        [weak = juce::WeakReference<TarveloAudioProcessorEditor> (this)]
        {
            if (weak != nullptr)
                weak->refreshUndoRedo();
        });
    refreshUndoRedo();

    setUpLabel (loadingLabel, "quorvane.artwork.status", 13.0f, kLoadingTextColour, true);
    loadingLabel.setOpaque (true);
    loadingLabel.setAlwaysOnTop (true);
    addChildComponent (loadingLabel);

    setUpLabel (noticeLabel, "preset.import.status", 9.0f, kNoticeTextColour, false);
    noticeLabel.setAlwaysOnTop (true);
    addChildComponent (noticeLabel);

    settingsButton.setAlwaysOnTop (true);
    addChildComponent (settingsButton);

    tour.readyCheck = [this] { return ! about.isVisible(); };
    addChildComponent (tour);
    tour.setBounds (getLocalBounds());
    settingsButton.replayWelcomeTour = [this] { tour.show(); };

    addChildComponent (about);
    about.setBounds (getLocalBounds());
    // Focus goes to the close button when the panel opens and back to the settings button when it
    // is dismissed. The isShowing checks are there because JUCE expects a component to be on
    // screen when it grabs focus.
    about.onDismiss = [this]
    {
        if (isShowing())
            settingsButton.grabKeyboardFocus();
    };
    settingsButton.showAbout = [this]
    {
        about.setBounds (getLocalBounds());
        about.setVisible (true);
        about.toFront (false);
        if (isShowing())
            about.getCloseButton().grabKeyboardFocus();
    };
}

void TarveloAudioProcessorEditor::bindSettingsCommands()
{
    // The lambdas below keep a reference to this slot inside the processor, so they are valid only
    // while the processor lives.
    auto& learnSlot = processor.performanceRequests.midiLearnSlot;
    settingsButton.macroControllerFor = [this] (int macro)
    { return macro >= 0 ? processor.getMacroMidiController (size_t (macro)) : -1; };
    // An index outside 0 to kNumMacros - 1 is stored as -1, so the slot never receives an
    // out-of-range macro from here.
    settingsButton.learnMacroController = [&learnSlot] (int macro)
    { learnSlot.exchange (macro >= 0 && macro < dsp::PerformanceRequests::kNumMacros ? macro : -1); };
    settingsButton.setMacroController = [this] (int macro, int controller)
    {
        if (macro >= 0)
            processor.setMacroMidiController (size_t (macro), controller);
    };
    settingsButton.learningMacro = [&learnSlot] { return int (learnSlot.load()); };
    settingsButton.pitchWheelRange = [this] (bool up) { return pitchWheelRange (up); };
    settingsButton.setPitchWheelRange = [this] (bool up, int semitones) { setPitchWheelRange (up, semitones); };
    settingsButton.isLightCpuMode = [this] { return processor.isLightCpuModeRequested(); };
    settingsButton.toggleLightCpuMode = [this] { toggleLightCpuMode(); };
    settingsButton.setInterfaceScale = [this] (float scale) { applyInterfaceScale (scale); };
    settingsButton.openUserPresetsFolder = [this] { ui::openUserPresetsFolder (this); };
    settingsButton.initializePreset = [this] { ui::initializePreset (processor); };
    settingsButton.setAsDefault = [this] { ui::setAsDefault (processor, this); };
    settingsButton.importContent = [this] { choosePresetBankFile (false); };
    settingsButton.exportUserPresets = [this] { choosePresetBankFile (true); };
    settingsButton.installSkin = [this] { chooseSkinFile(); };
    settingsButton.removeSkinRequested = [this] (const juce::String& id, const juce::String& name)
    { confirmSkinRemoval (id, name); };
    settingsButton.beforeMenuOpens = [this] (std::function<void()> done) { refreshExpansionSkinList (std::move (done)); };
}

// Keeps the pointer without taking ownership, so the model has to stay alive for as long as it is
// set.
void TarveloAudioProcessorEditor::setUiModel (preview::UiModel* model)
{
    uiModel = model;
    artboard->setUiModel (model);
}

void TarveloAudioProcessorEditor::enterProductionLayout()
{
    // The flag is set before any resizing because resized() picks its branch by it; set later, the
    // artboard would first get the wireframe transform.
    productionLayout = true;
    applyWindowLayout (*this, ui::kProductionLayout);
    // Keeps the width and takes the height from it: a 1210 x 724 wireframe window becomes 1210 x
    // 679.
    const auto wanted = ui::productionHeightFor (getWidth());
    if (getHeight() != wanted)
        setSize (getWidth(), wanted);
    // setSize does not call resized() when the size is unchanged, so the switch to the new
    // transform is forced here.
    resized();
}

void TarveloAudioProcessorEditor::restoreViewState()
{
    {
        // Opening pages and resizing call layoutChrome several times on the way. Without this flag
        // each call could store a half-restored page or width over the view being applied. The
        // setter puts the flag back at the end of the block, so the layoutChrome after it stores
        // the settled view.
        const juce::ScopedValueSetter<bool> restoring (restoringView, true);
        applyStoredView (processor.getViewState());
    }
    layoutChrome();
}

void TarveloAudioProcessorEditor::applyStoredView (const state::ViewState& view)
{
    enterProductionLayout();

    // A stored width of 0 means none was chosen, and the saved interface width is used. Either
    // value is checked: a width of 700 is below the minimum of 768 and becomes 1210.
    auto width = view.editorWidth != 0 ? view.editorWidth : ui::readInterfaceWidth();
    if (! ui::isStorableEditorWidth (width))
        width = ui::kDefaultEditorWidth;
    if (width != getWidth())
        setSize (width, ui::productionHeightFor (width));

    if (view.page == 1)
        artboard->openProductionEffects();
    else
    {
        // The mod matrix and routing pages are opened on top of the synth page, so that one is
        // opened first for them too. A page number other than 1, 2 or 3 ends on the synth page.
        artboard->openProductionPanel();
        layoutChrome();
        if (view.page == 2 && ! artboard->isOpen (ui::ArtboardPage::modMatrix))
            toggleModMatrix();
        else if (view.page == 3)
            artboard->openRoutingPage();
    }
}

void TarveloAudioProcessorEditor::showSynthPage()
{
    enterProductionLayout();
    artboard->openProductionPanel();
    layoutChrome();
}

void TarveloAudioProcessorEditor::toggleModMatrix()
{
    artboard->toggleModMatrix();
    layoutChrome();
}

// Returns the index of the first open page in pageOrder, or the caller's fallback when none is
// open. The index is what the view state stores, so reordering the array would change the meaning
// of saved views.
int TarveloAudioProcessorEditor::currentPage (int storedPage) const
{
    constexpr std::array<ui::ArtboardPage, 4> pageOrder { ui::ArtboardPage::productionMain, ui::ArtboardPage::productionEffects,
                                                          ui::ArtboardPage::modMatrix, ui::ArtboardPage::routing };
    for (size_t i = 0; i < pageOrder.size(); ++i)
        if (artboard->isOpen (pageOrder[i]))
            return static_cast<int> (i);
    return storedPage;
}

void TarveloAudioProcessorEditor::storeViewState()
{
    const auto stored = processor.getViewState();
    auto view = stored;
    view.page = currentPage (stored.page);
    const auto w = getWidth();
    // Accepts a width only when the height belongs to it, give or take a pixel: 1210 x 680 passes,
    // 1210 x 724 does not. This keeps sizes caught midway through a layout change out of the view
    // state.
    const auto heightMatches = std::abs (getHeight() - ui::productionHeightFor (w)) <= 1;
    // While the stored width is 0, a window at 1210 leaves it at 0, so applyStoredView goes on
    // consulting the saved interface width.
    const auto isImplicitDefault = w == ui::kDefaultEditorWidth && stored.editorWidth == 0;
    if (ui::isStorableEditorWidth (w) && heightMatches && ! isImplicitDefault)
        view.editorWidth = w;
    if (view != stored && view.isValid())
        processor.viewStateWord.store (state::packViewState (view));
}

// The icon mode and the Light CPU button's visibility are set in both layouts; the rest applies to
// the production layout only. The view is stored before anything is placed, from the artboard's
// open page and the window's size.
void TarveloAudioProcessorEditor::layoutChrome()
{
    for (auto* button : { &undoButton, &redoButton })
        button->setIconMode (productionLayout);
    lightCpuButton.setVisible (productionLayout);
    if (! productionLayout)
        return;
    if (! restoringView)
        storeViewState();

    const auto width = getWidth();
    const auto metrics = ui::chromeMetricsFor (width, getHeight());
    // The panel is raised first so that the tabs and buttons raised after it lie above it.
    showInFront (navigationPanel, { 0, 0, width, metrics.bandHeight });
    for (size_t i = 0; i < navigationTabs.size(); ++i)
    {
        // The fallback of -1 matches no tab, so with no page open none is lit. The change is
        // silent because a notification would count as a click and run the tab's onClick, which
        // opens a page and comes back here.
        navigationTabs[i].setToggleState (currentPage (-1) == static_cast<int> (i), juce::dontSendNotification);
        showInFront (navigationTabs[i], metrics.tab (static_cast<int> (i)));
    }
    showInFront (settingsButton, metrics.settingsButton (width));
    showInFront (redoButton, metrics.redoButton (width));
    showInFront (undoButton, metrics.undoButton (width));
    lightCpuButton.setBounds (metrics.lightCpuButton (width, lightCpuButton.fullLabelWidth()));
    lightCpuButton.toFront (false);
}

// The button has no placement of its own; it moves with the whole chrome row, and in the wireframe
// layout nothing happens.
void TarveloAudioProcessorEditor::layoutSettingsButton()
{
    if (productionLayout)
        layoutChrome();
}

// The artboard keeps its full design size in both layouts and only its transform changes, so its
// children never need laying out for a new window size. In the production layout the call ends in
// layoutChrome, which is how a width dragged by the user reaches the view state.
void TarveloAudioProcessorEditor::resized()
{
    tour.setBounds (getLocalBounds());
    about.setBounds (getLocalBounds());
    // The limits at 0 keep the label from getting a negative position or width in a very small
    // window.
    noticeLabel.setBounds (16, std::max (getHeight() - 42, 0), std::max (getWidth() - 32, 0), 26);
    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    if (productionLayout)
    {
        artboard->setBounds (0, 0, ui::kProductionLayout.artboardWidth, ui::kProductionLayout.artboardHeight);
        artboard->setTransform (ui::productionTransform (w, h));
        artboard->setMenuArea (ui::kProductionMenuArea);
        if (artboard->wasProductionPageOpened())
            artboard->placeMenuLayer();
        placeSkinSessions();
    }
    else
    {
        artboard->setBounds (0, 0, ui::kWireframeLayout.artboardWidth, ui::kWireframeLayout.artboardHeight);
        artboard->setTransform (ui::wireframeTransform (w, h));
        // The inverse transform takes window coordinates back to artboard coordinates.
        if (skinSessions != nullptr)
            skinSessions->placeInteraction (getLocalBounds(), artboard->getTransform().inverted());
    }
    layoutSettingsButton();
}

void TarveloAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (productionLayout ? juce::Colours::black : juce::Colours::white);
}

// Undo and redo clicks do not update the buttons themselves; this runs from the edit history's
// listener.
void TarveloAudioProcessorEditor::refreshUndoRedo()
{
    const auto& history = processor.getEditHistory();
    undoButton.setEnabled (history.canUndo());
    redoButton.setEnabled (history.canRedo());
}

// The requested and the applied mode are read separately because toggling files a request, and the
// two can differ.
void TarveloAudioProcessorEditor::refreshLightCpuButton()
{
    lightCpuButton.showMode (processor.isLightCpuModeRequested(), processor.getAppliedLightCpuMode());
}

void TarveloAudioProcessorEditor::toggleLightCpuMode()
{
    ui::toggleLightCpuRequest (processor);
    refreshLightCpuButton();
}

void TarveloAudioProcessorEditor::applyInterfaceScale (float scale)
{
    const auto baseHeight = productionLayout ? ui::kProductionBaseHeight
                                             : (layout == tallLayout ? ui::kTallWireframeHeight : ui::kWireframeHeight);
    const auto size = ui::scaledEditorSize (scale, baseHeight);
    setSize (size.x, size.y);
    if (! productionLayout)
        return;

    // The width is read back after setSize, so what gets stored is the size the window really has.
    const auto width = getWidth();
    if (ui::isStorableEditorWidth (width))
    {
        // storeViewState skips 1210 while the stored width is 0, so an explicit choice of scale 1
        // is written here.
        auto view = processor.getViewState();
        view.editorWidth = width;
        if (view.isValid())
            processor.viewStateWord.store (state::packViewState (view));
        if (ui::writeInterfaceWidth (width))
            return;
    }
    // Reached when the width cannot be stored or the settings write fails; the window keeps its
    // new size either way. Scale 2, for example, asks for 2420, above the maximum of 2304.
    showNotice (kInterfaceSizeNotSaved, kNoticeMilliseconds);
}

int TarveloAudioProcessorEditor::pitchWheelRange (bool up)
{
    return ui::pitchWheelRange (artboard->getEnvironment(), up);
}

void TarveloAudioProcessorEditor::setPitchWheelRange (bool up, int semitones)
{
    ui::setPitchWheelRange (artboard->getEnvironment(), up, semitones);
}

void TarveloAudioProcessorEditor::showNotice (const juce::String& text, int milliseconds)
{
    noticeLabel.setText (text, juce::dontSendNotification);
    noticeLabel.setVisible (text.isNotEmpty());
    noticeLabel.toFront (false);
    // Each notice takes a new number and its delayed callback hides the label only if that number
    // is still current. If a second notice follows the first, the first's callback finds a higher
    // number and leaves the newer text up.
    const auto sequence = ++noticeSequence;
    juce::Timer::callAfterDelay (milliseconds,
                                 [weak = juce::WeakReference<TarveloAudioProcessorEditor> (this), sequence]
                                 {
                                     if (weak != nullptr && weak->noticeSequence == sequence)
                                         weak->noticeLabel.setVisible (false);
                                 });
}

void TarveloAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == skinPreference.get())
    {
        reloadNativeSkin();
        repaint();
    }
    else if (source == viewPreference.get())
    {
        // The rebuild is posted so that it runs after this notification has returned, not in the
        // middle of it. The editor may be gone by the time the message is delivered, hence the
        // weak reference.
        juce::MessageManager::callAsync ([weak = juce::WeakReference<TarveloAudioProcessorEditor> (this)]
                                         {
                                             if (weak != nullptr)
                                                 weak->rebuildArtboard();
                                         });
    }
}

// Takes exactly one item: any folder, or a file whose extension is in the list. JUCE splits the
// list at semicolons and ignores case, so "Kick.WAV" is accepted.
bool TarveloAudioProcessorEditor::isAcceptedDrop (const juce::StringArray& files)
{
    if (files.size() != 1)
        return false;
    const juce::File file (files[0]);
    return file.isDirectory() || file.hasFileExtension (kDroppableExtensions);
}

bool TarveloAudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    return isAcceptedDrop (files);
}

void TarveloAudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    if (! isAcceptedDrop (files))
        return;
    // Open menus and a pending file chooser are dropped first, so neither is left over while the
    // import runs.
    juce::PopupMenu::dismissAllActiveMenus();
    contentChooser.reset();
    importPresetBank (juce::File (files[0]));
}

void TarveloAudioProcessorEditor::retainNativeArtworkFamily (const juce::String& familyId)
{
    nativeArtwork.keepFamily (familyId);
}

// The skin id is read at the moment of the call, so a change of skin has to reach skinPreference
// first.
void TarveloAudioProcessorEditor::adoptRetainedArtwork()
{
    skin::adoptRetainedArtwork (nativeArtwork, skinPreference->getSkinId());
}
