#pragma once

#include "engine/voice/oneshot/PlaybackSettings.h"
#include "models/UiModel.h"
#include "pages/oneshot/OneShotLibraryRows.h"
#include "pages/oneshot/OneShotPanelLook.h"
#include "pages/oneshot/OneShotSampleName.h"
#include "pages/oneshot/OneShotWaveformEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The floating editor of one oscillator's one-shot set, 660 x 440 units, scaled down into its
// parent: SAMPLES browses the one-shot library, EDIT shows the waveform, root, direction, loop mode
// and the five playback sliders. It reads the oscillator's preview record, polled at 15 Hz and
// compared by identity, and changes the set only through model requests, which return at once.
// While the oscillator's one-shot switch is off, the model is gone or the opener is deleted it
// detaches and closes itself. Menus and the file chooser answer asynchronously through handlers
// that hold a weak reference. [message]
namespace tarvelo::ui
{
class OneShotPanel : public juce::Component,
                     public juce::ListBoxModel,
                     public juce::Timer,
                     public juce::FileDragAndDropTarget
{
public:
    using Settings = dsp::oneshot::PlaybackSettings;
    using Handle = juce::Component::SafePointer<OneShotPanel>;

    static constexpr int kWidth = 660;
    static constexpr int kHeight = 440;
    static constexpr int kSliderCount = 5;
    static constexpr int kTimerHz = 15;
    static constexpr int kTicksPerListing = 15;
    static constexpr float kAuditionVelocity = 0.75f;

    enum class Menu
    {
        categories,
        loopModes,
        rootNotes
    };

    // `owner` is the opener; the panel stops working once it is gone.
    OneShotPanel (preview::UiModel* model, int oscillator, juce::Component& owner, bool startInEdit);
    ~OneShotPanel() override;

    // Stops the timer, releases the audition note, drops the model, the owner and the chooser and
    // disables every child: the panel is inert afterwards.
    void detach();
    // detach, hide, and dismiss an enclosing call-out box.
    void close();
    // Shrinks (never enlarges) the panel to leave 12 units in its parent, centred.
    void fitToParent();

    // The model and the owner are there and the oscillator's one-shot switch is on.
    [[nodiscard]] bool canEdit() const;
    void refresh();
    void setMode (bool edit);
    // Sends the working settings once, unless they are unchanged or the held record is stale.
    void commitPlayback();
    void sliderValueChanged (int index);
    void waveformChanged (const Settings& changed, bool commit);
    void pushSettingsToSliders();
    void releaseAudition();
    [[nodiscard]] Settings currentSettingsOrDefault() const;

    void rebuildFilteredRows();
    void selectLibraryRow (int row);
    void stepLibrary (int delta);

    void showCategories();
    void showLoopModes();
    void showRootNotes();
    void chooseFile();

    // The menus as shown; their item ids are what the result handlers take.
    [[nodiscard]] juce::PopupMenu categoryMenu() const;
    [[nodiscard]] juce::PopupMenu loopModeMenu() const;
    [[nodiscard]] juce::PopupMenu rootNoteMenu() const;
    // What an asynchronous menu or the chooser answers through: nothing once the panel is gone,
    // after close, or while it cannot edit.
    [[nodiscard]] std::function<void (int)> menuResultHandler (Menu menu);
    [[nodiscard]] std::function<void (const juce::Array<juce::File>&)> chooserResultHandler();

    [[nodiscard]] bool isEditMode() const noexcept { return editMode; }
    [[nodiscard]] const Settings& getSettings() const noexcept { return settings; }
    [[nodiscard]] bool isCommitPending() const noexcept { return commitPending; }
    [[nodiscard]] int getAuditionNote() const noexcept { return auditionNote; }
    [[nodiscard]] const juce::String& getCategoryFilter() const noexcept { return categoryFilter; }
    [[nodiscard]] const juce::StringArray& getCategories() const noexcept { return categories; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    // Escape closes the panel; other keys pass.
    bool keyPressed (const juce::KeyPress& key) override;
    void parentHierarchyChanged() override;
    void parentSizeChanged() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    juce::String getTooltipForRow (int row) override;

    void timerCallback() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    // First: the look outlives every child and menu that draws with it.
    juce::SharedResourcePointer<OneShotPanelLook> look;

    preview::UiModel* model = nullptr;
    std::int32_t oscillator = 0;
    juce::Component::SafePointer<juce::Component> owner;
    bool editMode = false;
    bool pushingToSliders = false;
    bool selectingRow = false;
    bool commitPending = false;
    bool sliderDragCancelled = false;
    std::int32_t draggedSlider = -1;
    std::int32_t auditionNote = -1;
    std::int64_t committedGeneration = 0;
    LibraryListing library;
    std::vector<std::size_t> visibleRows;
    juce::StringArray categories;
    juce::String categoryFilter;
    std::string currentId;
    std::string currentName;
    preview::SharedOneShotPreview preview;
    Settings settings;

    juce::TextButton browse, edit, category, previous, next, audition, import, clear, closeButton, root, direction,
        loopMode;
    OneShotSampleName sampleName;
    juce::ListBox list;
    OneShotWaveformEditor waveform;
    std::array<juce::Slider, kSliderCount> sliders;

    std::unique_ptr<juce::FileChooser> fileChooser;
    std::int32_t tickCount = 0;

    void setUpButtons();
    void setUpList();
    void setUpWaveform();
    void setUpSliders();
    void adoptPreview (preview::SharedOneShotPreview next);
    void releaseAuditionForChange (const preview::SharedOneShotPreview& next);
    void showPreviewState();
    void showPlayingSample();
    void enableEditControls();
    void showSettingTexts();
    void selectCurrentRow();
    void takeListing (LibraryListing listing);
    void relistLibrary();
    void auditionStateChanged();
    void toggleDirection();
    void endSliderDrag();
    void clearSet();
    void applyCategoryResult (int result);
    void applyLoopModeResult (int result);
    void applyRootNoteResult (int result);
    void applyChosenFiles (const juce::Array<juce::File>& files);
    void showMenu (const juce::PopupMenu& menu, juce::Button& target, Menu kind, int minimumWidth = 0);
    [[nodiscard]] bool hasSample() const;
    [[nodiscard]] std::size_t lane() const noexcept { return std::size_t (oscillator); }

    JUCE_DECLARE_NON_COPYABLE (OneShotPanel)
};
} // namespace tarvelo::ui
