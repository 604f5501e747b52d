/*
 * Shows the presets as a searchable, sortable list with mode, bank and type filters, and loads,
 * shuffles or marks favourites from it. The filter choices live in a few members and child
 * controls, which getState gathers into one PresetBrowserState. refreshResults turns that state
 * into rows, a list of the manager's preset indexes, and then restores the selection by identity.
 * Clicks, Return and shuffle end in activateRow, which opens a folder row or loads a preset. When
 * the manager reports a changed list, the filters are rebuilt before the rows.
 */
#include "pages/presets/PresetBrowser.h"

#include "editor/text/EmbeddedFonts.h"
#include "pages/presets/PresetBrowserIds.h"
#include "pages/presets/PresetBrowserLayout.h"

#include <algorithm>
#include <utility>

namespace tarvelo::ui
{
namespace
{
constexpr const char* kBrowserId = "quorvane.preset-browser";
using browser::kBankIdPrefix;
using browser::kColumnIdPrefix;
using browser::kFilterIdPrefix;
constexpr const char* kAllTypesText = "All Types";
// JUCE combo boxes use 0 for "nothing selected", so ids start at 1. Real types get 2 and up, which
// lets getState tell them from All Types.
constexpr int kAllTypesId = 1;

struct FilterButtonText
{
    BrowseMode mode;
    const char* text;
};

// The order must match filterButtons and the kFilterButtonY positions, since the same index is
// used for all three.
constexpr FilterButtonText kFilterButtons[] = { { BrowseMode::allPresets, "All Presets" },
                                                { BrowseMode::favorites, "Favorites" },
                                                { BrowseMode::types, "Types" },
                                                { BrowseMode::signaturePresets, "Signature Presets" },
                                                { BrowseMode::userPresets, "User Presets" } };

// A position here is also the column number passed to sortBy: 0 sorts by name and 4 by favourite.
constexpr const char* kColumnTexts[] = { "NAME", "AUTHOR", "BANK", "TYPE", "FAVORITE" };

// The first column header names what the rows are.
const char* firstHeaderText (ListView view)
{
    switch (view)
    {
        case ListView::typeFolders: return "TYPE";
        case ListView::bankFolders: return "BANK";
        case ListView::presets: break;
    }
    return kColumnTexts[0];
}

// Entry i is the manager's preset i, so nothing may be skipped or reordered here: the rows built
// from this list are passed to loadPreset as indexes.
std::vector<state::PresetMetadata> metadataOf (const state::PresetManager& manager)
{
    std::vector<state::PresetMetadata> presets;
    presets.reserve (size_t (manager.getNumPresets()));
    for (int i = 0; i < manager.getNumPresets(); ++i)
        presets.push_back (manager.getPreset (i));
    return presets;
}
} // namespace

PresetBrowser::PresetBrowser (state::PresetManager& presetManager, const juce::File& favoritesFile,
                              const PresetBrowserState& initial)
    : manager (presetManager), favoriteStore (favoritesFile)
{
    setComponentID (kBrowserId);
    setWantsKeyboardFocus (true);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    card.setLookAndFeel (&look);
    card.onPaint = [this] (juce::Graphics& g) { paintCard (g); };
    bankPanel.onPaint = [this] (juce::Graphics& g) { paintBankCaptions (g); };
    addAndMakeVisible (card);
    createChildren();
    applyChildSettings();
    refreshOneNoteButton();
    // The order matters from here. refreshFilters reads showHidden, which applyState sets, and a
    // type can only be chosen once refreshFilters has filled the box.
    applyState (initial);
    refreshFilters();
    chooseType (initial.typeName);
    refreshResults();
    // The views have no size yet and couldn't hold a scroll position, so the positions wait for
    // the first resized() with a real size.
    pendingListScroll = initial.listScroll;
    pendingBankScroll = initial.bankScroll;
    restorePending = true;
    // Registered last, so a manager notification can't reach a browser that is only partly set up.
    manager.addListener (this);
}

PresetBrowser::~PresetBrowser()
{
    closeDialog();
    fileChooser.reset();
    manager.removeListener (this);
    // The browser is the list's own model and its base parts go away after this body, so the list
    // is detached first.
    results.setModel (nullptr);
    // The card must let go of the look and feel before that member is destroyed.
    card.setLookAndFeel (nullptr);
}

void PresetBrowser::createChildren()
{
    card.addAndMakeVisible (searchField);
    searchField.setComponentID ("preset.browser.search");
    searchField.setTextToShowWhenEmpty ("Search presets...", juce::Colour (browser::kMutedTextColour));
    searchField.onTextChange = [this] { refreshResults(); };

    const struct
    {
        juce::Button& button;
        const char* text;
        const char* id;
        const char* title;
        const char* tooltip;
    } buttons[] = {
        { closeButton, "Close", browser::kCloseId, "Close preset browser", "Close preset browser" },
        { shuffleButton, "", browser::kShuffleId, "Shuffle filtered presets",
          "Load a random preset from these filtered results" },
        { oneNoteButton, "ONE NOTE: OFF", "preset.browser.one-note", "One Note Engine",
          "Turn the One Note Engine on or off while browsing presets" },
        { userFolderButton, "OPEN USER FOLDER", "preset.browser.open-user-folder", "", "Open user presets folder" },
        { libraryActionsButton, "LIBRARY ACTIONS", "preset.browser.library-actions", "", "" },
        { editButton, "", "preset.browser.edit-metadata", "",
          "Edit preset name, category, bank, author and description" },
        { favoriteButton, "FAVORITE", "preset.browser.favorite", "", "" },
    };
    for (const auto& b : buttons)
    {
        b.button.setButtonText (b.text);
        b.button.setComponentID (b.id);
        b.button.setTitle (b.title);
        b.button.setTooltip (b.tooltip);
    }
    closeButton.onClick = [this] {
        if (onClose)
            onClose();
    };
    shuffleButton.onClick = [this] { shuffle(); };
    oneNoteButton.onClick = [this] {
        if (toggleOneNote)
            toggleOneNote();
        // The state is read back through isOneNoteEnabled, so the button shows the engine's answer
        // and not just that it was clicked.
        refreshOneNoteButton();
    };
    favoriteButton.onClick = [this] { toggleFavorite (results.getSelectedRow()); };
    userFolderButton.onClick = [this] { openUserFolder(); };
    libraryActionsButton.onClick = [this] { showLibraryActions (results.getSelectedRow()); };
    editButton.onClick = [this] { showEditDetailsDialog (selectedIdentity); };
    card.addAndMakeVisible (closeButton);
    card.addAndMakeVisible (shuffleButton);
    card.addAndMakeVisible (oneNoteButton);

    typeBox.setComponentID ("preset.browser.type");
    typeBox.setJustificationType (juce::Justification::centred);
    typeBox.onChange = [this] { refreshResults(); };
    card.addAndMakeVisible (typeBox);

    for (int c = 0; c < int (columnHeaders.size()); ++c)
    {
        auto& header = columnHeaders[size_t (c)];
        header.setButtonText (kColumnTexts[c]);
        // The favourite column has an id of its own; the other headers use the prefix and their
        // column number.
        header.setComponentID (c == 4 ? juce::String (browser::kFavoriteHeadingId) : kColumnIdPrefix + juce::String (c));
        header.onClick = [this, c] { sortBy (c); };
        card.addAndMakeVisible (header);
    }
    columnHeaders[4].setTooltip ("Sort by favorite");

    bankViewport.setComponentID ("preset.browser.banks");
    // The false keeps ownership here: bankPanel is a member, so the viewport must not delete it.
    bankViewport.setViewedComponent (&bankPanel, false);
    bankViewport.setScrollBarsShown (true, false);
    bankViewport.setScrollBarThickness (5);
    for (size_t f = 0; f < filterButtons.size(); ++f)
    {
        const auto filter = kFilterButtons[f];
        filterButtons[f].setButtonText (filter.text);
        // The id carries the mode's value and not the button's position, so moving a button leaves
        // its id unchanged.
        filterButtons[f].setComponentID (kFilterIdPrefix + juce::String (int (filter.mode)));
        filterButtons[f].onClick = [this, filter] { showMode (filter.mode); };
        bankPanel.addAndMakeVisible (filterButtons[f]);
    }
    card.addAndMakeVisible (bankViewport);

    card.addAndMakeVisible (userFolderButton);
    card.addAndMakeVisible (libraryActionsButton);
    card.addAndMakeVisible (editButton);
    results.setComponentID ("preset.browser.results");
    results.setModel (this);
    results.setRowHeight (kRowHeight);
    card.addAndMakeVisible (results);
    card.addAndMakeVisible (favoriteButton);
}

void PresetBrowser::applyState (const PresetBrowserState& initial)
{
    // The state can come from outside, so a column out of range is pulled to the nearest valid one
    // before it is used.
    sortColumn = juce::jlimit (0, kLastSortColumn, initial.sortColumn);
    sortAscending = initial.sortAscending;
    showHidden = initial.showHidden;
    collection = initial.collection;
    selectedIdentity = initial.selectedIdentity;
    mode = isBrowseMode (initial.mode) ? initial.mode : int (BrowseMode::allPresets);
    // Single bank mode means nothing without a bank name, so it falls back to all presets.
    if (mode == int (BrowseMode::singleBank) && collection.isEmpty())
        mode = int (BrowseMode::allPresets);
    // The false suppresses the change callback, which would otherwise rebuild the rows before the
    // filters are ready.
    searchField.setText (initial.searchText, false);
}

void PresetBrowser::refreshOneNoteButton()
{
    const bool on = isOneNoteEnabled ? isOneNoteEnabled() : false;
    // Without a toggle callback the button is disabled but still shows the current state.
    oneNoteButton.setEnabled (toggleOneNote != nullptr);
    oneNoteButton.setToggleState (on, juce::dontSendNotification);
    oneNoteButton.setButtonText (on ? "ONE NOTE: ON" : "ONE NOTE: OFF");
}

PresetBrowserState PresetBrowser::getState() const
{
    PresetBrowserState state;
    state.searchText = searchField.getText();
    state.collection = collection;
    // An empty type name stands for All Types as well as for no selection.
    state.typeName = typeBox.getSelectedId() > kAllTypesId ? typeBox.getText() : juce::String();
    state.selectedIdentity = selectedIdentity;
    state.mode = mode;
    state.sortColumn = sortColumn;
    state.sortAscending = sortAscending;
    state.showHidden = showHidden;
    // Before the first layout the views have not taken the positions yet: hand them on unchanged.
    state.listScroll = restorePending ? pendingListScroll : results.getViewport()->getViewPosition();
    state.bankScroll = restorePending ? pendingBankScroll : bankViewport.getViewPosition();
    return state;
}

std::vector<int> PresetBrowser::buildRows (const state::PresetManager& presetManager,
                                           const juce::PropertySet& favorites, const PresetBrowserState& state)
{
    return buildPresetRows (metadataOf (presetManager), favoriteIdentitiesOf (favorites), state);
}

void PresetBrowser::refreshResults()
{
    // A copy, because changing the list's selection below calls updateSelectionDetails, which
    // overwrites selectedIdentity.
    auto keep = selectedIdentity;
    // With nothing selected, the loaded preset is selected if the filters let it through.
    if (keep.isEmpty())
        keep = manager.getPreset (manager.getCurrentPresetIndex()).identity;
    rows = buildRows (manager, favoriteStore.properties(), getState());
    shuffleButton.setEnabled (currentView() == ListView::presets && ! rows.empty());

    results.updateContent();
    // Rows are matched by identity, since a new sort or filter gives the same preset another row
    // number.
    if (const auto row = rowOfIdentity (keep); row >= 0)
        selectRow (row);
    else
        results.deselectAllRows();
    // Called directly because the list box reports no change when the same row number stays
    // selected, even though that row may now hold another preset.
    updateSelectionDetails();
    updateHeadersAndToggles();
}

void PresetBrowser::updateHeadersAndToggles()
{
    const auto view = currentView();
    columnHeaders[0].setButtonText (firstHeaderText (view));
    // Folder rows have just the first column, so the other headers are hidden.
    for (size_t c = 1; c < columnHeaders.size(); ++c)
        columnHeaders[c].setVisible (view == ListView::presets);
    typeBox.setEnabled (view != ListView::bankFolders);

    // A filter button is lit only while no bank is open. Opening a bank from the folder list
    // leaves mode as it was, and the non-empty collection then lights the bank's button instead.
    for (size_t f = 0; f < filterButtons.size(); ++f)
        filterButtons[f].setToggleState (mode == int (kFilterButtons[f].mode) && collection.isEmpty(),
                                         juce::dontSendNotification);
    for (auto& bank : bankButtons)
        bank->setToggleState (bank->getButtonText() == collection, juce::dontSendNotification);
}

void PresetBrowser::refreshFilters()
{
    const auto presets = metadataOf (manager);
    // Remembered before clear() drops it, and chosen again below if the type still exists. If it
    // has gone, All Types stays selected.
    const auto chosenType = typeBox.getText();
    typeBox.clear (juce::dontSendNotification);
    typeBox.addItem (kAllTypesText, kAllTypesId);
    for (const auto& type : collectTypeNames (presets, showHidden))
        typeBox.addItem (type, typeBox.getNumItems() + 1);
    typeBox.setSelectedId (kAllTypesId, juce::dontSendNotification);
    chooseType (chosenType);

    bankButtons.clear();
    for (const auto& bank : collectBankNames (presets, showHidden))
    {
        auto button = std::make_unique<BankButton> (bank);
        button->setComponentID (kBankIdPrefix + bank);
        button->onClick = [this, bank] { showBank (bank); };
        // The captured reference stays valid after the move into bankButtons, because only the
        // unique_ptr moves and the button keeps its address.
        button->onRightClick = [this, bank, &target = *button] { showBankActions (bank, target); };
        bankPanel.addAndMakeVisible (*button);
        bankButtons.push_back (std::move (button));
    }
    // New buttons have no bounds yet, and the panel's height depends on how many there are.
    resized();
}

void PresetBrowser::chooseType (const juce::String& type)
{
    // Starts at 1 to skip All Types. An unknown name leaves the choice as it is, and no change is
    // sent, so callers refresh the rows themselves.
    for (int i = 1; i < typeBox.getNumItems(); ++i)
        if (typeBox.getItemText (i) == type)
            typeBox.setSelectedItemIndex (i, juce::dontSendNotification);
}

void PresetBrowser::activateRow (int row)
{
    // Return with nothing selected arrives here as -1 and is ignored.
    if (! isRow (row))
        return;
    // A folder row is represented by one of its presets, whose bank or type names the folder to
    // open. Nothing is loaded in that case.
    if (const auto view = currentView(); view != ListView::presets)
    {
        const auto preset = presetOfRow (row);
        if (view == ListView::bankFolders)
            collection = preset.bank;
        else
            chooseType (presetTypeOf (preset));
        refreshResults();
        return;
    }

    if (manager.loadPreset (rows[size_t (row)]))
    {
        statusText.clear();
        // The callback belongs to the owner and could delete this browser, so no member may be
        // touched afterwards until alive has been checked.
        const juce::Component::SafePointer<PresetBrowser> alive (this);
        if (onPresetLoaded)
            onPresetLoaded();
        if (alive == nullptr)
            return;
    }
    else
    {
        statusText = manager.getLastError();
    }
    updateSelectionDetails();
}

void PresetBrowser::toggleFavorite (int row)
{
    // A folder row also maps to a preset, so without the view check that preset would be marked by
    // mistake.
    if (currentView() != ListView::presets || ! isRow (row))
        return;
    const auto identity = presetOfRow (row).identity;
    if (! favoriteStore.setFavorite (identity, ! favoriteStore.isFavorite (identity)))
        statusText = kFavoriteNotSavedText;

    auto* view = results.getViewport();
    // Rebuilding the rows selects a row again, which can scroll the list; the position is put back
    // at the end so the list doesn't jump.
    const auto viewPosition = view->getViewPosition();
    const auto selected = results.getSelectedRow();
    refreshResults();
    // Clearing a favourite in the favourites view removes its row. The row that moved into its
    // place is selected, or the last one: with row 4 of 5 removed, 4 is limited to 3.
    if (results.getSelectedRow() < 0 && ! rows.empty())
        selectRow (juce::jlimit (0, int (rows.size()) - 1, selected));
    view->setViewPosition (viewPosition);
}

void PresetBrowser::shuffle()
{
    shuffle (juce::Random::getSystemRandom());
}

void PresetBrowser::shuffle (juce::Random& random)
{
    if (currentView() != ListView::presets || rows.empty())
        return;
    const auto count = int (rows.size());
    const auto currentIndex = manager.getCurrentPresetIndex();
    const auto found = std::find (rows.begin(), rows.end(), currentIndex);
    const auto current = found != rows.end() ? int (found - rows.begin()) : -1;
    int row = 0;
    if (current >= 0 && count >= 2)
    {
        // Draws from one row fewer and steps over the current one, so the loaded preset isn't
        // picked again and the others are equally likely. With 5 rows and current 2, the draw is 0
        // to 3; 0 and 1 stay, 2 becomes 3 and 3 becomes 4.
        row = random.nextInt (count - 1);
        if (row >= current)
            ++row;
    }
    else
    {
        // Used when the loaded preset isn't among the rows or there is only one row, so there is
        // nothing to step over.
        row = random.nextInt (count);
    }
    selectRow (row);
    activateRow (row);
}

void PresetBrowser::sortBy (int column)
{
    // A new column starts ascending and the same column flips direction. This compares with the
    // old sortColumn, so it must come before the assignment below.
    sortAscending = column != sortColumn || ! sortAscending;
    sortColumn = column;
    refreshResults();
    if (onViewStateChanged)
        onViewStateChanged();
}

void PresetBrowser::showMode (BrowseMode newMode)
{
    mode = int (newMode);
    // An open bank would otherwise keep narrowing the new mode and its button would stay unlit.
    collection.clear();
    // Set without a notification, since the rows are rebuilt just below anyway.
    if (newMode == BrowseMode::types)
        typeBox.setSelectedId (kAllTypesId, juce::dontSendNotification);
    refreshResults();
}

void PresetBrowser::showBank (const juce::String& bank)
{
    mode = int (BrowseMode::singleBank);
    collection = bank;
    refreshResults();
}

void PresetBrowser::updateSelectionDetails()
{
    const auto selected = results.getSelectedRow();
    const bool presetView = currentView() == ListView::presets;
    const bool enabled = presetView && isRow (selected);
    // This is filled for folder rows too, so a refresh can find the same folder again, while the
    // favourite and edit buttons stay disabled there.
    const auto identity = isRow (selected) ? presetOfRow (selected).identity : juce::String();
    favoriteButton.setVisible (presetView);
    favoriteButton.setEnabled (enabled);
    editButton.setEnabled (enabled);
    favoriteButton.favorite = enabled && favoriteStore.isFavorite (identity);
    selectedIdentity = identity;
    favoriteButton.repaint();
    card.repaint();
}

ListView PresetBrowser::currentView() const
{
    // Worked out from the present state on each call instead of being stored, so it can't lag
    // behind the filters.
    return listViewOf (getState());
}

bool PresetBrowser::isRow (int row) const noexcept
{
    return row >= 0 && row < int (rows.size());
}

state::PresetMetadata PresetBrowser::presetOfRow (int row) const
{
    // Does no range check: callers test isRow first or loop within rows.
    return manager.getPreset (rows[size_t (row)]);
}

int PresetBrowser::rowOfIdentity (const juce::String& identity) const
{
    // An empty identity means no selection and must not match a preset that has no identity.
    if (identity.isEmpty())
        return -1;
    for (int row = 0; row < int (rows.size()); ++row)
        if (presetOfRow (row).identity == identity)
            return row;
    return -1;
}

void PresetBrowser::selectRow (int row)
{
    // The false lets the list scroll to the row, and the true drops any other selection.
    results.selectRow (row, false, true);
}

bool PresetBrowser::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        if (onClose)
            onClose();
        // Escape counts as handled even when onClose is unset, so it doesn't travel on to the
        // parent.
        return true;
    }
    if (key == juce::KeyPress::returnKey)
    {
        activateRow (results.getSelectedRow());
        return true;
    }
    return false;
}

