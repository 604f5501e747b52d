/*
 * Holds the wording for the content library, expansion skins, order archives, layout comparison
 * and artwork checks, with a namespace for each. Fixed sentences are inline constexpr pointers,
 * which a header can define for many translation units and which std::runtime_error takes
 * directly. Sentences with a variable part are inline functions returning juce::String, which a
 * thrower converts with toStdString. Some constants end in a colon and a space and are completed
 * by the caller, as dependencySlot does with an item's id. Several sentences state what happened
 * to the user's files, so they fit only where that statement is true.
 */
#pragma once

#include <juce_core/juce_core.h>

// The sentences the content library shows the user and the stage texts of its progress.
namespace tarvelo::state::contentText
{
// Digests
inline constexpr const char* kSha256Failed = "System SHA-256 operation failed.";
inline constexpr const char* kInvalidStreamPosition = "Invalid content stream position.";
inline constexpr const char* kStreamUnreadable = "A content stream could not be read.";
inline constexpr const char* kStreamTooLong = "Content stream length exceeds the supported range.";
// A changed length and an early end are worded apart: here the source moved while it was read, in
// the next sentence it delivered less than expected.
inline constexpr const char* kStreamLengthChanged = "Content stream length changed while reading.";
inline constexpr const char* kStreamEndedEarly = "A content stream ended before all bytes were read.";
inline constexpr const char* kFileUnopenable = "A content file could not be opened.";
inline constexpr const char* kFileIncomplete = "A content file could not be read completely.";
// Open-ended, unlike the sentence above: the colon and space at the end wait for a text from the
// caller.
inline constexpr const char* kContentFileIncomplete = "A content file could not be read completely: ";

// Cancellation
inline constexpr const char* kImportCancelled = "Content import cancelled. Nothing was installed.";

// Copies
inline constexpr const char* kInvalidSizeOrDuplicate = "A content resource has invalid size or duplicates another path.";
inline constexpr const char* kCannotCreateStagingFolder = "Cannot create a content staging directory.";
inline constexpr const char* kCannotWriteResource = "Cannot write a content resource.";
// One sentence for two causes, so a report of it does not tell whether the source or the
// destination was at fault.
inline constexpr const char* kTruncatedOrFull = "A content file is truncated or the destination is full.";
inline constexpr const char* kExceedsDeclaredSize = "A content file exceeds its declared size.";
inline constexpr const char* kCrcFailed = "A ZIP resource failed its CRC checksum.";
inline constexpr const char* kNotFlushed = "A content file could not be flushed.";
// copyStagedFile uses this for a missing path, a folder and a symbolic link alike, since
// existsAsFile is false for a folder.
inline constexpr const char* kSourceMissingOrLinked = "A content resource is missing or linked.";
// In copyStagedFile this means that the path had just passed as an ordinary file but its stream
// did not open.
inline constexpr const char* kCannotReadSource = "Cannot read content source.";
inline constexpr const char* kSourceChanged = "A content source changed while copying.";

// Paths, sources and staged files
inline constexpr const char* kUnsafeContentPath = "Unsafe content path: ";
inline constexpr const char* kContentPathTooDeep = "Content path is too deep.";
inline constexpr const char* kAmbiguousContentPath = "Ambiguous content path: ";
// Complete as it stands: appending the path would carry its control characters into the message.
inline constexpr const char* kControlCharacterInPath = "Control character in content path.";
inline constexpr const char* kReservedFileName = "Reserved content filename.";
inline constexpr const char* kChooseOrdinaryFolder = "Choose an ordinary content folder.";
inline constexpr const char* kTooManyEntriesOrLink = "The content folder has too many entries or contains a link.";
// Art/Back.png and art/back.png are two files on a case-sensitive volume but one on a usual
// Windows or macOS volume.
inline constexpr const char* kCaseCollidingPaths = "The content folder has case-colliding paths.";
inline constexpr const char* kLinkedImportSource = "Linked import sources are not supported.";
inline constexpr const char* kFolderExceeds1GiB = "The content folder exceeds 1 GiB.";
// 1152 MiB is 1 GiB plus 128 MiB, so the import file may be larger than the 1 GiB that the
// sentence above allows a folder. The limits are written out in the texts, so whoever changes a
// limit has to change its sentence too.
inline constexpr const char* kImportFileSize = "The import file is empty or exceeds 1152 MiB.";
inline constexpr const char* kStagingNotWritable = "The content staging folder is not writable.";
inline constexpr const char* kCannotWriteStaged = "Cannot write staged content.";
inline constexpr const char* kCannotFlushStaged = "Cannot flush staged content.";
inline constexpr const char* kStagedFileFailed = "A staged file failed verification.";

// "Not enough free disk space. This needs about <size> free; <size> is available. Nothing was installed."
inline juce::String notEnoughFreeSpace (juce::int64 requiredBytes, juce::int64 freeBytes)
{
    // descriptionOfSizeInBytes rounds to one decimal of a unit: 1610612736 bytes reads as 1.5 GB.
    // Two amounts that differ by little can therefore print the same.
    return "Not enough free disk space. This needs about " + juce::File::descriptionOfSizeInBytes (requiredBytes)
         + " free; " + juce::File::descriptionOfSizeInBytes (freeBytes) + " is available. Nothing was installed.";
}

// Descriptors and install receipts
inline constexpr const char* kMissingDescriptor = "Missing or oversized content descriptor: ";
// Ends in a space without a colon, because the appended name completes the sentence.
inline constexpr const char* kInvalidJsonIn = "Invalid JSON in ";
inline constexpr const char* kReceiptTooLarge = "Installed content receipt exceeds its metadata limit.";
inline constexpr const char* kInstalledRootInvalid = "The installed content root is linked or invalid.";
// Writes out the package limit, whereas the receipt sentence above leaves its limit unnamed and
// survives a change of it.
inline constexpr const char* kInventoryInvalid = "The installed content inventory is invalid or exceeds 256 packages.";
inline constexpr const char* kInvalidReceipt = "Invalid installed content receipt.";
inline constexpr const char* kInvalidItemKind = "Invalid installed content kind.";
inline constexpr const char* kInvalidItemIdentity = "Invalid installed content identity.";
inline constexpr const char* kInvalidAudioMetadata = "Invalid installed audio metadata.";
inline constexpr const char* kInstalledResourceMissing = "An installed content resource is missing or linked.";
inline constexpr const char* kInvalidFileLedger = "Invalid installed file ledger.";
// The second sentence is a promise, here and in the next text: they fit only a check that has
// neither moved nor deleted anything.
inline constexpr const char* kInstalledContentChanged = "Installed content changed or is incomplete. Existing files were retained.";
inline constexpr const char* kUnexpectedInstalledFiles = "Installed content has unexpected files. Existing files were retained.";

// The factory library
inline constexpr const char* kFactoryLibraryLinked = "The factory library is linked.";
inline constexpr const char* kFactoryIndexDamaged = "The built-in factory index is damaged.";

// Progress stages
inline constexpr const char* kStageReading = "Reading";
inline constexpr const char* kStageCopying = "Copying";
inline constexpr const char* kStageCheckingContents = "Checking package contents";
inline constexpr const char* kStageCheckingChecksums = "Checking file checksums";
inline constexpr const char* kStageCheckingArtwork = "Checking artwork";
inline constexpr const char* kStageCheckingDependencies = "Checking sound dependencies";
inline constexpr const char* kStagePreparing = "Preparing";
inline constexpr const char* kStageInstalling = "Installing";
// ledgerOfStagedFolder opens its progress stage with this text and the byte total of the folder.
// The files it hashes lie in the staging folder at that point.
inline constexpr const char* kStageVerifying = "Verifying installed files";

// The stage of a descriptor list ("presets", "oneShots", "wavetables").
inline juce::String checkingListStage (const juce::String& listKey)
{
    // The key goes in exactly as the list is spelt, so "oneShots" gives "Checking oneShots".
    return "Checking " + listKey;
}

// Package inspection
inline constexpr const char* kChooseAudioKind = "Choose One-shot or Wavetable for unlabelled audio.";
inline constexpr const char* kContentFolderUnsafe = "The user content folder cannot be created safely.";
inline constexpr const char* kInspectionFolderFailed = "The content inspection folder cannot be created.";
inline constexpr const char* kInspectionInputFailed = "Cannot create the content inspection folder.";
inline constexpr const char* kContentExceeds1GiB = "Content exceeds 1 GiB.";
inline constexpr const char* kNoSupportedContent = "The package contains no supported content or too many items.";
inline constexpr const char* kDuplicateContentId = "Duplicate content ID in the package.";
// The category is part of the rule: two presets called Glass may stand in Pads and in Keys, but
// not both in Pads.
inline constexpr const char* kDuplicatePresetNames = "Duplicate preset names within a category. Rename them before importing.";
// Speaks of the user's selection. Staging has a limit of its own on what was written, 1073741824
// bytes, and reports it with another sentence.
inline constexpr const char* kSelectionExceeds1GiB = "Selected content exceeds 1 GiB.";
inline constexpr const char* kSourceChangedDuringInspection = "The source changed during inspection. Select a completed copy.";
// For one ID and version there are two outcomes: different bytes are refused with this text, and
// identical bytes are the case of the next one.
inline constexpr const char* kInstalledWithDifferentBytes = "This package ID/version is installed with different bytes. Use a new package version.";
inline constexpr const char* kVersionAlreadyPresent = "This package version is already present. An identical selection is verified without changing files; additional selected content is installed separately.";
// Information, not a failure. It promises that the sound is left alone and that a single selected
// skin is applied, so a change to what follows an import has to keep both true.
inline constexpr const char* kSoundUnchanged = "Your current sound stays unchanged. A single selected skin is applied after a successful import; you can switch skins in Settings.";
inline constexpr const char* kWavetableNote = "Wavetables: 2048 samples per frame; DC removed; shared peak normalization to 0.98.";

inline juce::String retainedVersionsNote (const juce::StringArray& versions)
{
    // Versions 1.0 and 1.1 read as "1.0, 1.1". An empty list would leave nothing after the colon,
    // so there must be at least one version.
    return "This version will be added alongside retained version(s): " + versions.joinIntoString (", ")
         + ". Existing saved sounds retain their assets.";
}

inline juce::String userPresetExists (const juce::String& name)
{
    return "User preset '" + name + "' already exists. Rename it before importing presets.";
}

inline juce::String otherLibraryPreset (const juce::String& name)
{
    // The remedy differs from userPresetExists: there the user's existing preset is to be renamed,
    // here the incoming one.
    return "Another library contains preset '" + name + "'. Rename this preset before importing it.";
}

inline juce::String skinProvidedByBank (const juce::String& skinName, const juce::String& bankName)
{
    // Both parameters are strings, so swapped arguments compile and tell the user to remove a skin
    // by the bank's name. The skin comes first.
    return "Skin '" + skinName + "' is already provided by the preset bank '" + bankName
         + "'. Remove that skin in Settings > Skin first.";
}

inline juce::String skinUpdateNote (const juce::String& skinName, int installedVersion, int newVersion)
{
    // Versions 2 and 3 give "from version 2 to 3". The rest promises an order, first verify the
    // new copy and then replace the old one, which the installing code has to keep.
    return "Updates skin '" + skinName + "' from version " + juce::String (installedVersion) + " to "
         + juce::String (newVersion)
         + ". The installed copy is replaced only after the new one is verified; your current sound is unchanged.";
}

// Skin removal and receipt rewriting
inline constexpr const char* kLibraryBusy = "Another QUORVANE instance is changing the library. Try again after it finishes.";
inline constexpr const char* kOnlyExpansionSkinsRemovable = "Only installed expansion skins can be removed.";
inline constexpr const char* kSkinNotInstalled = "That skin is not installed.";
// Reports success, unlike the sentences around it.
inline constexpr const char* kSkinRemoved = "Skin removed. Presets and sounds were not changed.";
// Fits only while the skin's folder has not been touched, because it says that nothing was
// removed.
inline constexpr const char* kSkinFolderUnavailable = "The skin content folder is unavailable. Nothing was removed.";
// Makes no promise about what was removed, unlike the sentence above, because it is for a removal
// that stopped part way. The caller appends what identifies the recovery files.
inline constexpr const char* kSkinRemovalInterrupted = "The skin removal was interrupted. Keep these recovery files and contact support before trying again: ";

// " (system error <code>)"
inline juce::String systemErrorClause (int code)
{
    // The leading space lets the clause follow a word directly: code 5 gives "could not be updated
    // (system error 5)".
    return " (system error " + juce::String (code) + ")";
}

// A folder move that failed; stillInUse when the retries ran out.
inline juce::String skinNotRemoved (int code, bool stillInUse)
{
    // Both branches promise that nothing was removed; stillInUse only adds a likely cause and a
    // remedy. The parentheses around the choice are needed because + binds tighter than the
    // conditional operator.
    return "The skin could not be removed" + systemErrorClause (code) + ". "
         + (stillInUse ? "It may still be in use or access is restricted. Close other skin readers, then try again; nothing was removed."
                       : "Nothing was removed.");
}

inline juce::String receiptNotUpdated (int code)
{
    // Says that nothing was removed, so it fits only while the skin's folder is in place or has
    // been put back.
    return "The content receipt could not be updated" + systemErrorClause (code) + ". Nothing was removed.";
}

inline juce::String receiptReplacementInterrupted (int code, const juce::String& backupName)
{
    // For a replacement that stopped half way, where receiptNotUpdated would be untrue. The user
    // is told to keep backupName, so it has to be the name the file has on disk.
    return "The content receipt replacement was interrupted" + systemErrorClause (code) + ". Keep the recovery file "
         + backupName + " and contact support before trying again.";
}

// ZIP archives
inline constexpr const char* kCannotOpenArchive = "Cannot open the content archive.";
// A ZIP keeps its central directory at the end of the file, so an archive that was cut off loses
// the directory first.
inline constexpr const char* kMissingZipDirectory = "Missing ZIP directory.";
inline constexpr const char* kTruncatedZipDirectory = "Truncated ZIP directory.";
// A split archive is spread over several volumes, and its directory can refer to data that is not
// in this file.
inline constexpr const char* kUnsupportedZipDirectory = "Unsupported, oversized or split ZIP directory.";
inline constexpr const char* kInvalidZipDirectory = "Invalid ZIP directory.";
inline constexpr const char* kInvalidZipEntry = "Invalid ZIP entry.";
inline constexpr const char* kEncryptedOrMalformedZip = "Encrypted or malformed ZIP content is unsupported.";
inline constexpr const char* kUnsupportedZipCompression = "Unsupported ZIP compression.";
inline constexpr const char* kInvalidZipDirectorySize = "Invalid ZIP directory size.";
inline constexpr const char* kZipInventoryMismatch = "ZIP entry inventory mismatch.";
// Cumulative means the sum over the entries: three of 400 MiB make 1200 MiB and exceed 1024 MiB,
// although each is well below it.
inline constexpr const char* kExpansionLimit = "Expanded content exceeds the cumulative 1 GiB limit.";
// ZIP entries can carry Unix file modes, and through them an entry can be a symbolic link and not
// a file.
inline constexpr const char* kLinkedZipContent = "Linked ZIP content is unsupported.";
// Exact duplicates are named too, because a ZIP directory can list one path twice, which a folder
// on disk cannot. kCaseCollidingPaths is the matching text for folders.
inline constexpr const char* kZipPathCollision = "The ZIP has duplicate or case-colliding paths.";
inline constexpr const char* kInvalidZipPayload = "Invalid ZIP directory payload.";
inline constexpr const char* kCannotReadZipResource = "Cannot read ZIP resource.";
inline constexpr const char* kZipIncomplete = "The content ZIP could not be read completely.";

// Package descriptors ("library.json") and sound dependencies
inline constexpr const char* kUnsupportedLibraryFormat = "Unsupported QUORVANE content-library format.";
inline constexpr const char* kInvalidPackageIdentity = "Invalid package identity, version or display name.";
inline constexpr const char* kInvalidMinimumVersion = "Invalid minimum product version.";
// Here the minimum version is well formed but not met; the sentence above is for one that is
// itself invalid.
inline constexpr const char* kNeedsNewerProduct = "This library requires a newer QUORVANE version.";
inline constexpr const char* kUnboundedLedger = "A library needs a bounded complete file ledger.";
inline constexpr const char* kInvalidLedgerEntry = "Invalid or duplicate ledger entry.";
// Ends open for the file concerned, while the two sentences after it speak of the library as a
// whole and name no file.
inline constexpr const char* kMissingLibraryFile = "Missing or changed library file: ";
inline constexpr const char* kUnlistedOrMissingFiles = "The library contains unlisted files or missing ledger entries.";
inline constexpr const char* kUnlistedFile = "An unlisted file is present in the library.";
inline constexpr const char* kInvalidContentList = "Invalid content list.";
inline constexpr const char* kInvalidContentIdentity = "Invalid or duplicate content identity.";
inline constexpr const char* kUndeclaredSkinResource = "An undeclared skin resource is present.";
// The ledger and the items can disagree in two directions: here an item has no ledger entry, in
// kUnusedLedgerFiles an entry has no item.
inline constexpr const char* kItemOutsideLedger = "A content item is absent from the file ledger.";
inline constexpr const char* kPresetNameDisagrees = "Preset display name disagrees with the authored preset.";
inline constexpr const char* kInvalidDependencies = "A preset has invalid or excessive sound dependencies.";
// dependencySlot does not use this: a root outside 0 to 127 makes it prepare the sample with 60
// instead.
inline constexpr const char* kInvalidRootNote = "Invalid sample root note.";
// The frame count follows from the length: 524288 samples at 2048 per frame are exactly 256
// frames.
inline constexpr const char* kInvalidWavetableMetadata = "Wavetable metadata must specify 2048-sample frames, exact frameCount and normalization peak-0.98.";
inline constexpr const char* kUnusedLedgerFiles = "The library declares files that no supported content item uses.";

inline juce::String invalidSoundDependency()
{
    // The escape is an en dash, which a plain char pointer handed to juce::String would not carry,
    // hence fromUTF8. This relies on the compiler storing narrow literals as UTF-8. The two
    // adjacent literals join into one text.
    return juce::String::fromUTF8 ("Invalid preset sound dependency. Use a sample/table ID, SHA-256 and lane 0\u2013""2.");
}

inline juce::String missingSoundAsset (const juce::String& id)
{
    // The two remedies match the two places where dependencies are looked up: the items of the
    // package being imported, then the installed ones.
    return "Missing sound asset '" + id + "'. Include its exact hash-matching sample/table or install the required library first.";
}

// Preset items and install documents
inline constexpr const char* kPresetTooLarge = "A preset exceeds its portable size limit.";
// presetDocumentForInstall uses this for a digest that no longer matches and also for an item that
// is not of the preset kind.
inline constexpr const char* kReviewedPresetChanged = "A reviewed preset changed before installation.";
// Covers a failed text read and a failed XML parse, and the read's own error is not shown. Errors
// from readPresetFile are passed on in their own words.
inline constexpr const char* kUnreadablePreset = "Unreadable preset.";
// Concerns dependencies that compete with each other. Audio the preset already had on the lane is
// replaced without a message.
inline constexpr const char* kSameLaneTwice = "Two assets bind the same preset lane.";
inline constexpr const char* kSoundAssetChanged = "Required sound asset changed: ";
// Used when either of the two bundles cannot be built, so it does not tell whether one-shots or
// wavetables were at fault.
inline constexpr const char* kDependencyNotEncodable = "A portable sound dependency could not be encoded.";
// embedDependencies tests for equality, so any schema other than the current one is refused,
// whether older or newer.
inline constexpr const char* kDependenciesNeedCurrentSchema = "External dependencies require a current-schema preset export.";

// Package folders: legacy banks, loose files, audio and skin items
inline constexpr const char* kNestingTooDeep = "Nested banks exceed the supported depth of three.";
inline constexpr const char* kNestedLibrary = "A nested unified library must be imported separately.";
inline constexpr const char* kUnsupportedBank = "Unsupported legacy bank descriptor.";
inline constexpr const char* kBankWithoutPresets = "The legacy bank has no valid preset list.";
inline constexpr const char* kBankPresetChecksum = "A legacy bank preset failed checksum validation.";
inline constexpr const char* kDuplicateBankPreset = "Duplicate legacy preset entry.";
inline constexpr const char* kVersion1BankSkin = "A version 1 bank cannot declare a skin.";
inline constexpr const char* kUndeclaredBankFile = "The legacy bank contains an undeclared file.";
// The capitals before the colon are a fixed mark that can be matched without comparing the whole
// sentence, so it should survive a rewording.
inline constexpr const char* kAudioKindRequired = "AUDIO_KIND_REQUIRED: Choose whether unlabelled audio is a One-shot or Wavetable. Use library.json for mixed audio types.";
inline constexpr const char* kSkinIdMismatch = "The skin ID does not match its native package descriptor.";

inline juce::String unsupportedContentFile (const juce::String& fileName)
{
    return "Unsupported content file: " + fileName + ". Use a complete library.json for mixed packages.";
}

// "<name>: <reason>", the form of a failure that names its file or item.
inline juce::String namedFailure (const juce::String& name, const juce::String& reason)
{
    // presetItemFromFile joins the file name and the reader's error here, so that among many
    // presets the user sees which one failed. No full stop is added; the reason has to bring its
    // own.
    return name + ": " + reason;
}

inline juce::String skinNeedsNewerProduct (const juce::String& skinName, const juce::String& needed, const juce::String& current)
{
    // The needed version comes before the current one. Both are strings, so swapped arguments
    // compile and ask the user for the version already running.
    return "Skin '" + skinName + "' needs QUORVANE " + needed + " or newer. This is " + current
         + ". Update QUORVANE, then install the skin again.";
}
} // namespace tarvelo::state::contentText

