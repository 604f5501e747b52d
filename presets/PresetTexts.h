/*
 * Keeps each sentence as an inline constant, so all source files that include it share one
 * definition; the first group covers reading a document, the second saving one.
 */
#pragma once

// The sentences the preset document code shows the user.
namespace tarvelo::state::presetTexts
{
// The limit is spelled out in the sentence and not built from kMaxPresetBytes, so both have to
// change together.
inline constexpr const char* kTooLarge = "The preset exceeds the 76 MiB portable preset limit.";
inline constexpr const char* kNotXml = "The preset file is not valid XML.";
// This figure is plain text as well and does not follow a changed limit.
inline constexpr const char* kNonAudioTooLarge = "The preset's non-audio data exceeds the 512 KB size limit.";
inline constexpr const char* kUnreadableStructure = "The preset file has an unreadable structure.";
inline constexpr const char* kDifferentVersion = "The preset was written by a different version of QUORVANE.";
inline constexpr const char* kInvalidShape = "The preset contains an invalid modulation shape.";
inline constexpr const char* kInvalidMacroNames = "The preset contains invalid macro names.";
inline constexpr const char* kNoUsableName = "The preset has no usable name.";
inline constexpr const char* kUnknownCategory = "The preset has an unknown category.";

// These follow the course of a save: the destination name, the temporary file, the write, the
// check of what was written and the final replacement.
inline constexpr const char* kFolderInTheWay = "A folder already uses this preset file name.";
inline constexpr const char* kNoTemporaryFile = "Cannot open a temporary file in the preset folder.";
inline constexpr const char* kIncompleteWrite = "The complete preset could not be written.";
inline constexpr const char* kSaveCheckFailed = "The temporary preset did not pass its save check.";
inline constexpr const char* kReplaceFailed = "The verified preset could not replace the destination file.";
} // namespace tarvelo::state::presetTexts
