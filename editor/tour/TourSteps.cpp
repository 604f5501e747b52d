/*
 * Supplies the tour's fixed script and turns a step's compact placement into the rectangles of its
 * card. tourSteps hands out the constant table, and tourStepLayout combines one entry's placement
 * with the offsets common to all cards. Neither changes any state, so the order of calls doesn't
 * matter. The coordinates are design units within the 1600 x 900 space that TourScreenMapping
 * scales to a component. Some positions, such as the body's top and the x of Back and Next, are
 * absolute in the table, so moving a card means changing them too.
 */
#include "editor/tour/TourSteps.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
// Offsets inside the card shared by every step.
constexpr int kInset = 27;
// Measured from the card's top: the caption spans 27 to 44, which leaves 15 units before the title
// at 59.
constexpr int kCaptionY = 27;
constexpr int kCaptionHeight = 17;
constexpr int kTitleY = 59;
// The cards in the table are all 478 wide, and 478 - 2 x 27 = 424 leaves the same inset on the
// right. A card of another width would need another value here.
constexpr int kTextWidth = 424;
// Counted from the card's bottom up to the top of the buttons, not to their lower edge: with a
// height of 42, 64 - 42 = 22 units stay free below them.
constexpr int kButtonsFromBottom = 64;
constexpr int kButtonHeight = 42;
// Skip starts at the inset, so it ends 27 + 86 = 113 units from the card's left edge; a Back
// button has to start to the right of that.
constexpr int kSkipWidth = 86;
// In the second step Back runs from 380 to 380 + 69 = 449, 10 units before Next at 459. A wider
// Back needs smaller backX values in the table.
constexpr int kBackWidth = 69;

// The last two numbers are a width and a height, not a right and a bottom edge.
juce::Rectangle<int> toRectangle (const TourRect& r)
{
    return { r.x, r.y, r.w, r.h };
}

