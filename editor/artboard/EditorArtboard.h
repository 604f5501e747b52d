#pragma once

#include "editor/artboard/ArtboardDesignTables.h"
#include "editor/artboard/MatrixCache.h"
#include "editor/artboard/OutputMeters.h"
#include "editor/artboard/MatrixActionButton.h"
#include "editor/artboard/PianoKey.h"
#include "editor/artboard/PresetBarSeam.h"
#include "editor/artboard/RackRowSeam.h"
#include "editor/artboard/StandInPage.h"
#include "editor/artboard/ValueReadout.h"
#include "editor/controls/ControlEnvironment.h"
#include "editor/controls/DetachedUiModel.h"
#include "editor/controls/ModRings.h"
#include "editor/controls/RotaryIndex.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "editor/navigation/EffectsBackdrop.h"
#include "editor/navigation/NavigationPages.h"
#include "editor/scope/OutputScopeView.h"
#include "engine/output/ScopeFrame.h"
#include "parameters/ParameterTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class TarveloAudioProcessor;

namespace tarvelo::onenote
{
class Actions;
}

namespace tarvelo::ui044
{
class EnvelopePanel;
class FilterEnvelopeSourceCaption;
class LfoPanel;
class OscillatorPreview;
} // namespace tarvelo::ui044

// The editor's design canvas of 2016 x 1206 units: the control environment every control and
// page is built with, the value readout, the menu layer popup menus and expanded editors open
// on, the on-screen keys, the output scope and the six page slots with the hooks the editor
// installs. Its 30 Hz timer hands scope frames and meters to the view and the pages and runs the
// tick that brings pages and controls up to date with the processor, all only while it is
// showing. [message]
namespace tarvelo::ui
{
class ActiveSwitch;
class ParameterRotary;

class EditorArtboard : public juce::Component, public juce::DragAndDropContainer, public juce::Timer
{
public:
    static constexpr int kTimerHz = 30;

    EditorArtboard (TarveloAudioProcessor& processor, bool tallLayout);
    ~EditorArtboard() override;

    // Closes the main, effects and matrix pages, releases the keys and binds the environment to
    // the model (the detached model for null); an r73 page that was open opens again.
    void setUiModel (preview::UiModel* model);
    [[nodiscard]] ControlEnvironment& getEnvironment() noexcept { return environment; }

    void openProductionPanel();
    void openProductionEffects();
    void openMainPanel();
    // The r73 effects page once a production page was opened, else the r30 one.
    void openEffects();
    // The row to focus, -1 for none; an open matrix page only focuses the row.
    void openModMatrix (int focusedRow);
    void openRoutingPage();
    // Each does nothing when its page is not open.
    void closeProductionPanel();
    void closeMainPanel();
    void closeEffects();
    void closeModMatrix();
    // Opens the matrix page at no row when none is open; else closes it and, once a production
    // page was opened, opens the production main page again.
    void toggleModMatrix();

    [[nodiscard]] bool isOpen (ArtboardPage page) const noexcept { return pageIn (page) != nullptr; }
    // Null when the page is not open.
    [[nodiscard]] StandInPage* pageIn (ArtboardPage page) const noexcept;
    // The overlay the open page sits on; null when it has none or is not open.
    [[nodiscard]] EffectsBackdrop* overlayOf (ArtboardPage page) const noexcept;
    // Makes the page the slot's opener shows; an empty function restores the slot's stand-in. A
    // slot with callbacks takes a page of its NavigationPages type.
    using PageFactory = std::function<std::unique_ptr<StandInPage>()>;
    void setPageFactory (ArtboardPage page, PageFactory factory);
    // Every page opening since construction, oldest first.
    [[nodiscard]] const std::vector<ArtboardPage>& getOpenings() const noexcept { return openings; }