// Expansion skins: descriptor, folders, listing, install check and integrity
namespace tarvelo::skin::skinText
{
// Two sentences, hence the full stop. The other texts from here to the end of the file close
// without one, and a new text should follow them.
inline constexpr const char* kUnsupportedSchema = "Unsupported expansion skin schema. This skin may need a newer QUORVANE.";
inline constexpr const char* kInvalidId = "Invalid expansion skin ID";
inline constexpr const char* kNeedsName = "Expansion skin needs a display name";
inline constexpr const char* kInvalidName = "Invalid expansion skin display name";
inline constexpr const char* kUnsupportedLayout = "Unsupported expansion skin layout";
// Both ends belong to the range: 1 and 999999 fit, while 0, 1000000 and 1.5 do not.
inline constexpr const char* kInvalidVersion = "Expansion skin needs a whole-number version from 1 to 999999";
// contentText has a constant of the same name with a different text, so code that sees both
// namespaces has to qualify it.
inline constexpr const char* kInvalidMinimumVersion = "Invalid minimum product version";
inline constexpr const char* kInvalidAuthor = "Invalid expansion skin author";
inline constexpr const char* kColoursNotObject = "Expansion skin colours must be an object of #RRGGBB values";
inline constexpr const char* kInvalidEntryPoints = "Invalid expansion skin entry points";
inline constexpr const char* kInvalidResourceTable = "Invalid expansion resource table";
inline constexpr const char* kInvalidResourcePath = "Invalid or duplicate expansion resource path";
inline constexpr const char* kInvalidResourceSizeOrHash = "Invalid expansion resource size or hash";
inline constexpr const char* kArtworkTooLarge = "Expansion artwork exceeds its total size limit";
inline constexpr const char* kMissingEntryPoint = "Missing expansion skin entry point";
inline constexpr const char* kPreviewNotPng = "Expansion skin preview must be a listed PNG";
// 512 KiB is 524288 bytes, and a preview of exactly that size still fits the wording. The sentence
// above leaves size out.
inline constexpr const char* kPreviewTooLarge = "Expansion skin preview must be a listed PNG of at most 512 KiB";

inline juce::String badColour (const juce::String& key)
{
    // The key tells which entry is wrong; the bad value is not repeated. In the long form the last
    // pair is alpha: #FF800080 is an orange with alpha 128 of 255, about half opaque.
    return "Expansion skin colour '" + key + "' must be #RRGGBB or #RRGGBBAA";
}

inline constexpr const char* kMetadataMissing = "Skin metadata missing or oversized";
inline constexpr const char* kMetadataUnreadable = "Skin metadata unreadable";
inline constexpr const char* kMetadataReadFailed = "Skin metadata read failed";
inline constexpr const char* kMetadataInvalidJson = "Invalid skin metadata JSON";
inline constexpr const char* kMetadataLinked = "Expansion skin metadata is linked or missing";
// One sentence for three causes, so a report of it does not tell a missing file from a linked or
// altered one.
inline constexpr const char* kResourceMissingOrChanged = "Expansion resource is missing, linked or changed";

// States that the artwork already there was kept, so it fits only before any of it has been
// overwritten.
inline constexpr const char* kAlreadyInstalled = "This expansion skin ID is already installed; existing artwork was retained";
inline constexpr const char* kSkinLimitReached = "The installed expansion skin limit has been reached";
inline constexpr const char* kTooManyUserFolders = "Too many user folders to audit expansion identity safely";

inline constexpr const char* kDirectoryUnavailable = "Expansion directory is unavailable";
// Unlike contentText::kImportCancelled, this says nothing about what was installed, so it also
// fits operations that are not imports.
inline constexpr const char* kOperationCancelled = "Expansion skin operation cancelled";
inline constexpr const char* kTooManyEntries = "Expansion directory has too many entries";
inline constexpr const char* kLinkedResource = "Expansion contains a linked resource";
// A file in the folder that the skin does not list; kResourceMissing is the opposite case.
inline constexpr const char* kUnlistedResource = "Expansion contains an unlisted resource";
inline constexpr const char* kInventoryChanged = "Expansion inventory changed";
inline constexpr const char* kResourceMissing = "Expansion resource is missing";
inline constexpr const char* kResourceSizeOrPathChanged = "Expansion resource size or path changed";
inline constexpr const char* kResourceUnreadable = "Expansion resource unreadable";
inline constexpr const char* kResourceChecksumMismatch = "Expansion resource checksum mismatch";
inline constexpr const char* kResourceReadFailed = "Expansion resource read failed";
inline constexpr const char* kDescriptorChanged = "Expansion descriptor changed during discovery";
} // namespace tarvelo::skin::skinText

