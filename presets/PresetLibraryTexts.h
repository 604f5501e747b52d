/*
 * Holds fixed English sentences for errors and refusals, which callers copy into an error text
 * such as lastError; some are whole sentences, others are prefixes ending in a colon and a space.
 * Keep them plain ASCII, since juce::String's const char* constructor expects that.
 */
#pragma once

// The sentences the preset library shows the user: reading listed documents, the list, deletion
// and the curation file.
namespace tarvelo::state::presetLibraryTexts
{
inline constexpr const char* kFileMissing = "The preset file no longer exists.";
// The limit is spelled out in the text, so changing the size limit means changing this sentence
// too.
inline constexpr const char* kUnreadable = "The preset could not be read or exceeds the 76 MiB portable preset limit.";
inline constexpr const char* kFactoryChanged = "The installed factory preset has changed: ";

// buildProvisionalFactoryList appends the exception's text directly, so the trailing space is
// needed.
inline constexpr const char* kContentLibraryPrefix = "Content library: ";
inline constexpr const char* kCannotCreateUserFolder = "Cannot create user preset folder: ";

inline constexpr const char* kWaitForImport = "Wait for the bank import to finish before deleting presets.";
inline constexpr const char* kLibraryBusy = "Another QUORVANE instance is changing this library. Please try again.";
inline constexpr const char* kNoSuchPreset = "That preset does not exist.";
inline constexpr const char* kCannotApply = "The plugin could not apply the preset.";
inline constexpr const char* kFactoryUndeletable = "Factory presets cannot be deleted.";
inline constexpr const char* kDeleteFailed = "The preset file could not be deleted.";

inline constexpr const char* kCurationTooLarge = "The curation file exceeds its size limit.";
// Promises an untouched file, so it fits only a path that has written nothing.
inline constexpr const char* kCurationUnreadable = "The curation file is unreadable. It has been retained unchanged.";
inline constexpr const char* kCurationInvalidIdentity = "The curation file contains an invalid preset identity.";
inline constexpr const char* kCurationBusy = "Another instance is updating this preset library. Try again.";
inline constexpr const char* kCurationNotSaved = "The curation settings could not be saved.";
inline constexpr const char* kPresetGone = "That preset no longer exists.";
} // namespace tarvelo::state::presetLibraryTexts