// Entries are positional: picture resource, caption, title, text and button label, then the card,
// caption width, title height, body y and height, Back x, Next x and width, the highlights, their
// count and the click highlight counted from 1. The next width follows the label, 67 for "Next"
// and 236 for "Choose Signature Presets". The "n / 17" in the captions is plain text, shared by
// steps of one chapter, so a new chapter means editing them all. Texts with characters outside
// ASCII carry u8 to be stored as UTF-8.
const std::array<TourStep, kTourStepCount> kSteps { {
    { { "main_jpg", "Welcome", "Welcome to QUORVANE",
        "Start with the sound of an analog synth. Play a whole melody with one note, or find your sound in 500+ factory presets. This tour shows you how to play, shape and save a sound.",
        "Start tour" },
      { { 546, 296, 478, 312 }, 68, 36, 400, 110, 0, 890, 107, {}, 0, 0 } },
    { { "main_jpg", "Presets   1 / 17", "Find your first sound",
        "Above the keyboard on the left, click the preset name to open the browser.",
        "Open browser" },
      { { 150, 257, 478, 257 }, 57, 36, 361, 55, 380, 459, 142, { { { 145, 545, 375, 34 } } }, 1, 1 } },
    { { "browser_jpg", "Presets   1 / 17", "Start with Signature Presets",
        u8"In the Sound Banks column on the left, click Signature Presets to see Brisa’s selection. You can also choose another bank or search by name.",
        "Choose Signature Presets" },
      { { 1017, 362, 478, 312 }, 57, 36, 466, 110, 1152, 1232, 236, { { { 86, 436, 208, 45 } } }, 1, 1 } },
    { { "sound_jpg", "Presets   1 / 17", "Choose a preset",
        u8"Click any preset you want to try. Its name and description appear on the right. Close the browser with × and play a few notes.",
        "Next" },
      { { 608, 515, 478, 284 }, 57, 36, 619, 83, 912, 992, 67, { { { 342, 276, 790, 44 } } }, 1, 0 } },
    { { "play_jpg", "One Note Engine   2 / 17", "Play a whole melody with just one note",
        "Turn on One Note Engine above the right end of the keyboard. Hold a single key to play a phrase, then move to another key to transpose it.",
        "Show One Note Engine" },
      { { 872, 184, 478, 320 }, 125, 71, 324, 83, 1032, 1112, 211, { { { 1306, 551, 45, 25 } } }, 1, 1 } },
    { { "onenote_jpg", "One Note Engine   2 / 17", "Choose the feel of the phrase",
        "Pick a mood and play the phrase again. Open Edit to mute the chords, bass or lead. Export MIDI saves the phrase so you can change the notes in your DAW.",
        "Next" },
      { { 920, 258, 478, 312 }, 125, 36, 362, 110, 1224, 1304, 67, { { { 1021, 577, 210, 24 }, { 1239, 577, 63, 24 }, { 1304, 577, 94, 24 } } }, 3, 0 } },
    { { "ballast_jpg", "Macros   3 / 17", "Make a preset your own",
        "Turn the four macros above the keys to customize your sound. A single knob can change several settings at once.",
        "Next" },
      { { 775, 173, 478, 284 }, 55, 36, 277, 83, 1079, 1159, 67, { { { 608, 533, 78, 81 }, { 707, 533, 78, 81 }, { 806, 533, 78, 81 }, { 905, 533, 78, 81 } } }, 4, 0 } },
    { { "main_jpg", "Oscillators   4 / 17", "Build a sound in three layers",
        "Each OSC column is one layer. Choose Analog for an oscillator waveform, Wavetable to scan through a table, or One-Shot to play a sample. Tune each layer with Oct and Semi, then blend it with Level.",
        "Next" },
      { { 605, 230, 478, 339 }, 81, 36, 334, 138, 909, 989, 67, { { { 101, 152, 136, 338 }, { 239, 152, 133, 338 }, { 376, 152, 133, 338 } } }, 3, 0 } },
    { { "sample_origin_jpg", "One-Shot   5 / 17", "Drop in your own sample",
        "Set an oscillator to One-Shot and drop an audio file onto its waveform. Click Edit just below the waveform to set where the sample starts and ends.",
        "Open sample editor" },
      { { 470, 189, 478, 312 }, 72, 36, 293, 110, 656, 735, 186, { { { 114, 182, 124, 27 }, { 108, 299, 125, 33 }, { 106, 336, 125, 28 } } }, 3, 3 } },
    { { "sample_panel_jpg", "One-Shot   5 / 17", "Choose the part that plays",
        u8"Drag Start past any silence and bring End in to shorten the sample. Set Root to the sample’s original note so it plays at the right pitch across the keys.",
        "Next" },
      { { 712, 536, 478, 312 }, 72, 36, 640, 110, 1016, 1096, 67, { { { 385, 303, 831, 173 }, { 385, 490, 223, 41 } } }, 2, 0 } },
    { { "glide_jpg", "Glide   6 / 17", "Two ways to glide",
        "Glide slides the pitch between notes. Choose Linked to give all layers the same glide time. Choose Per Osc, select 1, 2 or 3, and set how long that layer takes to reach the next note.",
        "Next" },
      { { 685, 224, 478, 312 }, 39, 36, 328, 110, 989, 1069, 67, { { { 526, 212, 76, 52 }, { 532, 263, 57, 65 } } }, 2, 0 } },
    { { "main_jpg", "Filters   7 / 17", "Shape the tone",
        "Hold a note and turn Cutoff on Filter 1. Try another analog-modeled filter mode to hear its character. Add Resonance for a sharper edge, then raise Env Amt to hear the filter envelope open or close the sound.",
        "Next" },
      { { 861, 219, 478, 339 }, 48, 36, 323, 138, 1165, 1245, 67, { { { 618, 93, 111, 30 }, { 646, 123, 56, 60 }, { 646, 181, 56, 57 }, { 642, 290, 62, 60 } } }, 4, 0 } },
    { { "main_jpg", "Envelopes   8 / 17", "Shape how each note moves",
        "Use Amp for volume. Raise Attack for a slow entrance or Release for a longer fade. Filter shapes how the cutoff moves through a note. Use Mod to move another control, such as pitch.",
        "Next" },
      { { 302, 201, 478, 312 }, 76, 36, 305, 110, 606, 686, 67, { { { 989, 220, 233, 32 }, { 987, 253, 237, 122 }, { 989, 392, 235, 83 } } }, 3, 0 } },
    { { "main_jpg", "LFOs   9 / 17", "Give a sound a pulse",
        "Choose an LFO and a destination. Try Filter 1 Cutoff, bring up Depth and turn Rate while you hold a note. Open Edit to draw your own shape.",
        "Next" },
      { { 625, 211, 478, 284 }, 38, 36, 315, 83, 929, 1009, 67, { { { 1254, 373, 43, 72 }, { 1299, 390, 144, 33 }, { 1450, 374, 50, 72 }, { 1417, 190, 64, 31 } } }, 4, 0 } },
    { { "play_jpg", "Arpeggiator   10 / 17", "Turn a chord into an arpeggio",
        "Switch on the arpeggiator and hold a chord. Try Up, set the rate and change the octave range. Turn on Latch to keep the pattern going when you lift your fingers.",
        "Next" },
      { { 806, 227, 478, 312 }, 90, 36, 331, 110, 1110, 1190, 67, { { { 975, 72, 185, 102 } } }, 1, 0 } },
    { { "play_jpg", "Mod Matrix   11 / 17", "Add movement with the Mod Matrix",
        "Click Mod Matrix at the top of the instrument to connect a modulation source to a control.",
        "Open Mod Matrix" },
      { { 678, 145, 478, 292 }, 84, 71, 285, 55, 883, 962, 167, { { { 800, 10, 202, 43 } } }, 1, 1 } },
    { { "matrix_jpg", "Mod Matrix   11 / 17", "Make your own modulation routing",
        "Drag LFO 1 from the left into the Source field of an empty row. Click Destination in that row and choose Filter 1 Cutoff. Drag Amount to set how far the cutoff moves.",
        "Next" },
      { { 513, 203, 478, 347 }, 84, 71, 343, 110, 817, 897, 67, { { { 26, 124, 90, 35 }, { 279, 609, 204, 39 }, { 490, 609, 340, 39 }, { 920, 609, 466, 39 } } }, 4, 0 } },
    { { "play_jpg", "Effects   12 / 17", "Add effects to your sound",
        "Click FX at the top to open the pedalboard.",
        "Open pedalboard" },
      { { 493, 151, 478, 229 }, 54, 36, 255, 28, 697, 776, 168, { { { 599, 10, 198, 43 } } }, 1, 1 } },
    { { "fx_jpg", "Effects   12 / 17", "Five distinct effects pedals",
        "Add grit with saturation, wear with lo-fi or movement with modulation. Use delay for repeats and reverb for space. Drag a pedal by its title to change the order.",
        "Next" },
      { { 861, 557, 478, 312 }, 54, 36, 661, 110, 1165, 1245, 67, { { { 153, 142, 130, 33 }, { 426, 142, 133, 33 }, { 703, 142, 134, 33 }, { 981, 142, 133, 33 }, { 1256, 142, 134, 33 } } }, 5, 0 } },
    { { "fx_jpg", "Routing   13 / 17", "Choose which layers reach each pedal",
        "From the pedalboard, click Routing at the top. You can give each oscillator its own path through the effects.",
        "Open Routing" },
      { { 814, 145, 478, 320 }, 58, 71, 285, 83, 1047, 1126, 139, { { { 1009, 10, 202, 43 } } }, 1, 1 } },
    { { "routing_jpg", "Routing   13 / 17", "Send each layer to its own effects",
        "Look down the Delay column. Leave it on for OSC 1 and turn it off for OSC 2 to hear just the first layer echo. The FX page sets the pedal order.",
        "Next" },
      { { 840, 469, 478, 347 }, 58, 71, 609, 110, 1144, 1224, 67, { { { 15, 100, 1537, 301 }, { 1007, 216, 254, 51 }, { 1007, 276, 254, 51 } } }, 3, 0 } },
    { { "routing_jpg", "Key ranges   14 / 17", "Split or layer the keyboard",
        "Drag across the keys in an OSC row to set its playing range. Put one layer on the low keys and another on the high keys, or overlap their ranges. All Notes restores the full keyboard.",
        "Next" },
      { { 802, 107, 478, 312 }, 83, 36, 211, 110, 1106, 1186, 67, { { { 181, 559, 1067, 67 }, { 181, 642, 1067, 66 }, { 1107, 454, 188, 48 } } }, 3, 0 } },
    { { "main_jpg", "Master   15 / 17", "Set your level and CPU mode",
        "On Synth, play the loudest part and watch the meters as you turn Output. If a busy session needs more headroom, try Light CPU Mode. Release your notes and let the tails fade so the change can take effect.",
        "Next" },
      { { 829, 249, 478, 339 }, 52, 36, 353, 138, 1133, 1213, 67, { { { 1220, 15, 157, 31 }, { 1185, 74, 308, 100 }, { 1237, 96, 63, 68 } } }, 3, 0 } },
    { { "play_jpg", "Save   16 / 17", "Save the sound you made",
        "On Synth, click Save directly beneath the preset name, above the left end of the keyboard.",
        "Open Save dialog" },
      { { 132, 270, 478, 257 }, 36, 36, 374, 55, 336, 415, 168, { { { 225, 578, 106, 25 } } }, 1, 1 } },
    { { "save_jpg", "Save   16 / 17", "Name your preset",
        "Give the sound a name and choose its category and bank. Click Save in the lower right of the dialog to keep it in your library.",
        "Next" },
      { { 19, 323, 478, 284 }, 36, 36, 427, 83, 323, 403, 67, { { { 552, 295, 495, 42 }, { 552, 444, 495, 42 }, { 933, 667, 114, 44 } } }, 3, 0 } },
    { { "play_jpg", "Settings   17 / 17", "Come back whenever you like",
        "Click the three lines in the top-right corner to open Settings. This is also where you can import content, choose a skin and set the interface size.",
        "Open Settings" },
      { { 985, 136, 478, 312 }, 63, 36, 240, 110, 1213, 1293, 144, { { { 1551, 13, 33, 38 } } }, 1, 1 } },
    { { "settings_final_jpg", "Settings   17 / 17", "Replay the welcome tour",
        "Choose Replay welcome tour in Settings whenever you want another look. For now, click Finish and play.",
        "Finish" },
      { { 665, 306, 478, 284 }, 63, 36, 410, 83, 960, 1039, 77, { { { 1326, 516, 249, 31 } } }, 1, 0 } },
} };
} // namespace

