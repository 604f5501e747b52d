/*
 * Supplies the fixed strings that the panel, its sample-name label and the selector button share,
 * as inline constants with one definition across all including files. Some strings are complete,
 * while prefixes are joined at run time to a note name, an oscillator number or a slider key. The
 * arrays are read by position, so their order is part of their meaning and must follow the loop
 * mode values and the slider indices.
 */
#pragma once

// What the one-shot panel and the one-shot selector say, and the component ids they carry.
namespace tarvelo::ui
{
// The ids of the close and audition buttons are declared in OneShotPanelLook.h instead, because
// that look chooses its icons by them.
inline constexpr const char* kOneShotPanelId = "oneshot.panel";
inline constexpr const char* kOneShotBrowseId = "oneshot.browse";
inline constexpr const char* kOneShotEditId = "oneshot.edit";
inline constexpr const char* kOneShotCategoryId = "oneshot.category";
inline constexpr const char* kOneShotPreviousId = "oneshot.previous";
inline constexpr const char* kOneShotNextId = "oneshot.next";
inline constexpr const char* kOneShotRootId = "oneshot.root";
inline constexpr const char* kOneShotDirectionId = "oneshot.direction";
inline constexpr const char* kOneShotLoopModeId = "oneshot.loop.mode";
inline constexpr const char* kOneShotSampleNameId = "oneshot.current-sample";
inline constexpr const char* kOneShotSamplesId = "oneshot.samples";
inline constexpr const char* kOneShotWaveformId = "oneshot.waveform.editor";
// Followed by the slider's key.
inline constexpr const char* kOneShotSliderIdPrefix = "oneshot.";

inline constexpr const char* kBrowseText = "SAMPLES";
inline constexpr const char* kEditText = "EDIT";
// Serves both as the first item of the category menu and as the category button's text once the
// filter is cleared.
inline constexpr const char* kAllCategoriesText = "ALL CATEGORIES";
inline constexpr const char* kPreviousText = "<";
inline constexpr const char* kNextText = ">";
inline constexpr const char* kAuditionText = "AUDITION";
inline constexpr const char* kImportText = "IMPORT";
inline constexpr const char* kClearText = "CLEAR";
inline constexpr const char* kCloseText = "Close";
inline constexpr const char* kRootPrefix = "ROOT ";
inline constexpr const char* kNormalText = "NORMAL";
inline constexpr const char* kReverseText = "REVERSE";
// Indexed by loop mode like the menu items below: entry 2 is the ping-pong loop in both arrays.
inline constexpr const char* kLoopModeTexts[] = { "LOOP OFF", "FORWARD LOOP", "PING-PONG LOOP" };
// loopModeMenu() reads kLoopModeCount entries, so a mode added or removed here needs that count
// changed too, or the menu reads past the end or misses an item.
inline constexpr const char* kLoopModeItems[] = { "OFF", "FORWARD", "PING-PONG" };

// The five playback sliders in member order: the id key and the name painted above the slider.
struct OneShotSliderText
{
    // Appended to kOneShotSliderIdPrefix: "loop.start" gives "oneshot.loop.start". A key "mode"
    // under "loop." would clash with kOneShotLoopModeId.
    const char* key;
    const char* name;
};

// captionOf() looks names up by slider index, so reordering the entries would put captions above
// the wrong sliders.
inline constexpr OneShotSliderText kOneShotSliderTexts[] = {
    { "start", "START" }, { "end", "END" }, { "loop.start", "LOOP START" }, { "loop.end", "LOOP END" },
    { "loop.fade", "LOOP FADE" },
};

inline constexpr const char* kAuditionTooltip = "Hold to audition at the root note; existing held notes are left alone";
inline constexpr const char* kAuditionTitle = "Audition one-shot";
// The number four is written out here and in kTooManyFilesMessage, while the check uses
// kMaxAudioFilesPerDrop. A new limit has to be entered in all three places.
inline constexpr const char* kImportTooltip
    = "Choose one sample, or up to four files for round-robin playback in selection order";
inline constexpr const char* kCloseTitle = "Close One-Shot editor";
inline constexpr const char* kSampleNameTitle = "Current One-Shot sample";
inline constexpr const char* kChooseSampleText = "Choose a sample";
inline constexpr const char* kChooseSampleTooltip = "Choose a factory sample or import your own";
inline constexpr const char* kLoadingText = "LOADING...";
inline constexpr const char* kRoundRobinTooltip = "Round-robin order (retrigger to advance):";
inline constexpr const char* kSamplesListName = "One-Shot samples";
// The two literals are joined as they stand; the space before the first closing quote separates
// "whole" from "sample".
inline constexpr const char* kWaveformTooltip
    = "Scroll to zoom; Shift-scroll to pan; Shift-drag for fine adjustment; double-click to show the whole "
      "sample. Settings apply to every round-robin sample.";
inline constexpr const char* kLoopFadeTooltip = "Loop overlap / turn smoothing, as a percentage of half the loop length";
inline constexpr const char* kTitlePrefix = "ONE-SHOT / OSC ";
// Between a row's name and its category, UTF-8.
inline constexpr const char* kRowTooltipSeparator = " \xe2\x80\x94 ";

inline constexpr const char* kChooserTitle = "Load One-Shot";
// The native choosers match patterns by letter case: both cases are listed.
inline constexpr const char* kChooserPatterns = "*.wav;*.aif;*.aiff;*.flac;*.WAV;*.AIF;*.AIFF;*.FLAC";
inline constexpr const char* kTooManyFilesTitle = "One-Shot samples";
inline constexpr const char* kTooManyFilesMessage = "Choose up to four samples for round-robin playback.";

inline constexpr const char* kLoadOneShotText = "LOAD ONE-SHOT";
// The trailing space matters, since the selector appends the note name directly.
inline constexpr const char* kEditRootPrefix = "EDIT ";
inline constexpr const char* kRootSelectorTooltip = "Edit root note, sample range, playback direction and looping";
inline constexpr const char* kFileSelectorTooltip = "Browse one-shots, or drop a WAV, AIFF or FLAC here";
} // namespace tarvelo::ui
