#pragma once

#include "presets/PresetManager.h"

#include <juce_core/juce_core.h>

#include <vector>

// The preset browser's action rules as pure functions: the library menu's items and their
// enabling, the bank deletion texts, the export file proposals and the files a drop takes.
namespace tarvelo::ui
{
// Ids of the library actions menu.
namespace libraryAction
{
constexpr int hideOrRestore = 1, editDetails = 2, toggleHidden = 3, restoreAll = 4, exportLibrary = 5,
              deletePreset = 6, exportBank = 7, rescan = 8, save = 9, openFolder = 10;
} // namespace libraryAction

// Ids of the bank actions menu.
namespace bankAction
{
constexpr int exportBank = 1, deleteBank = 2;
} // namespace bankAction

// What the library menu is opened for: the row's preset (an empty stand-in, not hidden and
// factory, when the row is no preset row) and the bank an export would take.
struct LibraryActionTarget
{
    state::PresetMetadata preset;
    bool presetRow = false;
    juce::String bank;
};

struct LibraryMenuContext
{
    LibraryActionTarget target;
    bool showHidden = false;
    bool scanning = false;
    bool listReady = false;
    bool canSave = false;
};

// One line of a menu; id 0 is a separator.
struct LibraryMenuItem
{
    int id = 0;
    juce::String text;
    bool enabled = false;
    bool ticked = false;
};

[[nodiscard]] std::vector<LibraryMenuItem> libraryMenuItems (const LibraryMenuContext& context);

inline constexpr const char* kExportBankItemText = "Export Bank...";
inline constexpr const char* kDeleteBankItemText = "Delete Bank...";

// The confirmation's message and the status text after the deletion, each naming what stays.
[[nodiscard]] juce::String deleteBankMessage (const state::PresetManager::BankDeleteConfirmation& deletion);
[[nodiscard]] juce::String bankDeletedText (const state::PresetManager::BankDeleteConfirmation& deletion);

// The proposed export file beside the user preset folder: "QUORVANE Curated" for the whole
// library, else the bank name as a legal file name, with ".quorvanebank".
[[nodiscard]] juce::File defaultExportFile (const juce::String& bank);
[[nodiscard]] juce::String exportChooserTitle (const juce::String& bank);
// The chosen file with the bank extension.
[[nodiscard]] juce::File exportTargetOf (const juce::File& chosen);
inline constexpr const char* kExportPattern = "*.quorvanebank";

// Exactly one dropped path, a folder or of a bank, preset, library, skin or ZIP file (ignoring case).
[[nodiscard]] bool isBankImportDrop (const juce::StringArray& files);
} // namespace tarvelo::ui
