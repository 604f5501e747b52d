#pragma once

#include "editor/looks/ProductionChromeLook.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "editor/skins/EditorArtwork.h"
#include "editor/skins/NativeSkinState.h"
#include "editor/skins/NativeSkinStatus.h"
#include "editor/skins/SkinFileChooser.h"
#include "editor/skins/SkinSessions.h"
#include "editor/window/ChromeButtons.h"
#include "editor/window/ChromePanels.h"
#include "editor/artboard/EditorArtboard.h"
#include "editor/window/LoadingStatusLabel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class TarveloAudioProcessor;

namespace tarvelo::preview
{
class UiModel;
} // namespace tarvelo::preview

namespace tarvelo::state
{
struct ViewState;
} // namespace tarvelo::state

namespace tarvelo::skin
{
class SkinPreference;
class ViewPreference;
struct SkinRemovalResult;
struct ExpansionSkinList;
void finishSkinRemoval (SkinRemovalResult result);
void applyExpansionSkinList (ExpansionSkinList list);
} // namespace tarvelo::skin

// The plug-in's editor window: the artboard scaled into it and the chrome around it (navigation
// tabs, undo and redo, Light CPU, the settings button, the loading and notice labels). It opens in
// the wireframe layout; restoring the view enters the production layout for good. [message]
class TarveloAudioProcessorEditor : public juce::AudioProcessorEditor,
                                    public juce::ChangeListener,
                                    public juce::FileDragAndDropTarget
{
public:
    enum Layout
    {
        standardLayout = 0,
        tallLayout = 1 // kept for stored values; nothing builds it
    };

    using Artboard = tarvelo::ui::EditorArtboard;

    TarveloAudioProcessorEditor (TarveloAudioProcessor& processor, Layout layout);
    ~TarveloAudioProcessorEditor() override;

    void setUiModel (tarvelo::preview::UiModel* model);
    // Enters the production layout, applies the stored width and opens the stored page.
    void restoreViewState();
    void enterProductionLayout();
    [[nodiscard]] bool isProductionLayout() const noexcept { return productionLayout; }

    void layoutChrome();
    void layoutSettingsButton();
    void refreshUndoRedo();
    // The Light CPU button from the processor's requested and applied modes.
    void refreshLightCpuButton();
    // Inverts the Light CPU request as one undo step, then refreshes the button.
    void toggleLightCpuMode();
    // An interface size of the settings menu, applied at once; in the production layout the
    // width also goes into the view state and the interface file, with a notice when the file
    // cannot be saved.
    void applyInterfaceScale (float scale);
    // The pitch wheel's range in semitones, read and set through the artboard's model.
    [[nodiscard]] int pitchWheelRange (bool up);
    void setPitchWheelRange (bool up, int semitones);
    // How long a notice shows; the skin fallback notice has its own time.
    static constexpr int kNoticeMilliseconds = 7000;
    // Shows a one-line notice for the given time; an empty text hides the notice.
    void showNotice (const juce::String& text, int milliseconds);

    void showSynthPage();
    // Closes an open matrix page (back to the main page in production), else opens it.
    void toggleModMatrix();
    // A preset bank file chosen in the preset bar, the skin chooser or dropped on the window: opens
    // the content import card, unless a visible one is still at work.
    virtual void importPresetBank (const juce::File& file);
    // Opens the import chooser or the export chooser of the user presets; one chooser at a time.
    void choosePresetBankFile (bool exportMode);
    // The chooser's result (an empty file when dismissed): releases the chooser by a posted message,
    // then imports the file or exports the user presets to it.
    void finishContentChoice (bool exportMode, const juce::File& chosen);

    void paint (juce::Graphics& g) override;
    void resized() override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    // One file, either a folder or of a kind the editor imports.
    [[nodiscard]] static bool isAcceptedDrop (const juce::StringArray& files);

    // The native skin views the shell builds; without them nothing is mounted.
    void setSkinSessions (std::unique_ptr<tarvelo::skin::SkinSessions> sessions);
    // What a new artboard is given before it is bound (the shell's pages in their slots); run on
    // the current artboard at once and on every rebuilt one.
    void setArtboardInstaller (std::function<void (Artboard&)> installer);

    // The reload job's result, on the message thread: dropped unless its generation is current
    // and a session exists; its prepared package always goes to the artwork release thread.
    void applySkinReload (tarvelo::skin::SkinReloadResult result);
    [[nodiscard]] tarvelo::skin::NativeSkinStatus nativeSkinStatus() const;
    [[nodiscard]] const tarvelo::skin::NativeSkinState& getNativeSkinState() const noexcept { return nativeSkin; }

    // The projected fascia input over the artboard, refused in the production layout; removing it
    // also clears the controls' menu-area provider and both documents.
    juce::Result installProjectedInteraction (const juce::var& inventory, const juce::var& projection);
    void detachProjectedInteraction();
    // A new artboard in place of the old, bound to the same model, showing the production page in
    // the production layout and with the projected interaction that was installed.
    void rebuildArtboard();

    // Keeps only this skin's loaded artwork in the editor's maps.
    void retainNativeArtworkFamily (const juce::String& familyId);
    // Takes the process's retained artwork of the current skin choice into the editor's maps.
    void adoptRetainedArtwork();
    [[nodiscard]] const tarvelo::skin::EditorArtwork& getNativeArtwork() const noexcept { return nativeArtwork; }

    // Removes an installed expansion skin on the content job pool; done receives the error text,
    // empty on success. A second removal while one runs is refused with a notice.
    void removeExpansionSkin (const juce::String& id, std::function<void (const juce::String& errorText)> done);
    // The expansion skin whose removal is running; empty when none.
    [[nodiscard]] const juce::String& getRemovingSkinId() const noexcept { return nativeSkin.removingSkinId; }

    [[nodiscard]] Artboard& getArtboard() noexcept { return *artboard; }
    // Where the gear button sits on a 1536 x 872 page.
    [[nodiscard]] juce::Rectangle<float> getSettingsButtonArea() const noexcept { return settingsButtonArea; }

private:
    void buildChrome();
    void bindSettingsCommands();
    void bindPageHooks();
    void applyStoredView (const tarvelo::state::ViewState& view);
    void storeViewState();
    [[nodiscard]] int currentPage (int storedPage) const;
    void placeSkinSessions();
    void reloadNativeSkin();
    [[nodiscard]] bool hasNativeSkinSession() const noexcept;
    void mountNativeSkin();
    void mountNativeEffectsSkin();
    void mountSkinSession (tarvelo::skin::SkinPageKind kind);
    void unmountNativeSkin();
    void updateSkinStatus();
    bool mountRetainedArtwork (bool effectsPage);
    // Records the load and hands the selection to the session, with the page's kept package
    // when its signature matches, else the prepared one (main page only).
    void applySkinSelection (const tarvelo::skin::SkinSelection& selection);
    void onSkinSessionStatus (tarvelo::skin::SkinPageKind kind);
    void showSkinFallbackNotice (const juce::String& requestedId, const juce::String& shownId);
    [[nodiscard]] bool isR73PageOpen() const noexcept;
    void exportUserPresetsTo (const juce::File& chosen);
    void contentImported (const tarvelo::ui::ContentImportPanel::Result& result, const juce::String& skinAtStart);
    void finishContentImport (const juce::String& skinAtResult, const juce::String& importedSkin, bool panelShownUnchanged,
                              const tarvelo::state::ContentLibrary::ActiveSkinUpdate& activeSkin);
    // Shows the imported skin: selects it, or reloads it when it is already the choice.
    void showImportedSkin (const juce::String& skinId);
    void chooseSkinFile();
    void confirmSkinRemoval (const juce::String& id, const juce::String& name);
    // Refreshes the settings button's expansion skins, then calls done.
    void refreshExpansionSkinList (std::function<void()> done);

    friend void tarvelo::skin::finishSkinRemoval (tarvelo::skin::SkinRemovalResult);
    friend void tarvelo::skin::applyExpansionSkinList (tarvelo::skin::ExpansionSkinList);

    tarvelo::ui::WelcomeTour tour;
    tarvelo::ui::AboutPanel about { "1.2.0" };
    std::unique_ptr<juce::FileChooser> contentChooser;
    std::unique_ptr<tarvelo::ui::ContentImportPanel> importPanel;
    TarveloAudioProcessor& processor;
    Layout layout;
    bool productionLayout = false;
    bool restoringView = false;
    std::shared_ptr<tarvelo::skin::ViewPreference> viewPreference;
    std::shared_ptr<tarvelo::skin::SkinPreference> skinPreference;
    tarvelo::skin::SkinSettingsButton settingsButton;
    juce::Rectangle<float> settingsButtonArea;
    tarvelo::preview::UiModel* uiModel = nullptr;
    std::unique_ptr<Artboard> artboard;
    std::int64_t noticeSequence = 0;
    tarvelo::skin::SkinFileChooser skinChooser { [this] (const juce::File& file) { importPresetBank (file); } };
    tarvelo::ui::LoadingStatusLabel loadingLabel;
    juce::Label noticeLabel;
    tarvelo::ui::ProductionChromeLook chromeLook;
    std::array<juce::TextButton, 4> navigationTabs;
    tarvelo::ui::LightCpuButton lightCpuButton;
    tarvelo::ui::ProductionIconButton undoButton { "Undo", tarvelo::ui::ProductionIcon::undo };
    tarvelo::ui::ProductionIconButton redoButton { "Redo", tarvelo::ui::ProductionIcon::redo };
    juce::Label navigationPanel;
    tarvelo::wireframe::QuorvaneLookAndFeel lookAndFeel;
    juce::TooltipWindow tooltipWindow { this, 700 };
    tarvelo::skin::EditorArtwork nativeArtwork;
    tarvelo::skin::NativeSkinState nativeSkin;
    juce::var fasciaInventory, fasciaProjection; // the projected interaction's documents
    std::function<void (Artboard&)> artboardInstaller;
    std::unique_ptr<tarvelo::skin::SkinSessions> skinSessions;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TarveloAudioProcessorEditor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarveloAudioProcessorEditor)
};
