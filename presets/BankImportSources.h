#pragma once

#include "presets/BankImportWorker.h"

#include <juce_core/juce_core.h>

// The four kinds of source the bank import reads: each names the bank and stages at least one
// preset into the worker, or fails with the sentence the user sees. [import thread]
namespace tarvelo::state
{
class BankImportSourceFile;

// Every entry below the folder, links not followed; the bank is named after the folder.
bool importFolderSource (BankImportWorker& worker, const juce::File& folder, juce::String& error);

// One ".quorvanepreset" file; the bank is named after the file.
bool importPresetFileSource (BankImportWorker& worker, const juce::File& file, BankImportSourceFile& source,
                             juce::String& error);

// A plain ZIP of presets or a bank archive, told apart by its "bank.json" entry and the extension.
bool importZipSource (BankImportWorker& worker, const juce::File& file, BankImportSourceFile& source,
                      juce::String& error);

// A bank archive as the format describes it; `entries` is its end record's count.
bool importBankArchive (BankImportWorker& worker, juce::ZipFile& zip, int entries, juce::String& error);
} // namespace tarvelo::state
