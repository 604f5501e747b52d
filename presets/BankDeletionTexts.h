/*
 * Holds plain constants, some shown to the user and some used as names on disk; several repeat
 * each other's text, so a change to one can make another wrong.
 */
#pragma once

// The sentences and fixed names of bank deletion: the inspection, the confirmation check, the
// recovery folder with its receipt, and the outcomes of the moves.
namespace tarvelo::state::bankDeletionTexts
{
// Given while the list isn't ready or an import is running.
inline constexpr const char* kWaitForOperation = "Wait for the current library operation to finish.";
inline constexpr const char* kSelectNamedBank = "Select a named user bank.";
inline constexpr const char* kBuiltInCollection = "Built-in library collections cannot be deleted.";
// One such row is enough to refuse the bank.
inline constexpr const char* kNotAUserBank =
    "This bank includes factory, linked, or legacy files and cannot be deleted as a user bank.";
inline constexpr const char* kBankGone = "That user bank no longer exists.";
inline constexpr const char* kMixedBank = "This bank mixes installed library and edited user presets. Hide the library "
                                          "presets or move the edited copies to a separate bank first.";

inline constexpr const char* kSkinLinked = "The bank skin directory is linked or invalid.";
inline constexpr const char* kSkinUnsafe = "The bank skin directory cannot be recovered safely.";

// Given when the preset count, the fingerprint or the installed state differs.
inline constexpr const char* kChangedSinceConfirmation =
    "This bank changed after the confirmation opened. Review the bank and try again.";
inline constexpr const char* kUnconfirmedFiles = "This bank has new or duplicate files that were not in the "
                                                 "confirmation. Rescan and review its files before deleting it.";
inline constexpr const char* kInstalledBankChanged =
    "This installed bank changed after confirmation. Rescan and review it before removing it.";
inline constexpr const char* kPresetChangedOnDisk =
    "A bank preset changed on disk. Rescan and review the bank before deleting it.";

// The second sentence holds because the root is made before the first move.
inline constexpr const char* kRecoveryRootFailed =
    "The deleted-bank recovery folder could not be created. No presets were removed.";
inline constexpr const char* kRecoveryFolderFailed = "The bank recovery folder could not be created.";
// True only as long as the receipt is written before the files are moved.
inline constexpr const char* kReceiptNotSaved = "The bank recovery receipt could not be saved. No presets were removed.";
inline constexpr const char* kRestored = "The bank could not be removed. All moved presets and skin files were restored.";
// Ends in a space because the folder's full path is appended. The receipt's name is spelled out
// here, so it has to change with kReceiptFileName.
inline constexpr const char* kPartlyRestored =
    "The bank could not be fully removed or restored. Retained files and RESTORE.json are in ";

// By this rule x.quorvanepreset.deleted goes back as x.quorvanepreset; the suffix is written out
// here and must match kRecoverySuffix.
inline constexpr const char* kRestoreInstruction = "Close QUORVANE. Move each recovery file back to its original path, "
                                                   "removing only the final .deleted suffix, then rescan.";

inline constexpr const char* kRecoveryRootName = "Deleted QUORVANE Banks";
inline constexpr const char* kReceiptFileName = "RESTORE.json";
inline constexpr const char* kRecoverySuffix = ".deleted";
// Ends in the same suffix, so the restore instruction fits the skin folder too.
inline constexpr const char* kSkinRecoveryName = "optional-skin.deleted";
inline constexpr const char* kSkinLinePrefix = "optional-skin:";
} // namespace tarvelo::state::bankDeletionTexts