// Lossless order archive opening and decoding.
namespace tarvelo::skin::orderArchiveText
{
inline constexpr const char* kInvalidLength = "Invalid order archive length";
inline constexpr const char* kOpenFailed = "Order archive open failed";
inline constexpr const char* kHeaderTruncated = "Order archive header truncated";
inline constexpr const char* kUnsupportedHeader = "Unsupported order archive header";
inline constexpr const char* kInvalidIndexBounds = "Invalid order archive index bounds";
inline constexpr const char* kIndexIdentityDiffers = "Order archive index identity differs";
inline constexpr const char* kIndexTruncated = "Order archive index truncated";
// Truncated, in the sentence above, means that bytes are lacking; here they are present but do not
// give the expected hash.
inline constexpr const char* kIndexHashMismatch = "Order archive index hash mismatch";
inline constexpr const char* kInvalidMetadataLength = "Invalid order archive metadata length";
inline constexpr const char* kUnsupportedSchema = "Unsupported order archive schema";
inline constexpr const char* kInvalidCanvas = "Invalid order archive canvas";
inline constexpr const char* kCanvasDiffers = "Order archive canvas differs";
inline constexpr const char* kInvalidTileMetadata = "Invalid order archive tile metadata";
inline constexpr const char* kInvalidTileCounts = "Invalid order archive tile counts";
inline constexpr const char* kInvalidImageCount = "Invalid order archive image count";
inline constexpr const char* kIndexShapeDiffers = "Order archive index shape differs";
inline constexpr const char* kInvalidTileRecord = "Invalid order archive tile record";
// A gap is payload that no tile claims, for example bytes 4608 to 5119 when one tile ends at 4608
// and the next begins at 5120.
inline constexpr const char* kPayloadGap = "Order archive payload gap";
inline constexpr const char* kEngineOrderMissing = "Order archive engine order missing";
inline constexpr const char* kInvalidEngineOrder = "Invalid order archive engine order";
inline constexpr const char* kInvalidSkin = "Invalid order archive skin";
inline constexpr const char* kDuplicateEngineOrder = "Duplicate order archive engine order";
inline constexpr const char* kInvalidImageHash = "Invalid order archive image hash";
inline constexpr const char* kInvalidTileReference = "Invalid order archive tile reference";

inline constexpr const char* kImageIndexOutOfRange = "Order archive image index out of range";
// This and the sentence above fault the request; those that follow fault the archive's data.
inline constexpr const char* kObsoleteRequest = "Obsolete order archive request";
inline constexpr const char* kPayloadTruncated = "Order archive payload truncated";
inline constexpr const char* kTileGeometryDiffers = "Order archive tile geometry differs";
inline constexpr const char* kInvalidCompressedTile = "Invalid compressed order archive tile";
inline constexpr const char* kTilePixelHashMismatch = "Order archive tile pixel hash mismatch";
// Tiles and whole images have separate hash texts, because an image can be wrong although its
// tiles are right, for example when two of them are swapped.
inline constexpr const char* kImageHashMismatch = "Order archive reconstructed image hash mismatch";
inline constexpr const char* kBackgroundNotOpaque = "Order archive background must be opaque";
} // namespace tarvelo::skin::orderArchiveText

