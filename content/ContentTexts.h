/*
 * Gathers fixed user sentences and progress labels as inline constants, so every source that
 * includes them shares one definition. Whole sentences end with a full stop, stage labels have
 * none, and a text ending in a colon and a space expects the caller to append a detail. Keep the
 * constants plain ASCII, because juce::String expects that of a char pointer.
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
// A changed length and an early end are separate texts, so a caller can tell the user which of the
// two it met.
inline constexpr const char* kStreamLengthChanged = "Content stream length changed while reading.";
inline constexpr const char* kStreamEndedEarly = "A content stream ended before all bytes were read.";
inline constexpr const char* kFileUnopenable = "A content file could not be opened.";
inline constexpr const char* kFileIncomplete = "A content file could not be read completely.";
// The open form of the sentence above, for callers that can name the file.
inline constexpr const char* kContentFileIncomplete = "A content file could not be read completely: ";

// Cancellation
inline constexpr const char* kImportCancelled = "Content import cancelled. Nothing was installed.";

// Copies
inline constexpr const char* kInvalidSizeOrDuplicate = "A content resource has invalid size or duplicates another path.";
inline constexpr const char* kCannotCreateStagingFolder = "Cannot create a content staging directory.";
inline constexpr const char* kCannotWriteResource = "Cannot write a content resource.";
inline constexpr const char* kTruncatedOrFull = "A content file is truncated or the destination is full.";
// The opposite case of the truncated file: more bytes arrive than were declared.
inline constexpr const char* kExceedsDeclaredSize = "A content file exceeds its declared size.";
inline constexpr const char* kCrcFailed = "A ZIP resource failed its CRC checksum.";
inline constexpr const char* kNotFlushed = "A content file could not be flushed.";
inline constexpr const char* kSourceMissingOrLinked = "A content resource is missing or linked.";
inline constexpr const char* kCannotReadSource = "Cannot read content source.";
inline constexpr const char* kSourceChanged = "A content source changed while copying.";

// Progress stages
inline constexpr const char* kStageReading = "Reading";
// Stage labels go to the progress callback as they are, so they carry no count or percentage; done
// and total travel beside them.
inline constexpr const char* kStageCopying = "Copying";
inline constexpr const char* kStageCheckingContents = "Checking package contents";
inline constexpr const char* kStageCheckingChecksums = "Checking file checksums";
inline constexpr const char* kStageCheckingArtwork = "Checking artwork";
inline constexpr const char* kStageCheckingDependencies = "Checking sound dependencies";
inline constexpr const char* kStagePreparing = "Preparing";
inline constexpr const char* kStageInstalling = "Installing";
inline constexpr const char* kStageVerifying = "Verifying installed files";

// The stage of a descriptor list ("presets", "oneShots", "wavetables").
inline juce::String checkingListStage (const juce::String& listKey)
{
    // The key is inserted unchanged: "presets" gives "Checking presets", and an empty key leaves
    // "Checking " with its trailing space.
    return "Checking " + listKey;
}
} // namespace tarvelo::state::contentText
