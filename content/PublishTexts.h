/*
 * Keeps the wording of a publish in one place: constants for the fixed sentences, and inline
 * functions for those that carry a name, a version or a list. The skin update message takes two
 * steps, with updatedSkin making one entry per skin and skinsUpdated joining the entries into the
 * sentence.
 */
#pragma once

#include <juce_core/juce_core.h>

// The sentences of a publish: its refusals, its failures and the messages of its result.
namespace tarvelo::state::publishText
{
inline constexpr const char* kSelectContentType = "Select at least one content type.";
inline constexpr const char* kSourceChangedAfterReview = "The source changed after review. Inspect the completed copy again.";
inline constexpr const char* kExistsWithDifferentBytes
    = "This package ID/version already exists with different bytes. Use a new package version; nothing was overwritten.";
inline constexpr const char* kSelectionEmpty = "The selected content types are empty.";
inline constexpr const char* kUnrelatedDestination = "An unrelated destination already exists. Nothing was replaced.";
inline constexpr const char* kAlreadyInstalled = "This selection is already installed and verified. No files changed.";
// The 256 is plain text and not taken from a constant, so a change of the limit has to be made
// here as well.
inline constexpr const char* kPackageLimit = "The content library has reached its 256-package limit.";
inline constexpr const char* kBankProvidesSkin
    = "A preset bank already provides a skin with this ID. Remove that skin in Settings > Skin first; nothing was replaced.";
inline constexpr const char* kCannotStage = "Cannot stage the selected content.";
inline constexpr const char* kReviewedSkinChanged = "Reviewed skin metadata changed.";
inline constexpr const char* kSourceIncomplete = "A content source could not be read completely.";
inline constexpr const char* kReviewedAudioChanged = "A reviewed audio resource changed.";
// As with the package limit, the size is written out and does not follow the constant that
// enforces it.
inline constexpr const char* kInstallationLimit = "Portable content exceeds the 1 GiB installation limit.";
inline constexpr const char* kNotPublished = "The complete content transaction could not be published. Existing content was retained.";
inline constexpr const char* kImported = "Content imported. Presets are in the preset browser; skins in Settings; samples and "
                                         "wavetables in their oscillator libraries. Your current sound is unchanged.";

// The name goes in as given, without escaping or shortening: "Pad" gives "A user preset named
// 'Pad' already exists." and the advice after it.
inline juce::String userPresetNamed (const juce::String& name)
{
    return "A user preset named '" + name + "' already exists. Rename it before importing; nothing was overwritten.";
}

inline juce::String installedLibraryPresetNamed (const juce::String& name)
{
    return "Another installed library has a preset named '" + name + "'. Nothing was overwritten.";
}

// One entry of the skin update message: "<name> (version <n>)".
inline juce::String updatedSkin (const juce::String& name, int version)
{
    return name + " (version " + juce::String (version) + ")";
}

// Meant for at least one entry, as the list is not checked. "Neon (version 3)" and "Dusk (version
// 2)" give "Skin updated: Neon (version 3), Dusk (version 2)." and the closing sentence.
inline juce::String skinsUpdated (const juce::StringArray& updatedSkins)
{
    return "Skin updated: " + updatedSkins.joinIntoString (", ") + ". Your current sound is unchanged.";
}
} // namespace tarvelo::state::publishText
