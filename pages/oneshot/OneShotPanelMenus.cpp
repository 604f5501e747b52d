// The panel's three menus, the IMPORT chooser and dropped files. Every asynchronous answer goes
// through a handler holding a weak reference, and acts only while the panel can edit.
#include "pages/oneshot/OneShotPanel.h"

#include "editor/looks/MessageDialogs.h"
#include "editor/preview/AudioFileDrop.h"
#include "pages/oneshot/OneShotNoteNames.h"
#include "pages/oneshot/OneShotPanelTexts.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
// PopupMenu answers 0 when it is dismissed, so item ids start at 1. The unfiltered item takes 1
// and categories[i] takes i + 2, which makes categories[0] item 2.
constexpr int kAllCategoriesItem = 1;
constexpr int kFirstCategoryItem = 2;
constexpr int kCategoryMenuWidth = 240;
constexpr int kLoopModeCount = 3;
constexpr int kNoteCount = 128;
constexpr int kNotesPerGroup = 12;

juce::StringArray pathsOf (const juce::Array<juce::File>& files)
{
    juce::StringArray paths;
    for (const auto& file : files)
        paths.add (file.getFullPathName());
    return paths;
}
} // namespace

juce::PopupMenu OneShotPanel::categoryMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (kAllCategoriesItem, kAllCategoriesText, true, categoryFilter.isEmpty());
    for (int i = 0; i < categories.size(); ++i)
        menu.addItem (i + kFirstCategoryItem, categories[i], true, categories[i] == categoryFilter);
    return menu;
}

juce::PopupMenu OneShotPanel::loopModeMenu() const
{
    juce::PopupMenu menu;
    // Ids are shifted by one to keep 0 free for a dismissed menu: modes 0, 1 and 2 become items 1,
    // 2 and 3.
    for (int mode = 0; mode < kLoopModeCount; ++mode)
        menu.addItem (mode + 1, kLoopModeItems[mode], true, settings.loopMode == mode);
    return menu;
}

// Eleven groups of twelve notes from C-1; note n is item n + 1.
juce::PopupMenu OneShotPanel::rootNoteMenu() const
{
    // Without a preview record the root is -1, which matches no note, so no item is ticked.
    const auto rootNote = preview != nullptr ? preview->rootNote : -1;
    juce::PopupMenu menu;
    for (int first = 0; first < kNoteCount; first += kNotesPerGroup)
    {
        juce::PopupMenu group;
        // 128 is not a multiple of 12: the last group starts at 120 and the minimum cuts it to the
        // eight notes 120 to 127.
        for (int note = first; note < std::min (first + kNotesPerGroup, kNoteCount); ++note)
            group.addItem (note + 1, oneShotNoteName (note), true, note == rootNote);
        menu.addSubMenu (oneShotNoteName (first), group);
    }
    return menu;
}

std::function<void (int)> OneShotPanel::menuResultHandler (Menu menu)
{
    // The copy of the look keeps it alive while the menu that draws with it is up.
    return [panel = Handle (this), menu, keptLook = look] (int result) {
        // The panel can be deleted while the menu is open. The weak handle is then null and the
        // answer is dropped.
        if (panel == nullptr)
            return;
        switch (menu)
        {
            case Menu::categories: panel->applyCategoryResult (result); break;
            case Menu::loopModes: panel->applyLoopModeResult (result); break;
            case Menu::rootNotes: panel->applyRootNoteResult (result); break;
        }
    };
}

void OneShotPanel::showMenu (const juce::PopupMenu& menu, juce::Button& target, Menu kind, int minimumWidth)
{
    // The argument is const, so the look is set on a copy. The menu does not own that look; the
    // copy held by the result handler does the keeping.
    auto shown = menu;
    shown.setLookAndFeel (&look.get());
    shown.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target).withMinimumWidth (minimumWidth),
                         menuResultHandler (kind));
}