    // An empty area lets the menu layer cover the whole artboard.
    void setMenuArea (juce::Rectangle<int> area) { menuArea = area; }
    void placeMenuLayer();
    // Where a control's popup menus may appear; an empty function removes the constraint.
    void setMenuAreaProvider (std::function<juce::Rectangle<int> (juce::Component&)> provider);
    [[nodiscard]] bool wasProductionPageOpened() const noexcept { return productionMode; }
    [[nodiscard]] juce::Component& getMenuLayer() noexcept { return menuLayer; }

    // Shows the readout for the target with the text, above it or, near the top, below it.
    void showValueReadout (juce::Component* target, const juce::String& text);
    [[nodiscard]] const ValueReadout& getValueReadout() const noexcept { return valueReadout; }

    // Selects the modulation source 0..18 whose rows the knobs prefer; others are ignored.
    void selectModSource (int source);
    [[nodiscard]] int getSelectedModSource() const noexcept { return selectedSource; }
    [[nodiscard]] const MatrixCache& getMatrixCache() const noexcept { return matrixCache; }

    // Adds an on-screen key that plays the environment's model; the keyboard places it.
    PianoKey& addKey (std::uint8_t note, bool black, bool lastKey);
    [[nodiscard]] const std::vector<std::unique_ptr<PianoKey>>& getKeys() const noexcept { return keys; }

    [[nodiscard]] float meterLevel (std::size_t channel) const noexcept { return meters.shown (channel); }
    // The frame the last timer tick handed to the scope view.
    [[nodiscard]] const dsp::ScopeFrame& lastScopeFrame() const noexcept { return scopeFrame; }
    [[nodiscard]] ui044::OutputScopeView& getScopeView() noexcept { return scopeView; }

    // Stores the envelope view 0..5 and LFO bank 0..2 in the processor's view state when they
    // change it and the word stays valid.
    void rememberModulationView (int envelopeView, int lfoBank);
    [[nodiscard]] int rememberedEnvelopeView() const noexcept { return envelopeBank; }
    [[nodiscard]] int rememberedLfoBank() const noexcept { return lfoBank; }
    // Starts the One Note actions with the view state's dice options and stores their changes;
    // once per actions (a second bind does nothing).
    void bindOneNoteViewState (onenote::Actions* actions);
    // Stores the dice options in the view word when the view stays valid.
    void storeDiceMode (bool randomizePattern, bool randomizeSound);
    // The One Note actions the first main page opened made; null before.
    [[nodiscard]] onenote::Actions* getOneNoteActions() const noexcept { return oneNoteActions.get(); }

    void timerCallback() override;
    // Brings the matrix cache, the open page (or, with none, every registered control), the keys,
    // the preset name and the Light CPU button up to date.
    void refreshTick();
    void pushArpeggiatorState();
    // Only while the r73 main page is open: the LFO panel's refresh, then its selected LFO, shape
    // and pitch readout to the page. Nothing without a panel.
    void pushLfoState();
    // The LFO panel the modulation area holds; null for none.
    void setLfoPanel (ui044::LfoPanel* panel) noexcept { lfoPanel = panel; }

    // The wireframe layout control of a parameter index; null for none.
    [[nodiscard]] juce::Component* layoutControlFor (int parameter) const noexcept;
    [[nodiscard]] std::size_t numLayoutControls() const noexcept;
    [[nodiscard]] ActiveSwitch* getPolyGlideSwitch() const noexcept { return polyGlideSwitch; }
    [[nodiscard]] ui044::FilterEnvelopeSourceCaption* getFilterSourceCaption() const noexcept { return filterSourceCaption; }
    [[nodiscard]] ui044::EnvelopePanel* getEnvelopePanel() const noexcept { return envelopePanel.get(); }
    [[nodiscard]] ui044::LfoPanel* getLfoPanel() const noexcept { return lfoPanel; }
    [[nodiscard]] const std::vector<std::unique_ptr<ui044::OscillatorPreview>>& getOscillatorPreviews() const noexcept
    {
        return oscillatorPreviews;
    }
    [[nodiscard]] const std::array<ParameterRotary*, 4>& getMacroRotaries() const noexcept { return macroRotaries; }
    // Null while no rack row maker was installed.
    [[nodiscard]] juce::Component* getRackRow() const noexcept { return rackRow.component.get(); }
    // Null while no preset bar maker was installed.
    [[nodiscard]] juce::Component* getPresetBar() const noexcept { return presetBar.component.get(); }
    [[nodiscard]] MatrixActionButton& getMatrixButton() const noexcept { return *matrixButton; }

