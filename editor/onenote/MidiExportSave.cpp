/*
 * Hands the prepared files out, by an external drag or by a save through a file chooser. saveFiles
 * opens the chooser, whose callback enters applySaveChoice; a single file goes to the chosen name,
 * several go into a new folder. Both ways copy through copyPreparedFile, and the outcome is shown
 * with setMessage. The asynchronous callbacks hold the card weakly, because it may be closed
 * before they run.
 */
#include "editor/onenote/MidiExportCard.h"

#include "editor/onenote/MidiExportTexts.h"
#include "editor/support/DragStarter.h"
#include "platform/AtomicFileReplace.h"
#include "platform/FileKind.h"
#include "platform/RegularFile.h"

namespace tarvelo::onenote
{
namespace
{
constexpr int kMaxLayersFolders = 10000;

// Copies a prepared file over the destination whole; only a missing destination, a regular file
// or a link to one is written (the rename would put a file in place of a FIFO or device).
bool copyPreparedFile (const juce::File& source, const juce::File& destination, bool overwrite)
{
    // Decided before the source is read, so a refusal leaves the destination untouched.
    switch (platform::fileKindAt (destination))
    {
        case platform::FileKind::missing: break;
        case platform::FileKind::regularFile:
        case platform::FileKind::linkToRegularFile:
            if (! overwrite)
                return false;
            break;
        case platform::FileKind::other: return false;
    }
    const auto read = platform::readRegularFile (source, MidiExportCard::kMaxFileBytes);
    // An empty return from the replacement counts as success.
    return read.failure == platform::RegularFileFailure::none
           && platform::replaceFileAtomically (destination, read.bytes.getData(), read.bytes.getSize()).isEmpty();
}

// "QUORVANE MIDI Layers", else the first free of "QUORVANE MIDI Layers (2)", "(3)", ...
juce::File freeLayersFolder (const juce::File& parent)
{
    auto folder = parent.getChildFile (exportcard::kLayersFolder);
    // Each pass tests the current name before making the next: with the plain name and "(2)"
    // taken, it stops at "(3)". The name made in the last pass is returned untested, so the caller
    // must check it.
    for (int number = 2; number <= kMaxLayersFolders && platform::fileKindAt (folder) != platform::FileKind::missing;
         ++number)
        folder = parent.getChildFile (juce::String (exportcard::kLayersFolder) + " (" + juce::String (number) + ")");
    return folder;
}

bool copyIntoNewFolder (const juce::StringArray& files, const juce::File& parent)
{
    if (! parent.isDirectory())
        return false;
    const auto folder = freeLayersFolder (parent);
    // The kind is tested as well because createDirectory also succeeds on a folder that already
    // exists.
    if (platform::fileKindAt (folder) != platform::FileKind::missing || ! folder.createDirectory())
        return false;
    // Stops at the first file that fails; copies made before it remain in the new folder.
    for (const auto& path : files)
    {
        const juce::File file (path);
        if (! copyPreparedFile (file, folder.getChildFile (file.getFileName()), false))
            return false;
    }
    return true;
}

juce::File documentsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}
} // namespace

// Checks that each file still exists before offering any of them, so a drag is not started with a
// partial set.
void MidiExportCard::startDrag()
{
    JUCE_ASSERT_MESSAGE_THREAD
    for (const auto& path : files)
        if (! juce::File (path).existsAsFile())
            return setMessage (exportcard::kFileMissing);
    // The first file's folder stands for all, since one request writes into one folder. It is
    // recorded before the drag starts, so it counts as dragged even if the drag is refused.
    if (! files.isEmpty())
        draggedFolders.addIfNotAlreadyThere (juce::File (files[0]).getParentDirectory().getFullPathName());
    const bool started = ui::startExternalFileDrag (files, false, &dragTile);
    // A started drag clears any earlier message, which brings the preview back.
    setMessage (started ? juce::String() : juce::String (exportcard::kDragRefused));
}

void MidiExportCard::saveFiles()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (files.isEmpty() || chooser != nullptr)
        return;
    // Fixed here and carried into the callback, because it decides whether the chosen path is a
    // folder or a file name.
    const bool several = files.size() > 1;
    if (several)
        chooser = std::make_unique<juce::FileChooser> (exportcard::kSaveSeveralTitle, documentsFolder(), "*");
    else
        chooser = std::make_unique<juce::FileChooser> (
            exportcard::kSaveOneTitle, documentsFolder().getChildFile (juce::File (files[0]).getFileName()), "*.mid");
    const auto flags = several ? juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories
                               : juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                     | juce::FileBrowserComponent::warnAboutOverwriting;
    // The chooser must outlive this call, hence the member; it also blocks a second dialog while
    // set.
    chooser->launchAsync (flags, [card = juce::Component::SafePointer<MidiExportCard> (this), several] (
                                     const juce::FileChooser& finished)
                          {
                              if (card != nullptr)
                                  card->applySaveChoice (finished.getResults(), several);
                          });
}

void MidiExportCard::applySaveChoice (const juce::Array<juce::File>& chosen, bool several)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // The chooser is still calling back: it goes on the next turn of the message loop.
    juce::MessageManager::callAsync ([card = juce::Component::SafePointer<MidiExportCard> (this)]
                                     {
                                         // Posted ahead of the early returns below, so a dismissed
                                         // dialog is released too and saveFiles can open another.
                                         if (card != nullptr)
                                             card->chooser.reset();
                                     });
    // The files are checked again, as they may have changed while the dialog was open.
    if (chosen.isEmpty() || files.isEmpty())
        return;
    const auto& result = chosen.getFirst();
    bool saved = false;
    if (several)
        saved = copyIntoNewFolder (files, result);
    else
    {
        const auto target = result.withFileExtension (".mid");
        // The dialog asked only about the name it returned. For "take" with "take.mid" already
        // there, nobody confirmed the replacement, so it is refused; choosing "take.mid" itself
        // passes and overwrites.
        if (target != result && platform::fileKindAt (target) != platform::FileKind::missing)
            return setMessage (exportcard::kExtensionExists);
        saved = copyPreparedFile (juce::File (files[0]), target, true);
    }
    setMessage (saved ? exportcard::kSaved : exportcard::kSaveFailed);
}
} // namespace tarvelo::onenote