void OneShotPanel::showCategories()
{
    // The menu opens without asking canEdit(); applyCategoryResult() makes that check before it
    // changes the filter.
    showMenu (categoryMenu(), category, Menu::categories, kCategoryMenuWidth);
}

void OneShotPanel::showLoopModes()
{
    if (canEdit() && hasSample())
        showMenu (loopModeMenu(), loopMode, Menu::loopModes);
}

void OneShotPanel::showRootNotes()
{
    if (canEdit() && hasSample())
        showMenu (rootNoteMenu(), root, Menu::rootNotes);
}

void OneShotPanel::applyCategoryResult (int result)
{
    // A dismissed menu (0) and ids past the list are refused. With three categories, 4 passes
    // because 4 - 1 = 3, and 5 does not.
    if (! canEdit() || result < kAllCategoriesItem || result - kAllCategoriesItem > categories.size())
        return;
    // An empty filter stands for all categories, which is also how categoryMenu() decides its
    // first tick. Item 3 selects categories[1].
    categoryFilter = result == kAllCategoriesItem ? juce::String() : categories[result - kFirstCategoryItem];
    category.setButtonText (categoryFilter.isEmpty() ? juce::String (kAllCategoriesText) : categoryFilter);
    rebuildFilteredRows();
}

void OneShotPanel::applyLoopModeResult (int result)
{
    // Editing may have ended or the sample may have gone while the menu was open, so the
    // conditions of showLoopModes() are tested again.
    if (! canEdit() || ! hasSample() || result < 1 || result > kLoopModeCount)
        return;
    settings.loopMode = result - 1;
    commitPlayback();
}

void OneShotPanel::applyRootNoteResult (int result)
{
    if (! canEdit() || result < 1 || result > kNoteCount)
        return;
    // The audition sounds at the root note, so it is released before that note changes. Item 61
    // then sets note 60.
    releaseAudition();
    model->setOneShotRootNote (lane(), result - 1);
}

void OneShotPanel::chooseFile()
{
    if (! canEdit())
        return;
    // The chooser is a member because launchAsync() returns at once and the object must outlive
    // the dialog. Assigning a new one destroys the earlier chooser.
    fileChooser = std::make_unique<juce::FileChooser> (kChooserTitle, juce::File(), kChooserPatterns, true, false);
    const auto flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                       | juce::FileBrowserComponent::canSelectMultipleItems;
    fileChooser->launchAsync (flags, [handler = chooserResultHandler()] (const juce::FileChooser& chooser) {
        // A cancelled dialog gives an empty array, which applyChosenFiles() ignores.
        handler (chooser.getResults());
    });
}

std::function<void (const juce::Array<juce::File>&)> OneShotPanel::chooserResultHandler()
{
    return [panel = Handle (this)] (const juce::Array<juce::File>& files) {
        if (panel != nullptr)
            panel->applyChosenFiles (files);
    };
}

// More than four files load nothing and say why; every path is checked again on the way in.
void OneShotPanel::applyChosenFiles (const juce::Array<juce::File>& files)
{
    if (! canEdit() || files.isEmpty())
        return;
    // This test comes before the release below, so a refused choice leaves a held audition and the
    // loaded set alone.
    if (files.size() > kMaxAudioFilesPerDrop)
    {
        showNoticeDialog (kTooManyFilesTitle, kTooManyFilesMessage, this);
        return;
    }
    releaseAudition();
    dropAudioFilesOnOscillator (model, oscillator, pathsOf (files), currentSettingsOrDefault());
}

bool OneShotPanel::isInterestedInFileDrag (const juce::StringArray& files)
{
    return canEdit() && isAudioFileDrop (files);
}

void OneShotPanel::filesDropped (const juce::StringArray& files, int, int)
{
    // The state can change between hovering and dropping, so the answer given in
    // isInterestedInFileDrag() is not relied on here.
    if (! canEdit())
        return;
    releaseAudition();
    dropAudioFilesOnOscillator (model, oscillator, files, currentSettingsOrDefault());
}
} // namespace tarvelo::ui