// Expansion layout comparison with the built-in contract.
namespace tarvelo::skin::layoutText
{
inline constexpr const char* kMainPackageRequired = "Expansion requires a Silver-layout native main package";
// Differences in this namespace are measured against the built-in contract, so they describe the
// expansion and not the installed layout.
inline constexpr const char* kMainLayoutDiffers = "Expansion main layout differs from the supported contract";
inline constexpr const char* kControlCoverageDiffers = "Expansion main control coverage differs";
// Coverage and identity are separate matters: twelve controls can stand against twelve and still
// not be the same twelve.
inline constexpr const char* kControlIdentityDiffers = "Expansion main control identity differs";
inline constexpr const char* kRotaryStatesDiffer = "Expansion rotary states differ";
inline constexpr const char* kRotaryValuesDiffer = "Expansion rotary values differ";
inline constexpr const char* kMaterialCoverageDiffers = "Expansion display material coverage differs";
inline constexpr const char* kMaterialGeometryDiffers = "Expansion display material geometry differs";

inline constexpr const char* kFxNotSilverLayout = "Expansion FX must be Silver-layout artwork";
inline constexpr const char* kFxSharedViewsOnlyBuiltIn = "Expansion FX may only share the built-in Silver Console pedal views";
// Draws a line against the sentence above: pedal views may be shared with the built-in skin, order
// backgrounds may not.
inline constexpr const char* kFxOwnOrderBackgrounds = "Expansion FX must carry its own order backgrounds";
inline constexpr const char* kFxLayoutDiffers = "Expansion FX layout differs";
inline constexpr const char* kFxChassisProjectionDiffers = "Expansion FX chassis projection differs";
inline constexpr const char* kFxOrderPresentationDiffers = "Expansion FX order presentation differs";
inline constexpr const char* kFxOrderBackgroundsIncomplete = "Expansion needs complete FX order backgrounds";
inline constexpr const char* kFxOrderCoverageDiffers = "Expansion FX order coverage differs";
inline constexpr const char* kFxModulesIncomplete = "Expansion needs five complete FX modules";
inline constexpr const char* kFxIdentitiesDiffer = "Expansion FX identities differ";
// With the five modules of kFxModulesIncomplete this makes 25 views.
inline constexpr const char* kFxViewsIncomplete = "Expansion needs five views of each FX module";
inline constexpr const char* kFxDestinationGeometryDiffers = "Expansion FX destination geometry differs";
} // namespace tarvelo::skin::layoutText

