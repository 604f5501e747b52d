/*
 * Holds the user-visible sentences as inline constants, so several source files can include them
 * and share one definition. Some are whole sentences; others are pieces that the caller joins
 * around a value, and their spaces and quotes are part of the join. Sizes are written out in the
 * text, so a changed limit needs its sentence changed too.
 */
#pragma once

// The sentences the bank archive, its skin copy and the bank export show the user.
namespace tarvelo::state::bankTexts
{
inline constexpr const char* kWaitForScan = "Wait for the library scan before exporting a bank.";
inline constexpr const char* kInvalidBankName = "Use a bank name of 1-64 characters without path separators.";
inline constexpr const char* kSelectBank = "Select a bank to export.";
inline constexpr const char* kNoExportFolder = "The temporary export folder could not be created.";
// The number goes between this piece and the next, which is why this one ends and the next one
// begins with a space.
inline constexpr const char* kTooManyPresetsStart = "Export supports at most ";
inline constexpr const char* kTooManyPresetsEnd = " visible presets per bank.";
inline constexpr const char* kFactoryNotExportable = "The factory preset could not be exported.";
// Three pieces enclose two values: the quote opened here is closed by the middle piece, as in
// "preset 'A' in B before exporting."
inline constexpr const char* kDuplicateStart = "Rename or hide the duplicate preset '";
inline constexpr const char* kDuplicateMiddle = "' in ";
inline constexpr const char* kDuplicateEnd = " before exporting.";
inline constexpr const char* kPresetTooLarge = "A preset exceeds the 76 MiB portable preset limit.";
inline constexpr const char* kExpandedTooLarge = "The expanded bank exceeds the 1 GiB limit.";
inline constexpr const char* kNoVisiblePresets = "No visible presets are available for this export.";
inline constexpr const char* kInvalidSkinBank = "Invalid or linked source bank for its optional skin.";
inline constexpr const char* kArtworkTooLarge = "Presets and artwork together exceed the 1 GiB expanded bank limit.";
inline constexpr const char* kSkinResourceNotExported = "An optional skin resource could not be exported.";
// Ends in a colon and a space because the reason is appended.
inline constexpr const char* kSkinExportFailed = "Optional skin export failed: ";
inline constexpr const char* kManifestTooLarge = "The bank manifest exceeds its bounded metadata limit.";
inline constexpr const char* kNotWritten = "The bank could not be written.";
inline constexpr const char* kArchiveTooLarge = "The completed bank exceeds the 1152 MiB archive limit.";
inline constexpr const char* kNotReplaced = "The completed bank could not replace the selected file.";

inline constexpr const char* kTooManyBankFolders = "Too many bank folders to resolve optional skin ownership safely.";
inline constexpr const char* kSkinOwnershipAmbiguous = "Optional skin ownership is linked or ambiguous.";

// Covers a target that already exists, a link in its place and a parent folder that could not be
// created.
inline constexpr const char* kSkinNotStaged = "The skin resource could not be staged safely.";
inline constexpr const char* kSkinNotWritten = "The skin resource could not be written.";
// The skin copy gives this message whenever its cancel check fires, whichever caller passed the
// check.
inline constexpr const char* kImportCancelled = "Bank import cancelled.";
// One message for two cases: the source ended early, or a block could not be written.
inline constexpr const char* kSkinTruncated = "A skin resource was truncated or could not be saved.";
inline constexpr const char* kSkinOversized = "A skin resource exceeds its declared size.";
inline constexpr const char* kSkinNotFlushed = "A skin resource could not be flushed.";
inline constexpr const char* kSkinNotVerified = "A skin resource failed its checksum or saved-file verification.";
} // namespace tarvelo::state::bankTexts