void PresetBrowser::applyChildSettings()
{
    using namespace browser;
    searchField.setColour (juce::TextEditor::backgroundColourId, juce::Colour (kSearchBackgroundColour));
    searchField.setColour (juce::TextEditor::textColourId, juce::Colour (kTextColour));
    searchField.setColour (juce::TextEditor::outlineColourId, juce::Colour (kLineColour));
    searchField.setFont (makeUiFont (9.0f, 0));
    searchField.setIndents (12, 8);
    results.setColour (juce::ListBox::backgroundColourId, juce::Colour (kDarkFillColour));
}

void PresetBrowser::mouseDown (const juce::MouseEvent& e)
{
    // The card is drawn through a transform, so its area is put through the same one before being
    // compared with the click. A click outside it closes the browser.
    const auto cardArea = card.getLocalBounds().toFloat().transformedBy (card.getTransform());
    if (! cardArea.contains (e.position) && onClose)
        onClose();
}

void PresetBrowser::layOutChildren()
{
    using namespace browser;
    const std::pair<juce::Component*, Box> placements[] = {
        { &closeButton, kCloseButton },     { &oneNoteButton, kOneNoteButton },
        { &searchField, kSearchField },     { &shuffleButton, kShuffleButton },
        { &typeBox, kTypeBox },             { &bankViewport, kBankViewport },
        { &editButton, kEditButton },       { &results, kResults },
        { &favoriteButton, kFavoriteButton }, { &libraryActionsButton, kLibraryActionsButton },
        { &userFolderButton, kUserFolderButton },
    };
    // The boxes are fixed, whatever the window's size; the scaling comes from the card's transform
    // in resized().
    for (const auto& [component, box] : placements)
        component->setBounds (box.bounds());
    for (size_t c = 0; c < columnHeaders.size(); ++c)
        columnHeaders[c].setBounds (kColumnHeaders[c].bounds());
    layOutBankPanel();
}