    // Paints over the wireframe when set (a skin's artwork); empty restores the wireframe.
    void setBackgroundPainter (std::function<void (juce::Graphics&)> painter);
    void paint (juce::Graphics& g) override;
    // The white panel, section frames, output box, cheeks, captions and meters, in artboard units.
    void paintWireframe (juce::Graphics& g);

    void dragOperationStarted (const juce::DragAndDropTarget::SourceDetails& details) override;
    void dragOperationEnded (const juce::DragAndDropTarget::SourceDetails& details) override;

    std::function<void()> onProductionPageOpened;
    std::function<void()> onProductionPageClosing;
    std::function<void()> onProductionEffectsOpened;
    std::function<void()> onProductionEffectsClosing;
    std::function<void()> onLayoutChanged;

private:
    using DisabledList = std::vector<juce::Component::SafePointer<juce::Component>>;

    void bindEnvironment();
    void takeScopeFrame (bool capture);
    void pushMetersAndOneNote();
    void refreshOpenPage();
    void refreshWithoutPage();
    void refreshKeys();
    void releaseKeys();
    void hideValueReadout();
    void takeFocus();

    // The steps every opener takes before building its page: keys, readout, expanded editors.
    void prepare();
    // Closes the main, effects and matrix pages, ends the rotary gestures and prepares.
    void closePagesAndPrepare();
    // Builds the slot's page (by its factory, else the stand-in) and stores it in its slot.
    template <typename Page>
    Page& create (ArtboardPage page);
    // A new overlay for the page in its slot, holding the page at its placement; not yet shown.
    EffectsBackdrop& makeOverlay (ArtboardPage page);
    // Places the page on its overlay, whose Escape posts the code, disables the enabled children
    // into the list, shows the overlay with keyboard focus and runs the tick.
    void present (ArtboardPage page, DisabledList& disabled, const juce::String& escapeCode);
    void deletePage (ArtboardPage page);
    // Posts the action, run only while the artboard exists and the page is still in its slot.
    void postWhileCurrent (ArtboardPage slot, StandInPage& page, std::function<void (EditorArtboard&)> action);
    void postArtworkCode (ArtboardPage slot, StandInPage& page, const juce::String& code);
    void followArtworkCode (ArtboardPage slot, const juce::String& code);
    void editUtilityEnvelope();
    // Ends the page's gestures and releases its held buttons.
    static void endInput (StandInPage& page);
    void finishClosing (DisabledList& disabled);
    void pushLfoStateTo (StandInPage& page);
    void showOneNoteStatus (StandInPage& page);

    // The callbacks each opener sets on its page (PageCallbacks.cpp).
    void wireProductionMain (ProductionMainStandIn& page);
    void wireProductionEffects (ProductionEffectsStandIn& page);
    void wireClassicMain (ClassicMainStandIn& page);
    // Makes the One Note actions when none exist and binds them to the view state.
    onenote::Actions& makeOneNoteActions();
    [[nodiscard]] PageAction oneNoteAction();
    // Acts at once, only while the page is the one in its slot.
    [[nodiscard]] PageAction presetAction (ArtboardPage slot, StandInPage& page);
    void followPresetAction (const juce::String& action, juce::Component* source);
    // The LFO panel's side of a main page's LFO bank, shape and shape menu callbacks, whose state
    // goes back to the page.
    void selectPageLfoBank (StandInPage& page, int bank);
    [[nodiscard]] bool canEditLfoShapeOn (StandInPage& page);
    void applyEditedLfoShape (StandInPage& page, int lfo, const dsp::mod::EditableShape& shape);
    void openLfoShapeMenu (int lfo, juce::Component* source);

