/*
 * Supplies the wording for failed import steps, as inline constants and small builder functions. A
 * check passes one sentence to failWith, which puts it in the caller's error and makes the step
 * return false, so control flow does not depend on the wording. Limits inside the constants are
 * plain text and do not follow the limits in code, while the builders receive theirs as arguments.
 */
#pragma once

#include <juce_core/juce_core.h>

// The sentences of the bank import: the worker's checks of each source kind, publishing and the
// background job; those it shares with the export are in BankTexts.h. Texts that carry a name or
// a number are built by the functions at the end.
namespace tarvelo::state::bankImportText
{
inline constexpr const char* kCannotOpenFile =
    "The selected file could not be opened. Check that it is downloaded and readable, then try again.";
// The presetFile flag in open selects between this sentence and the bank one. The size is spelled
// out here, so a change of kMaxPresetBytes needs a change of this text too.
inline constexpr const char* kPresetFileTooLarge = "The selected preset exceeds the 76 MiB portable preset limit.";
inline constexpr const char* kBankFileTooLarge = "The selected bank exceeds the 1152 MiB archive limit.";
inline constexpr const char* kFileEmpty = "The selected file is empty.";
// Comes up in open just for a file whose identity is not valid, when hashing or the rewind after
// it fails.
inline constexpr const char* kFileNotReadCompletely = "The selected file could not be read completely.";

inline constexpr const char* kFolderTooLarge = "Select a smaller preset bank folder (at most 4096 entries).";
inline constexpr const char* kFolderPresetUnreadable = "A preset in this folder could not be read.";
inline constexpr const char* kFolderEmpty = "The folder contains no QUORVANE presets.";
inline constexpr const char* kPresetFileUnreadable =
    "The selected preset could not be read completely within its 76 MiB portable limit.";

// importZipSource gives this when there is no bank.json entry and the extension is not "zip". A
// ".zip" without the manifest is taken as a plain ZIP instead.
inline constexpr const char* kNoManifest = "The bank has no valid bank.json manifest.";
// Shared by the directory check, for names that are not UTF-8, and by the plain ZIP scan, for an
// entry the reader cannot return.
inline constexpr const char* kUnreadableZipEntry = "Unreadable ZIP entry.";
// The entry has a preset's name but is a link, has a refused path or declares a size out of range.
// Entries without a preset's name are skipped and do not lead here.
inline constexpr const char* kInvalidZipPresetEntry = "The ZIP contains an invalid preset entry.";
inline constexpr const char* kZipPresetUnreadable = "A preset in this ZIP could not be read.";
// A ZIP holding nothing but folders, macOS metadata or other file types ends here, since those
// entries are passed over without an error.
inline constexpr const char* kZipEmpty = "The ZIP contains no QUORVANE presets.";

inline constexpr const char* kEntryCount = "The bank entry count is outside its supported limit.";
inline constexpr const char* kNoBoundedManifest = "The bank has no valid bounded bank.json manifest.";
inline constexpr const char* kManifestUnreadable = "The bank manifest could not be read.";
inline constexpr const char* kUnsupportedFormat = "This bank format is not supported.";
inline constexpr const char* kVersion1Skin = "Version1 banks cannot contain optional skin metadata.";
// Ends in a space so that the detail can be appended directly; the same holds for
// kSkinValidationPrefix.
inline constexpr const char* kInvalidSkinPrefix = "Invalid optional skin: ";
inline constexpr const char* kInvalidNameOrList = "The bank name or preset list is invalid.";
inline constexpr const char* kIncompleteEntryList = "The bank entry list is incomplete or contains undeclared files.";
inline constexpr const char* kInvalidPathOrChecksum = "The bank contains an invalid preset path or checksum.";
inline constexpr const char* kBadEntry = "The bank contains a linked, duplicate or undeclared entry.";
inline constexpr const char* kEntryTooLarge = "A bank entry exceeds its resource limit.";
inline constexpr const char* kPresetMissing = "A listed preset is missing from the bank.";
inline constexpr const char* kChecksumFailed = "A bank preset failed its checksum check.";
inline constexpr const char* kSkinResourceMissing = "A skin resource is missing or has the wrong size.";
inline constexpr const char* kSkinDescriptorNotSaved = "The optional skin descriptor could not be saved.";
inline constexpr const char* kSkinValidationPrefix = "Optional skin validation failed: ";

inline constexpr const char* kInvalidBankName = "The bank has an invalid name.";
// Covers two failures in the worker: bytes that cannot be decoded as text, and text that does not
// parse.
inline constexpr const char* kNotXml = "The preset is not valid XML.";
// A preset that fitted as it came can still fail here, because the size is measured again after
// the bank name is written into it.
inline constexpr const char* kRewrittenTooLarge = "Imported bank metadata would exceed a preset's 76 MiB portable limit.";
inline constexpr const char* kRewrittenTotal = "Imported bank metadata would exceed the 1 GiB bank limit.";
inline constexpr const char* kCannotCreateUserFolder = "The user preset folder could not be created.";
inline constexpr const char* kCannotCreateStaging = "The temporary bank folder could not be created.";
inline constexpr const char* kCannotSave = "The imported bank could not be saved.";

inline constexpr const char* kStreamFailed =
    "The selected file could not be read completely. Try downloading or copying it again.";
// Used for differing file details and for a differing digest. Its second sentence is true only
// while the recheck runs before the folder is published.
inline constexpr const char* kFileChanged =
    "The selected file changed during import. Nothing was published; try again with a completed copy.";
// The stream could not be rewound, so no comparison took place; this says nothing about whether
// the file changed.
inline constexpr const char* kCannotRecheck = "The selected file could not be rechecked.";
inline constexpr const char* kCannotPublish = "The bank folder could not be published. Existing presets were retained.";

// Stands for a file shorter than an end record, a failed seek to the tail, or a tail in which no
// end record is found.
inline constexpr const char* kNoZipDirectory = "The bank has no valid ZIP directory.";
inline constexpr const char* kZipDirectoryUnreadable = "The bank ZIP directory could not be read.";
// An end record was found, but its counts, sizes or position fail isSupportedEndRecord.
inline constexpr const char* kInvalidZipDirectory = "The bank has an invalid or oversized ZIP directory.";

inline constexpr const char* kImportRunning = "Another bank is still importing.";
inline constexpr const char* kLibraryLoading = "The preset library is still loading. Please try again when scanning finishes.";

inline juce::String plainZipTooLarge (int maxEntries, int maxPresets)
{
    return "Select a ZIP with at most " + juce::String (maxEntries) + " entries and " + juce::String (maxPresets)
         + " QUORVANE presets.";
}

inline juce::String tooManyPresets (int maxPresets)
{
    return "Import supports at most " + juce::String (maxPresets) + " presets per bank.";
}

// Names the category alone; the clash is between two presets of the same import, not with the
// library.
inline juce::String duplicatePresetNames (const juce::String& category)
{
    return "The bank contains duplicate preset names in " + category + ".";
}

inline juce::String userPresetExists (const juce::String& name, const juce::String& category)
{
    return "A user preset named '" + name + "' already exists in " + category + ". Rename it before importing this bank.";
}

inline juce::String scannedPresetExists (const juce::String& name)
{
    return "A user preset named '" + name + "' already exists. Rescan and rename it before importing this bank.";
}

// createStagingFolder reports this before it creates anything, which keeps the second sentence
// true.
inline juce::String bankFolderExists (const juce::String& bank)
{
    return "A folder named '" + bank + "' already exists. Nothing was replaced.";
}
} // namespace tarvelo::state::bankImportText
