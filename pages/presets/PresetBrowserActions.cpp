/*
 * Computes what the library menu offers, how a bank deletion is worded, where an export goes and
 * which drops are taken, leaving the acting to the caller. Results follow from the arguments, with
 * no state kept between calls, except that the proposed export path also depends on the user
 * preset folder and the drop test looks at the disk.
 */
#include "pages/presets/PresetBrowserActions.h"

namespace tarvelo::ui
{
namespace
{
constexpr const char* kBankExtension = ".quorvanebank";
constexpr const char* kDroppedExtensions = "quorvanepreset;quorvanebank;quorvanelibrary;quorvaneskin;zip";
} // namespace

// Hiding and editing need a preset row; deleting also needs a non-factory preset, so a factory row
// enables the first two and greys out the third. Both exports wait for listReady.
std::vector<LibraryMenuItem> libraryMenuItems (const LibraryMenuContext& context)
{
    using namespace libraryAction;
    const auto& target = context.target;
    const bool presetRow = target.presetRow;
    return {
        { save, "Save Preset...", context.canSave, false },
        { openFolder, "Open User Folder", true, false },
        {},
        { hideOrRestore, target.preset.hidden ? "Restore selected preset" : "Hide selected preset", presetRow, false },
        { editDetails, "Edit preset details...", presetRow, false },
        { deletePreset, "Delete user preset...", presetRow && ! target.preset.factory, false },
        {},
        { toggleHidden, "Show hidden presets", true, context.showHidden },
        { restoreAll, "Restore all hidden presets", true, false },
        { rescan, "Rescan preset folders", ! context.scanning, false },
        { exportLibrary, "Export curated library (all categories)...", context.listReady, false },
        { exportBank, "Export selected bank...", target.bank.isNotEmpty() && context.listReady, false },
    };
}

juce::String deleteBankMessage (const state::PresetManager::BankDeleteConfirmation& deletion)
{
    const juce::String kept = deletion.installed
                                  ? "The package and its shared sounds/skins stay installed. Restore hidden presets "
                                    "brings this bank back."
                                  : "Recoverable files are kept in Deleted QUORVANE Banks beside your user folder.";
    return "Remove '" + deletion.bank + "' and its " + juce::String (deletion.presetCount)
           + " presets from the library? " + kept + " Your currently playing sound stays loaded.";
}

juce::String bankDeletedText (const state::PresetManager::BankDeleteConfirmation& deletion)
{
    return deletion.installed
               ? "Bank removed from the browser. Shared content was retained; Restore hidden presets brings it back."
               : "Bank removed. Recoverable preset files were retained in Deleted QUORVANE Banks.";
}

// The extension is appended, not substituted, so a dot in the bank name survives: "Vol.2" gives
// "Vol.2.quorvanebank".
juce::File defaultExportFile (const juce::String& bank)
{
    const auto name = bank.isEmpty() ? juce::String ("QUORVANE Curated") : juce::File::createLegalFileName (bank);
    return state::PresetManager::getUserPresetFolder().getSiblingFile (name + kBankExtension);
}

juce::String exportChooserTitle (const juce::String& bank)
{
    return bank.isEmpty() ? juce::String ("Export curated QUORVANE library") : "Export " + bank;
}

// Replaces an extension or adds a missing one: "Lead.zip" and "Lead" both become
// "Lead.quorvanebank".
juce::File exportTargetOf (const juce::File& chosen)
{
    return chosen.withFileExtension (kBankExtension);
}

bool isBankImportDrop (const juce::StringArray& files)
{
    // The path must be absolute before a juce::File is built from it, since that constructor
    // asserts on relative paths.
    if (files.size() != 1 || ! juce::File::isAbsolutePath (files[0]))
        return false;
    const juce::File file (files[0]);
    return file.isDirectory() || file.hasFileExtension (kDroppedExtensions);
}
} // namespace tarvelo::ui
