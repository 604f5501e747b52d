#pragma once

#include "editor/looks/CompactControlLook.h"
#include "editor/looks/PresetDialog.h"
#include "pages/presets/FavoriteStore.h"
#include "pages/presets/PresetBrowserActions.h"
#include "pages/presets/PresetBrowserDialogPlan.h"
#include "pages/presets/PresetBrowserRows.h"
#include "pages/presets/PresetBrowserState.h"
#include "presets/PresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The preset browser: a card over the editor with a search field, filter and bank buttons, a type
// box and a sortable results list that holds only row indices into the manager's preset list,
// rebuilt whenever the search, a filter, the sort or the manager's list changes. A click loads a
// preset; the FAVORITE column and the star mark favourites in the store the browser keeps open.
// [message]
namespace tarvelo::ui
{
inline constexpr const char* kFavoriteNotSavedText = "Favorite could not be saved.";

class PresetBrowser : public juce::Component,
                      public juce::ListBoxModel,
                      public state::PresetManager::Listener,
                      public juce::FileDragAndDropTarget
{
public:
    using BrowseMode = ui::BrowseMode;

    // The card's look: flat dark buttons, the accent on the close button and the toggled filter and
    // bank buttons, and the glyphs of the close, shuffle and favourite-heading buttons.
    class FlatLook : public CompactControlLook
    {
    public:
        void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                   bool over, bool down) override;
        void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool over, bool down) override;
    };

    // A component painted by its onPaint member.
    class Content : public juce::Component
    {
    public:
        std::function<void (juce::Graphics&)> onPaint;
        void paint (juce::Graphics& g) override;
    };

    // A text button whose right-button press calls onRightClick instead; that press, its drags and
    // its release never reach the button.
    class BankButton : public juce::TextButton
    {
    public:
        using juce::TextButton::TextButton;
        std::function<void()> onRightClick;

        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;

    private:
        bool swallowing = false;
    };

    // The favourite toggle; `favorite` is the selected preset's value.
    class StarButton : public juce::TextButton
    {
    public:
        using juce::TextButton::TextButton;
        bool favorite = false;
        void paintButton (juce::Graphics& g, bool over, bool down) override;
    };

    // Opens the edit dialog.
    class PencilButton : public juce::TextButton
    {
    public:
        using juce::TextButton::TextButton;
        void paintButton (juce::Graphics& g, bool over, bool down) override;
    };

    // An empty favourites file opens getFavoritesFile(). The callbacks below are optional.
    PresetBrowser (state::PresetManager& manager, const juce::File& favoritesFile, const PresetBrowserState& initial);
    ~PresetBrowser() override;

    std::function<void()> onClose;
    std::function<void()> onPresetLoaded;
    std::function<void()> onSaveRequested;
    std::function<void()> onViewStateChanged; // the sort changed
    std::function<bool()> isOneNoteEnabled;
    std::function<void()> toggleOneNote;
    std::function<void (const juce::File&)> importBank;

    // Re-reads the One Note state into its button.
    void refreshOneNoteButton();
    [[nodiscard]] PresetBrowserState getState() const;

    // The rows a browser in that state shows, in display order.
    static std::vector<int> buildRows (const state::PresetManager& manager, const juce::PropertySet& favorites,
                                       const PresetBrowserState& state);

    // Rebuilds the type box and the bank buttons, keeping the chosen type.
    void refreshFilters();
    // Rebuilds the rows, keeping the selected identity (else the current preset) selected.
    void refreshResults();

    // Opens a folder row, or loads a preset row; the manager's error becomes the status text.
    void activateRow (int row);
    // Inverts the preset row's favourite value as this browser shows it and saves it.
    void toggleFavorite (int row);
    // Loads a random row other than the current preset's, when there are two or more.
    void shuffle();
    void shuffle (juce::Random& random);

    [[nodiscard]] const std::vector<int>& getRows() const noexcept { return rows; }
    // The status line's message; empty shows the count.
    [[nodiscard]] const juce::String& getStatusText() const noexcept { return statusText; }

    // The library and bank actions, their dialogs, exports and the user folder. Every outcome
    // becomes the status text. Menus and dialogs open only while the browser is showing; their
    // contents and handlers below are reached without a display, and every handler does nothing
    // once the browser is gone.
    void showLibraryActions (int row);
    void showBankActions (const juce::String& bank, juce::Component& target);
    void confirmDeleteBank (const juce::String& bank);
    void confirmDeleteUserPreset (const juce::String& identity);
    void showEditDetailsDialog (const juce::String& identity);
    // One bank, or the whole curated library for an empty name, through a save-file chooser.
    void exportCuratedLibrary (const juce::String& bank);
    void openUserFolder();

    [[nodiscard]] LibraryActionTarget libraryActionTargetOf (int row) const;
    [[nodiscard]] juce::PopupMenu libraryActionsMenu (const LibraryActionTarget& target) const;
    [[nodiscard]] std::function<void (int)> libraryActionsHandler (const LibraryActionTarget& target);
    [[nodiscard]] juce::PopupMenu bankActionsMenu (const juce::String& bank);
    [[nodiscard]] std::function<void (int)> bankActionsHandler (const juce::String& bank);
    // The dialog each request opens; none when nothing opens (the reason, if any, is the status text).
    [[nodiscard]] std::optional<PendingDialog> deleteBankDialog (const juce::String& bank);
    [[nodiscard]] std::optional<PendingDialog> deleteUserPresetDialog (const juce::String& identity);
    [[nodiscard]] std::optional<PendingDialog> editDetailsDialog (const juce::String& identity);
    // What the export chooser's answer does; an empty file does nothing.
    [[nodiscard]] std::function<void (const juce::File&)> exportChoiceHandler (const juce::String& bank);
    [[nodiscard]] PresetDialog* getDialog() const noexcept { return dialog.get(); }
    [[nodiscard]] juce::FileChooser* getFileChooser() const noexcept { return fileChooser.get(); }

    // A press outside the card asks to close.
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void parentSizeChanged() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& e) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void returnKeyPressed (int lastRowSelected) override;

    void presetListChanged() override;
    void scanStateChanged() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    static constexpr int kRowHeight = 32;
    static constexpr int kFavoriteColumnX = 509; // a click right of this in a row toggles the favourite

    using Handle = juce::Component::SafePointer<PresetBrowser>;

    void createChildren();
    void handleLibraryAction (int result, const LibraryActionTarget& target);
    void handleBankAction (int result, const juce::String& bank);
    void showMenu (juce::PopupMenu menu, juce::Component& target, std::function<void (int)> onResult);
    void openDialog (std::optional<PendingDialog> pending);
    void closeDialog();
    void importDroppedBank (const juce::File& file);
    void setStatus (const juce::String& text);
    void applyState (const PresetBrowserState& initial);
    void sortBy (int column);
    void showMode (BrowseMode newMode);
    void showBank (const juce::String& bank);
    [[nodiscard]] ListView currentView() const;
    [[nodiscard]] bool isRow (int row) const noexcept;
    [[nodiscard]] state::PresetMetadata presetOfRow (int row) const;
    [[nodiscard]] int rowOfIdentity (const juce::String& identity) const;
    void selectRow (int row);
    void chooseType (const juce::String& type);
    void updateHeadersAndToggles();
    void updateSelectionDetails();
    void applyChildSettings();
    void layOutChildren();
    void layOutBankPanel();
    void paintCard (juce::Graphics& g);
    void paintDetails (juce::Graphics& g, const state::PresetMetadata& preset);
    void paintBankCaptions (juce::Graphics& g);
    void paintFolderRow (juce::Graphics& g, const state::PresetMetadata& preset, int width, int height, juce::Colour ink,
                         const juce::Font& font);
    void paintPresetRow (juce::Graphics& g, const state::PresetMetadata& preset, int width, int height, juce::Colour ink,
                         const juce::Font& font);

    FlatLook look;
    Content card;
    StarButton favoriteButton;
    state::PresetManager& manager;
    FavoriteStore favoriteStore;
    juce::TextEditor searchField;
    juce::TextButton closeButton, userFolderButton, libraryActionsButton, shuffleButton, oneNoteButton;
    PencilButton editButton;
    std::unique_ptr<PresetDialog> dialog;
    std::unique_ptr<juce::FileChooser> fileChooser;
    Content bankPanel;
    juce::Viewport bankViewport;
    std::vector<std::unique_ptr<BankButton>> bankButtons;
    juce::ComboBox typeBox;
    std::array<juce::TextButton, 5> columnHeaders;
    std::array<juce::TextButton, 5> filterButtons;
    juce::ListBox results;
    std::vector<int> rows;
    juce::String statusText;
    juce::String collection;
    juce::String selectedIdentity;
    int mode = int (BrowseMode::allPresets);
    int sortColumn = 0;
    bool sortAscending = true;
    bool showHidden = false;
    bool restorePending = false;
    juce::Point<int> pendingListScroll, pendingBankScroll;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowser)
};
} // namespace tarvelo::ui