// Expansion artwork verification.
namespace tarvelo::skin::artworkText
{
// Faults the installed reference and not the expansion, as kInvalidProjectionReference does, so
// another copy of the skin would not help.
inline constexpr const char* kLayoutReferenceFailed = "Installed layout reference failed verification";
inline constexpr const char* kKeyboardPackageRequired = "Expansion requires the complete native keyboard package";
inline constexpr const char* kKeyboardGeometryDiffers = "Expansion keyboard geometry differs";
inline constexpr const char* kKeyboardCoverageDiffers = "Expansion keyboard state coverage differs";
inline constexpr const char* kKeyboardIdentityDiffers = "Expansion keyboard state identity differs";
inline constexpr const char* kInvalidProjectionReference = "Invalid installed projection reference";
inline constexpr const char* kProjectionDiffers = "Expansion projection differs from supported native geometry";
inline constexpr const char* kInvalidChassisPath = "Invalid expansion FX chassis path";
inline constexpr const char* kFxProof = "Expansion FX artwork is only a proof";
inline constexpr const char* kMainProof = "Expansion main artwork is only a proof";
// The three proof sentences differ in the artwork they name: the FX artwork, the main artwork or a
// single FX view.
inline constexpr const char* kFxViewProof = "Expansion FX view is only a proof";
inline constexpr const char* kOrderImageInvalid = "Expansion FX order image is invalid";
// A PNG states its width, height and pixel format in its first chunk, so a difference there shows
// before any pixel is decoded.
inline constexpr const char* kPngHeaderDiffers = "Expansion FX PNG header differs";
inline constexpr const char* kOrderCanvasDiffers = "Expansion FX order canvas differs";
} // namespace tarvelo::skin::artworkText
