// The manager's side of a bank import: the job on the import pool, the timer's hand-over of its
// result to the list and the callback, and the abandon at destruction.
#include "presets/BankImportPool.h"
#include "presets/BankImportTexts.h"
#include "presets/PresetManager.h"

#include <algorithm>

namespace tarvelo::state
{
namespace
{
using ImportState = PresetManager::ImportState;

// Runs on the pool thread and works on the shared state and its own copies, never on the manager,
// which may be gone by then.
void runImportJob (ImportState& state, const juce::File& source, const juce::File& userFolder,
                   const PresetManager::List& list)
{
    const auto cancelled = [&state] { return state.cancel.load(); };
    PresetManager::ImportResult result;
    if (! cancelled())
        result.success = PresetManager::importBankFiles (source, userFolder, list, cancelled, result.published,
                                                         result.message);
    // The lock covers just the hand-over, not the import itself. The second cancel test drops a
    // result that nobody will collect.
    const std::lock_guard<std::mutex> lock (state.mutex);
    if (! cancelled())
        state.result = std::move (result);
}
} // namespace

void PresetManager::importBankAsync (const juce::File& source, ImportCallback onComplete)
{
    // Polled before the tests below, so that listReady is read after a finished scan has had its
    // chance to be taken over.
    pollScanResult();
    if (importRunning || ! listReady)
    {
        // A refusal calls back at once, inside this call, while an accepted import answers later
        // from pollBankImport.
        if (onComplete)
            onComplete (false, importRunning ? bankImportText::kImportRunning : bankImportText::kLibraryLoading);
        return;
    }
    importState = std::make_shared<ImportState>();
    importState->onComplete = std::move (onComplete);
    importRunning = true;
    updateTimerPeriod();
    // The job owns a copy of the list and a share of the state. Presets added meanwhile are
    // unknown to it, which is why publish scans the folder again.
    bankImportPool().addJob ([state = importState, source, userFolder = getUserPresetFolder(), list = presets] {
        runImportJob (*state, source, userFolder, list);
    });
}

void PresetManager::pollBankImport()
{
    if (importState == nullptr)
        return;
    std::optional<ImportResult> taken;
    {
        const std::lock_guard<std::mutex> lock (importState->mutex);
        // Swapping empties the shared slot, so a result is delivered once. The lock ends with this
        // block, before the state that holds the mutex is released.
        taken.swap (importState->result);
    }
    if (! taken)
        return;
    const auto callback = std::move (importState->onComplete);
    // State and flag are cleared before the callback runs, so the callback may start the next
    // import; it also finds the list already merged.
    importState.reset();
    importRunning = false;
    if (taken->success)
        mergeImportedEntries (taken->published);
    else
        lastError = taken->message;
    if (callback)
        callback (taken->success, taken->message);
}

void PresetManager::mergeImportedEntries (const List& published)
{
    // A scan begun before the bank was published could otherwise deliver a list without it after
    // the merge.
    cancelScan();
    auto merged = presets;
    for (const auto& row : published)
    {
        const auto path = row.file.getFullPathName();
        // A user row with the same path, ignoring case, gives way to the imported one, so the file
        // is not listed twice; factory rows are left alone.
        merged.erase (std::remove_if (merged.begin(), merged.end(),
                                      [&path] (const Source& entry) {
                                          return ! entry.factory && entry.file.getFullPathName().equalsIgnoreCase (path);
                                      }),
                      merged.end());
        merged.push_back (row);
    }
    sortPresetList (merged);
    replacePresetList (std::move (merged));
    rescanAsync (true);
}

void PresetManager::abandonImport()
{
    if (importState != nullptr)
    {
        // Does not wait for the job, which keeps the state alive through its own share. The
        // callback is dropped here so that it is neither called nor destroyed on the pool thread.
        importState->cancel = true;
        importState->onComplete = nullptr;
        importState.reset();
    }
    importRunning = false;
}
} // namespace tarvelo::state