    void addLayoutControls();
    std::unique_ptr<juce::Component> makeLayoutControl (const LayoutControlRow& row, int parameter);
    void addModulationEditors();
    void addRackRow();
    void addPresetBar();
    [[nodiscard]] PresetBarCallbacks presetBarCallbacks();
    void addMacros();
    void addKeyboard();
    void addMatrixFurniture();
    void refreshMatrixButton();
    // Hands the processor's rack order to the rack row.
    void showRackOrder();
    // The matrix page's macro knobs: detents and positions from the model, skipping held ones.
    void refreshMacroRotaries();
    void refreshWireframeVisibility();
    void refreshPresetName();
    void closeExpandedEditors();
    [[nodiscard]] bool isInsideRackCard (juce::Rectangle<int> area) const;
    template <typename ComponentType>
    ComponentType& own (std::unique_ptr<ComponentType> component, juce::Rectangle<int> bounds);

    TarveloAudioProcessor& processor;
    std::unique_ptr<wireframe::QuorvaneLookAndFeel> lookAndFeel;
    DetachedUiModel detachedModel;
    ControlEnvironment environment;
    std::vector<RegisteredControl*> registeredControls;
    std::vector<std::unique_ptr<PianoKey>> keys;
    std::array<std::unique_ptr<EffectsBackdrop>, kNumArtboardPages> overlays;
    std::array<std::unique_ptr<StandInPage>, kNumArtboardPages> pages;
    std::array<PageFactory, kNumArtboardPages> pageFactories;
    DisabledList productionDisabled, mainDisabled, effectsDisabled;
    std::vector<ArtboardPage> openings;
    bool tall;
    bool productionMode = false;
    int envelopeBank = 0;
    int lfoBank = 0;
    ui044::OutputScopeView scopeView;
    dsp::ScopeFrame scopeFrame;
    OutputMeters meters;
    ValueReadout valueReadout;
    juce::Component::SafePointer<juce::Component> readoutOwner;
    juce::Component menuLayer;
    juce::Rectangle<int> menuArea;
    preview::ModMatrixModel* modMatrix = nullptr;
    ui044::LfoPanel* lfoPanel = nullptr;
    RotaryIndex rotaryIndex;
    MatrixCache matrixCache { rotaryIndex };
    ModRings modRings { *this };
    int selectedSource = 1;
    const std::atomic<float>* arpSyncValue = nullptr;
    const std::atomic<float>* arpRateValue = nullptr;
    std::function<void (juce::Graphics&)> backgroundPainter;
    int shownGlideMode = -1; // -1 before the first visibility refresh

    // The furniture, destroyed before everything above.
    std::unique_ptr<onenote::Actions> oneNoteActions;
    std::vector<std::unique_ptr<juce::Component>> ownedComponents;
    std::array<juce::Component*, state::kNumParameters> controlByParameter {};
    ActiveSwitch* polyGlideSwitch = nullptr;
    ui044::FilterEnvelopeSourceCaption* filterSourceCaption = nullptr;
    std::unique_ptr<ui044::EnvelopePanel> envelopePanel;
    std::unique_ptr<ui044::LfoPanel> ownedLfoPanel;
    std::vector<std::unique_ptr<ui044::OscillatorPreview>> oscillatorPreviews;
    std::array<ParameterRotary*, 4> macroRotaries {};
    RackRow rackRow;
    PresetBarView presetBar;
    MatrixActionButton* matrixButton = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorArtboard)
};
} // namespace tarvelo::ui
