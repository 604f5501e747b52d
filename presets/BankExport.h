#pragma once

#include "content/PackageSkinItem.h"
#include "presets/PresetMacroNameTables.h"
#include "presets/PresetSource.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

// Writes a bank archive from a preset list: the visible presets that pass the filters are read,
// checked and staged in a hidden folder beside the destination, a named bank's skin is verified
// and copied, and the finished archive replaces the destination in one rename. The destination
// is untouched until then and the staging folder never outlives the call. Takes no lock and
// never throws. [the calling thread]
namespace tarvelo::state
{
struct BankExportRequest
{
    juce::File destination;
    juce::String bankName;   // the manifest's "name"
    bool includeFactory = true;
    juce::String bankFilter; // empty: every bank; else the entries' bank exactly, plus that bank's skin
};

// What the export reads besides its request, with the seams tests replace.
struct BankExportSources
{
    const std::vector<PresetSource>& presets; // in list order
    bool listReady = false;
    juce::File userFolder;
    const MacroNameTables* macroNameTables = &builtInMacroNameTables();
    ArtworkVerifier verifyArtwork = installedArtworkVerifier();
    // Opens the temporary archive file; a FileOutputStream with a 32,768-byte buffer unless replaced.
    std::function<std::unique_ptr<juce::FileOutputStream> (const juce::File&)> openArchive;
};

// True on success; false with the sentence the user sees in `error`.
bool exportBankArchive (const BankExportRequest& request, const BankExportSources& sources, juce::String& error);
} // namespace tarvelo::state
