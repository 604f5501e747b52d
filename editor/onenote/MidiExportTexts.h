/*
 * Holds nothing but string constants, some of which also steer file naming and drawing, so a
 * change of wording can reach beyond the screen.
 */
#pragma once

// The MIDI export card's words: its painted texts, its selection items and file names, and the
// messages it shows.
namespace tarvelo::onenote::exportcard
{
inline constexpr const char* kComponentId = "quorvane.one-note-export";
inline constexpr const char* kTemporaryFolder = "QUORVANE-MIDI";
// Put before a layer's name and ".mid", as in "QUORVANE-All-Layers.mid".
inline constexpr const char* kFilePrefix = "QUORVANE-";
inline constexpr const char* kAllLayersName = "All-Layers";
// Also the stem of the numbered names, such as "QUORVANE MIDI Layers (2)".
inline constexpr const char* kLayersFolder = "QUORVANE MIDI Layers";

inline constexpr const char* kAllLayersItem = "All layers - one MIDI track";
inline constexpr const char* kEachLayerItem = "Each layer - separate MIDI files";
inline constexpr const char* kSingleLayerSuffix = " only";

inline constexpr const char* kTitle = "EXPORT ONE NOTE MIDI";
inline constexpr const char* kSubtitle = "Choose the layers and drag the MIDI into your DAW.";
inline constexpr const char* kPreparingPreview = "Preparing MIDI...";
// Painted only when there is neither a message nor a note.
inline constexpr const char* kNoNotesPreview = "No audible notes in this selection";
// strokeIcon compares a tile's text with this constant to pick the drag icon.
inline constexpr const char* kDragTileText = "DRAG MIDI";
inline constexpr const char* kDragTileTitle = "Drag MIDI";
// kDragRefused and the card's own button label repeat this wording, so they need to change
// together.
inline constexpr const char* kSaveButtonText = "SAVE MIDI";

inline constexpr const char* kPreparing = "Preparing your current phrase...";
// The one message for a run that fails without an exception, whether in the folder, the writer or
// the read-back.
inline constexpr const char* kFolderNotWritable = "Could not prepare MIDI. Check that the temporary folder is writable.";
inline constexpr const char* kNothingToExport = "This selection is muted or contains no notes.";
// Used when the build throws.
inline constexpr const char* kPreparationFailed = "Could not prepare MIDI. Choose the export option again.";
inline constexpr const char* kFileMissing = "MIDI file missing. Choose the export option again.";
inline constexpr const char* kDragRefused = "Drag could not start here. Use SAVE MIDI instead.";
// Shown when adding ".mid" to the chosen name leads to an existing path.
inline constexpr const char* kExtensionExists = "That .mid file exists. Select its full filename in Save to confirm replacement.";
inline constexpr const char* kSaved = "MIDI saved.";
inline constexpr const char* kSaveFailed = "Could not save the MIDI. Check the destination folder.";

inline constexpr const char* kSaveOneTitle = "Save One Note MIDI";
inline constexpr const char* kSaveSeveralTitle = "Save MIDI layers to a folder";
} // namespace tarvelo::onenote::exportcard