void PresetBrowser::layOutBankPanel()
{
    using namespace browser;
    for (size_t f = 0; f < filterButtons.size(); ++f)
        filterButtons[f].setBounds (0, kFilterButtonY[f], kBankPanelWidth, kBankButtonHeight);
    // Slots are counted from 1 here, so the first bank button, b = 0, asks for slot 1.
    for (size_t b = 0; b < bankButtons.size(); ++b)
        bankButtons[b]->setBounds (0, bankButtonY (int (b) + 1), kBankPanelWidth, kBankButtonHeight);
    // The height follows the number of banks, which is what lets the viewport scroll to the last
    // one.
    bankPanel.setSize (kBankPanelWidth, bankPanelHeight (int (bankButtons.size())));
}

void PresetBrowser::resized()
{
    card.setBounds (browser::kCard.bounds());
    // refreshFilters also calls this from the constructor, before there is a size. The card then
    // gets an identity transform and the pending scroll positions are kept.
    const bool sized = getWidth() > 0 && getHeight() > 0;
    card.setTransform (sized ? browser::cardTransform (getWidth(), getHeight()) : juce::AffineTransform());
    layOutChildren();
    // Runs after the children are laid out, because a viewport limits its position to the size of
    // its content. Clearing the flag keeps later resizes from jumping back to the old positions.
    if (restorePending && sized)
    {
        results.getViewport()->setViewPosition (pendingListScroll);
        bankViewport.setViewPosition (pendingBankScroll);
        restorePending = false;
    }
}

