// The bank import's main sequence: the library lock, the file source's first check, the source
// read by its kind, then publishing.
#include "content/LibraryLock.h"
#include "platform/ShownUtf8.h"
#include "presets/StepFailure.h"
#include "presets/BankImportSourceFile.h"
#include "presets/BankImportSources.h"
#include "presets/BankImportTexts.h"
#include "presets/BankTexts.h"
#include "presets/PresetLibraryTexts.h"
#include "presets/PresetManager.h"

#include <new>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
bool importSource (const juce::File& source, const juce::File& userFolder, const PresetManager::List& list,
                   const CancelCheck& cancelled, PresetManager::List& published, juce::String& error)
{
    BankImportSourceFile file;
    const bool isFolder = source.isDirectory();
    // The name and the folder's entries are read as text, which must be UTF-8 to be walked.
    if (! platform::isStrictUtf8 (source.getFullPathName()))
        return failWith (error, isFolder ? bankImportText::kFolderPresetUnreadable : bankImportText::kCannotOpenFile);
    const bool isPresetFile = ! isFolder && source.hasFileExtension ("quorvanepreset");
    if (! isFolder && ! file.open (source, isPresetFile, error))
        return false;

    BankImportWorker worker (userFolder, list, cancelled);
    const bool read = isFolder       ? importFolderSource (worker, source, error)
                    : isPresetFile   ? importPresetFileSource (worker, source, file, error)
                                     : importZipSource (worker, source, file, error);
    return read && worker.publish (isFolder ? nullptr : &file, published, error);
}
} // namespace

bool PresetManager::importBankFiles (const juce::File& source, const juce::File& userFolder, const List& list,
                                     const CancelTest& cancelled, List& published, juce::String& error)
{
    if (cancelRequested (cancelled))
        return failWith (error, bankTexts::kImportCancelled);
    const LibraryLock lock (userFolder.getFullPathName());
    if (! lock.isHeld)
        return failWith (error, presetLibraryTexts::kLibraryBusy);
    error.clear();
    published.clear();
    try
    {
        return importSource (source, userFolder, list, cancelled, published, error);
    }
    catch (const std::runtime_error& e)
    {
        // The digest helpers and the skin operations throw the sentence the user sees.
        published.clear();
        return failWith (error, e.what());
    }
    catch (const std::exception&)
    {
        published.clear();
        return failWith (error, bankImportText::kCannotSave);
    }
}
} // namespace tarvelo::state
