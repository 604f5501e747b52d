/*
 * Holds the messages for saving and editing presets, and builds and recognises the one that says a
 * name is taken. That message is matched by its wording, so its builder and its test share the
 * same three pieces of text.
 */
#pragma once

#include <juce_core/juce_core.h>

// The sentences saving a user preset and editing a preset's details show the user. Some hold an
// en dash: make Strings of them with text().
namespace tarvelo::state::presetSaveTexts
{
// savePreset refuses with this while importRunning is set, before it takes the library lock.
inline constexpr const char* kWaitForImportSave = "Wait for the bank import to finish before saving presets.";
inline constexpr const char* kWaitForImportEdit = "Wait for the bank import to finish before editing presets.";
// Shown when savePreset finds that no list has been installed yet, since it could not tell whether
// the name is taken.
inline constexpr const char* kStillLoading = "The preset library is still loading. Please try again shortly.";

inline constexpr const char* kNoName = "Give the preset a name.";
inline constexpr const char* kNameTooLong = "That name is too long.";
// Also shown for a name that starts with a dot.
inline constexpr const char* kNameNotAFileName = "That name uses characters a file name cannot hold.";
// The adjacent literals join into one sentence, with the en dash between 1 and 64.
inline constexpr const char* kBadCategory = "Use a category of 1\u2013" "64 characters without path separators.";
inline constexpr const char* kBadBank = "Use a bank name of 1\u2013" "64 characters without path separators.";
// Must agree with kMaxPresetCommentLength: 2048 characters pass and 2049 fail.
inline constexpr const char* kDescriptionTooLong = "Keep the description under 2049 characters.";
// Must agree with kMaxPresetAuthorLength, which is 128.
inline constexpr const char* kAuthorTooLong = "Keep the author name under 129 characters.";
// savePreset appends the folder path, a line break and the system's message.
inline constexpr const char* kCannotCreateFolder = "Cannot create preset folder: ";
// Followed by the file path, the system's message and then kCheckAccount, each on its own line.
inline constexpr const char* kCannotWrite = "Cannot write preset: ";
inline constexpr const char* kCheckAccount =
    "Check that your account can write to this folder and the disk has free space.";

inline constexpr const char* kSelectAgain = "The selected preset is no longer available. Select it again.";
// One sentence for all fields, matching areValidEditedDetails, which does not tell which field
// failed. The limits in it repeat the constants of the save rules.
inline constexpr const char* kBadDetails = "Use names of 1\u2013" "64 characters without path separators, an author "
                                           "under 129 characters and a description under 2049.";
inline constexpr const char* kNameTaken = "A user preset with this name already exists in this category.";
inline constexpr const char* kUnreadable = "The preset could not be read.";
inline constexpr const char* kWouldReplace = "The edit could not be saved without replacing another preset.";
inline constexpr const char* kOriginalStillVisible = "The edit was saved, but the original is still visible: ";

// A String made directly from a char pointer expects plain ASCII, so the bytes of the en dash need
// fromUTF8.
inline juce::String text (const char* sentence)
{
    return juce::String::fromUTF8 (sentence);
}

// The blanks at the ends are part of the pattern isAlreadyInCategory looks for. A change of
// wording here carries over to both functions.
inline constexpr const char* kAlreadyInOpening = "A preset called ";
inline constexpr const char* kAlreadyInMiddle = " is already in ";
inline constexpr const char* kAlreadyInEnd = ".";

// "A preset called " + name + " is already in " + category + ".".
inline juce::String alreadyInCategory (const juce::String& name, const juce::String& category)
{
    // The name and category go in as they are, without quotes, so either may itself contain words
    // of the pattern.
    return kAlreadyInOpening + name + kAlreadyInMiddle + category + kAlreadyInEnd;
}

// Whether the message has the form alreadyInCategory gives, so a caller can offer to overwrite.
inline bool isAlreadyInCategory (const juce::String& message)
{
    // Both ends must match before the middle is cut out below.
    if (! message.startsWith (kAlreadyInOpening) || ! message.endsWith (kAlreadyInEnd))
        return false;
    // For "A preset called Glass is already in PAD." this leaves "Glass is already in PAD".
    const auto inner = message.substring (juce::String (kAlreadyInOpening).length(),
                                          message.length() - juce::String (kAlreadyInEnd).length());
    // Searching only the inner part keeps the opening and the final full stop out of the match. A
    // message such as "A preset called Glass." is turned down here.
    return inner.contains (kAlreadyInMiddle);
}
} // namespace tarvelo::state::presetSaveTexts