void PresetBrowser::parentSizeChanged()
{
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());
}

int PresetBrowser::getNumRows()
{
    return int (rows.size());
}

void PresetBrowser::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
    {
        // A right click on a bank folder opens that bank's actions; on other rows, or a row out of
        // range, it opens the library actions.
        if (currentView() == ListView::bankFolders && isRow (row))
            showBankActions (presetOfRow (row).bank, card);
        else
            showLibraryActions (row);
        return;
    }
    // In the preset list, a click right of kFavoriteColumnX changes the favourite mark instead of
    // loading the preset.
    if (currentView() == ListView::presets && e.x > kFavoriteColumnX)
        toggleFavorite (row);
    else
        activateRow (row);
}

void PresetBrowser::selectedRowsChanged (int)
{
    updateSelectionDetails();
}

void PresetBrowser::returnKeyPressed (int lastRowSelected)
{
    activateRow (lastRowSelected);
}

void PresetBrowser::presetListChanged()
{
    // The filters go first, because the type box may fall back to All Types and the rows are built
    // from what it then shows.
    refreshFilters();
    refreshResults();
}

void PresetBrowser::scanStateChanged()
{
    card.repaint();
}

void PresetBrowser::Content::paint (juce::Graphics& g)
{
    if (onPaint)
        onPaint (g);
}

void PresetBrowser::BankButton::mouseDown (const juce::MouseEvent& e)
{
    // Remembers that the press was a right click, so the matching drag and release are kept from
    // the base class too and don't act as a normal click.
    swallowing = e.mods.isRightButtonDown();
    if (! swallowing)
        juce::TextButton::mouseDown (e);
    else if (onRightClick)
        onRightClick();
}

void PresetBrowser::BankButton::mouseDrag (const juce::MouseEvent& e)
{
    if (! swallowing)
        juce::TextButton::mouseDrag (e);
}

void PresetBrowser::BankButton::mouseUp (const juce::MouseEvent& e)
{
    // Reads the flag and clears it in one step, so the next left click works normally.
    if (std::exchange (swallowing, false))
        return;
    juce::TextButton::mouseUp (e);
}
} // namespace tarvelo::ui