// The reference stays valid for the life of the program. The array's size is fixed by
// kTourStepCount: an entry too many does not compile, but one too few compiles and leaves a blank
// step at the end, so the count must change together with the table.
const std::array<TourStep, kTourStepCount>& tourSteps()
{
    return kSteps;
}

// For the first step, with its card at (546, 296, 478, 312), x is 573 and buttonsY is 608 - 64 =
// 544. That gives the caption (573, 323, 68, 17), the title (573, 355, 424, 36), the body (573,
// 400, 424, 110), Skip (573, 544, 86, 42) and Next (890, 544, 107, 42), with no Back and no
// highlights.
TourStepLayout tourStepLayout (const TourStepPlacement& p)
{
    TourStepLayout layout;
    layout.card = toRectangle (p.card);
    const auto x = p.card.x + kInset;
    // Taken from the bottom edge, so the button row follows when a longer text makes the card
    // taller.
    const auto buttonsY = layout.card.getBottom() - kButtonsFromBottom;
    layout.caption = { x, p.card.y + kCaptionY, p.captionWidth, kCaptionHeight };
    layout.title = { x, p.card.y + kTitleY, kTextWidth, p.titleHeight };
    // bodyY is not relative to the card. It has to clear the title, which is 36 or 71 high in the
    // table: in the first step the title ends at 355 + 36 = 391 and the body starts at 400.
    layout.body = { x, p.bodyY, kTextWidth, p.bodyHeight };
    layout.skip = { x, buttonsY, kSkipWidth, kButtonHeight };
    // A backX of 0 means the step has no Back button, as in the first one, and layout.back keeps
    // its default. A button at x 0 therefore can't be expressed.
    if (p.backX != 0)
        layout.back = { p.backX, buttonsY, kBackWidth, kButtonHeight };
    // Next is placed by its left edge, so a wider button must also start further left to keep the
    // right inset: 890 + 107 = 997, which is 1024 - 27.
    layout.next = { p.nextX, buttonsY, p.nextWidth, kButtonHeight };
    // The count, not the array, decides how many highlights are used: entries beyond it are
    // ignored, and 0 gives none. It is kept by hand in the table, and the min stops a count that
    // is too large from reading past the array.
    for (int i = 0; i < std::min (p.highlightCount, kTourMaxHighlights); ++i)
        layout.highlights.add (toRectangle (p.highlights[size_t (i)]));
    // Turns the table's number, counted from 1, into an index into layout.highlights, with -1 for
    // no click target. The sample editor step has 3, so its third rectangle, (106, 336, 125, 28),
    // gets index 2. The number should not exceed highlightCount, because nothing here checks it.
    layout.clickHighlight = p.clickHighlight - 1;
    return layout;
}
} // namespace tarvelo::ui
