/*
 * Holds fixed wording as inline constants, mostly plain C strings, with juce::String objects where
 * non-ASCII characters or joined text are needed. Several constants are fragments that calling
 * code joins with names and numbers, so their leading and trailing spaces and line breaks are part
 * of the layout. Others are compared with incoming text rather than only shown, and changing their
 * spelling changes behaviour.
 */
#pragma once

#include <juce_core/juce_core.h>

// The content import card's words: its ids, labels and the messages it and the editor's import and
// export commands show.
namespace tarvelo::ui::importtext
{
inline constexpr const char* kPanelId = "content.import.review";
inline constexpr const char* kDetailsId = "content.import.details";
inline constexpr const char* kKindIdPrefix = "content.import.type.";
inline constexpr const char* kImportId = "content.import.confirm";
inline constexpr const char* kCancelId = "content.import.cancel";
inline constexpr const char* kOneShotId = "content.import.audio.oneshot";
inline constexpr const char* kWavetableId = "content.import.audio.wavetable";

inline constexpr const char* kTitle = "IMPORT CONTENT";
// Indexed by a kind's bit position, so the order must follow the bit values: index 2 names the
// kind whose mask value is 4.
inline constexpr const char* kKindNames[] { "Presets", "Skins", "One-shots", "Wavetables" };
inline constexpr const char* kImport = "Import";
inline constexpr const char* kRetry = "Retry";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kClose = "Close";
inline constexpr const char* kOneShot = "One-shot";
inline constexpr const char* kWavetable = "Wavetable";

inline constexpr const char* kInspectingPrefix = "Inspecting ";
// CharPointer_UTF8 tells juce::String how to read the bytes; its plain const char* constructor
// expects ASCII.
inline const juce::String kEllipsis { juce::CharPointer_UTF8 ("\xe2\x80\xa6") };
inline constexpr const char* kInspectingTail = "\n\nChecking contents, bank organization, sound dependencies and file integrity.";
// kEllipsis must stay defined above this line, since the order of definition guarantees that it is
// built before it is appended here.
inline const juce::String kInstalling = "Installing selected content" + kEllipsis;
inline constexpr const char* kInstallingTail = "\n\nYou can cancel before the complete transaction is published.";
inline constexpr const char* kProgressTail =
    "\n\nYou can cancel at any point; nothing is installed until the whole package has been verified.";
// Differs from kAudioKindQuestionStart only by the space after the colon, so text that begins with
// the longer form also begins with this one.
inline constexpr const char* kAudioKindMarker = "AUDIO_KIND_REQUIRED:";
// The library's failure without a reason of its own, shown as the generic reason.
inline constexpr const char* kTextlessError = "Error";
inline constexpr const char* kAudioKindQuestionStart = "AUDIO_KIND_REQUIRED: ";

// How the one-shot list's check reads.
inline constexpr const char* kOneShotStage = "Checking oneShots";
// Replaces the stage text above, which contentProgressText() compares exactly; any difference in
// spelling there lets the raw stage through.
inline constexpr const char* kOneShotStageShown = "Checking one-shots";

// The review summary.
inline const juce::String kPackageLabel { juce::CharPointer_UTF8 (" \xc2\xb7 Package ") };
inline constexpr const char* kBanksRetained = "Banks retained: ";
// With assets Kick and Pad the line reads "* Kept for selected presets: Kick, Pad." before the
// rest of kKeptTail. The asterisk refers to kRequiredMark on the toggle labels.
inline constexpr const char* kKeptForPresets = "* Kept for selected presets: ";
inline constexpr const char* kKeptTail = ". Unchecking a type excludes only its optional assets.\n\n";
inline constexpr const char* kResolveFirst = "Resolve before importing:\n";
inline constexpr const char* kChooseThenImport = "Choose the content you want, then Import. All selected items are installed together.";
inline constexpr const char* kRequiredMark = " *";

// The failure text.
inline constexpr const char* kGenericReason = "The package could not be read or verified.";
inline constexpr const char* kCouldNot = "Could not ";
// Ends in an open label, so the folder has to be appended directly after it.
inline constexpr const char* kFailureAdvice =
    "\n\nDownload the complete package to this computer before importing. Check that your content folder is "
    "writable and has enough free space.\n\nIf this continues, send support this message, your QUORVANE version, "
    "OS and the package filename.\nContent folder: ";
// Both verbs are bare infinitives so that they read on from kCouldNot.
inline constexpr const char* kInspectVerb = "inspect";
inline constexpr const char* kInstallVerb = "install";

// The editor's import and export.
inline constexpr const char* kImportBusy = "Finish or close the current import before dropping another package.";
inline constexpr const char* kImported = "Content imported. Your current sound is unchanged.";
inline constexpr const char* kImportChooserTitle = "Import QUORVANE content";
// Semicolon-separated wildcards, the form juce::FileChooser takes. The export pattern's extension
// is among them, so an exported bank can be chosen for import.
inline constexpr const char* kImportPatterns =
    "*.quorvanelibrary;*.quorvaneskin;*.quorvanebank;*.quorvanepreset;*.zip;*.wav;*.aif;*.aiff";
inline constexpr const char* kExportChooserTitle = "Export user presets";
inline constexpr const char* kExportDefaultName = "QUORVANE User Presets.quorvanebank";
inline constexpr const char* kExportPattern = "*.quorvanebank";
inline constexpr const char* kExportTitle = "Export presets";
inline constexpr const char* kExported = "User presets exported.";
} // namespace tarvelo::ui::importtext
