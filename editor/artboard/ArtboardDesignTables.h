/*
 * Places the wireframe's controls, keys, frames and captions in one shared coordinate space, with
 * y growing downwards. The tables depend on each other only through their numbers, so moving a
 * control usually means moving its caption and frame too. For example, the cutoff knob at x 952,
 * width 48, and its caption at x 935, width 82, are both centred on x 976. Oscillator columns
 * repeat every 240 units and filter columns every 128, apart from the oscillator glide knobs,
 * which sit together in the voice column.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The artboard's design tables: the wireframe layout controls, the on-screen keyboard and the
// wireframe's frames and captions, all in artboard units. Constant data. [any]
namespace tarvelo::ui
{
// An aggregate of plain integers, which lets the tables below be constexpr; toRectangle converts
// an entry when JUCE needs one.
struct DesignRect
{
    // The last two are sizes, not a far corner: { 952, 84, 48, 48 } ends at x 1000, y 132.
    int x, y, width, height;
};

[[nodiscard]] inline juce::Rectangle<int> toRectangle (const DesignRect& r) { return { r.x, r.y, r.width, r.height }; }

// The control class a layout row builds, by its number in the table.
enum class LayoutKind : std::int32_t
{
    // The explicit values keep every kind's number unchanged if another kind is inserted between
    // them.
    rotary = 0,
    choice = 1,
    segmented = 2,
    toggle = 3,
    value = 4,
    route = 5,
};

// One control: the parameter it edits, where it sits and which class is built for it.
struct LayoutControlRow
{
    // Views a string literal, which lives as long as the program. A row built from a temporary
    // string would leave this view dangling.
    std::string_view parameter;
    DesignRect area;
    LayoutKind kind;
    std::string_view label;
};

// Must equal the number of rows. An extra row fails to compile, but a missing one compiles and
// leaves a last row with no parameter, a zero-sized area and kind rotary. Row order matters as
// well: the oscillator blocks start at rows 17, 28 and 39, 11 rows apart, and their mode and
// wavetable rows at 50, 53 and 56, 3 apart.
inline constexpr std::size_t kNumLayoutControls = 64;

// Rows 18 and 51 (and their twins of oscillators 2 and 3) share one rectangle: the type selector
// and the wavetable selector sit on top of each other and visibility decides which shows.
inline constexpr std::array<LayoutControlRow, kNumLayoutControls> kLayoutControls { {
    { "filter.frequency", { 952, 84, 48, 48 }, LayoutKind::rotary, "" },
    { "filter.resonance", { 958, 180, 36, 36 }, LayoutKind::rotary, "" },
    { "filter.drive", { 958, 270, 36, 36 }, LayoutKind::rotary, "" },
    { "master.output", { 1880, 90, 40, 40 }, LayoutKind::rotary, "" },
    { "engine.drift", { 828, 308, 40, 40 }, LayoutKind::rotary, "" },
    { "filter.env.amount", { 958, 360, 36, 36 }, LayoutKind::rotary, "" },
    { "voice.mode", { 796, 66, 104, 28 }, LayoutKind::segmented, "" },
    { "filter.mode", { 922, 25, 108, 26 }, LayoutKind::choice, "" },
    { "engine.drift.rate", { 828, 388, 40, 40 }, LayoutKind::rotary, "" },
    { "voice.glide", { 828, 228, 40, 40 }, LayoutKind::rotary, "" },
    { "filter2.frequency", { 1080, 84, 48, 48 }, LayoutKind::rotary, "" },
    { "filter2.resonance", { 1086, 180, 36, 36 }, LayoutKind::rotary, "" },
    { "filter2.drive", { 1086, 270, 36, 36 }, LayoutKind::rotary, "" },
    { "filter2.env.amount", { 1086, 360, 36, 36 }, LayoutKind::rotary, "" },
    { "filter2.mode", { 1050, 25, 108, 26 }, LayoutKind::choice, "" },
    { "voice.glide.mode", { 796, 133, 104, 28 }, LayoutKind::choice, "" },
    { "voice.poly.glide", { 796, 178, 104, 28 }, LayoutKind::toggle, "" },
    { "osc1.filter", { 264, 24, 24, 24 }, LayoutKind::route, "" },
    { "osc1.type", { 80, 94, 208, 28 }, LayoutKind::choice, "" },
    { "osc1.octave", { 80, 138, 64, 28 }, LayoutKind::value, "OCT" },
    { "osc1.semitone", { 152, 138, 64, 28 }, LayoutKind::value, "SEM" },
    { "osc1.fine", { 224, 138, 64, 28 }, LayoutKind::value, "FINE" },
    { "osc1.voices", { 132, 234, 104, 28 }, LayoutKind::value, "VOICES" },
    { "osc1.glide", { 796, 234, 28, 28 }, LayoutKind::rotary, "" },
    { "osc1.unison", { 118, 296, 40, 40 }, LayoutKind::rotary, "" },
    { "osc1.spread", { 212, 298, 36, 36 }, LayoutKind::rotary, "" },
    { "osc1.pan", { 120, 396, 36, 36 }, LayoutKind::rotary, "" },
    { "osc1.level", { 210, 394, 40, 40 }, LayoutKind::rotary, "" },
    { "osc2.filter", { 504, 24, 24, 24 }, LayoutKind::route, "" },
    { "osc2.type", { 320, 94, 208, 28 }, LayoutKind::choice, "" },
    { "osc2.octave", { 320, 138, 64, 28 }, LayoutKind::value, "OCT" },
    { "osc2.semitone", { 392, 138, 64, 28 }, LayoutKind::value, "SEM" },
    { "osc2.fine", { 464, 138, 64, 28 }, LayoutKind::value, "FINE" },
    { "osc2.voices", { 372, 234, 104, 28 }, LayoutKind::value, "VOICES" },
    { "osc2.glide", { 834, 234, 28, 28 }, LayoutKind::rotary, "" },
    { "osc2.unison", { 358, 296, 40, 40 }, LayoutKind::rotary, "" },
    { "osc2.spread", { 452, 298, 36, 36 }, LayoutKind::rotary, "" },
    { "osc2.pan", { 360, 396, 36, 36 }, LayoutKind::rotary, "" },
    { "osc2.level", { 450, 394, 40, 40 }, LayoutKind::rotary, "" },
    { "osc3.filter", { 744, 24, 24, 24 }, LayoutKind::route, "" },
    { "osc3.type", { 560, 94, 208, 28 }, LayoutKind::choice, "" },
    { "osc3.octave", { 560, 138, 64, 28 }, LayoutKind::value, "OCT" },
    { "osc3.semitone", { 632, 138, 64, 28 }, LayoutKind::value, "SEM" },
    { "osc3.fine", { 704, 138, 64, 28 }, LayoutKind::value, "FINE" },
    { "osc3.voices", { 612, 234, 104, 28 }, LayoutKind::value, "VOICES" },
    { "osc3.glide", { 872, 234, 28, 28 }, LayoutKind::rotary, "" },
    { "osc3.unison", { 598, 296, 40, 40 }, LayoutKind::rotary, "" },
    { "osc3.spread", { 692, 298, 36, 36 }, LayoutKind::rotary, "" },
    { "osc3.pan", { 600, 396, 36, 36 }, LayoutKind::rotary, "" },
    { "osc3.level", { 690, 394, 40, 40 }, LayoutKind::rotary, "" },
    { "osc1.mode", { 80, 55, 208, 26 }, LayoutKind::segmented, "" },
    { "osc1.wavetable.table", { 80, 94, 208, 28 }, LayoutKind::choice, "" },
    { "osc1.wavetable.position", { 216, 184, 72, 28 }, LayoutKind::value, "POSITION" },
    { "osc2.mode", { 320, 55, 208, 26 }, LayoutKind::segmented, "" },
    { "osc2.wavetable.table", { 320, 94, 208, 28 }, LayoutKind::choice, "" },
    { "osc2.wavetable.position", { 456, 184, 72, 28 }, LayoutKind::value, "POSITION" },
    { "osc3.mode", { 560, 55, 208, 26 }, LayoutKind::segmented, "" },
    { "osc3.wavetable.table", { 560, 94, 208, 28 }, LayoutKind::choice, "" },
    { "osc3.wavetable.position", { 696, 184, 72, 28 }, LayoutKind::value, "POSITION" },
    { "filter3.mode", { 1178, 25, 108, 26 }, LayoutKind::choice, "" },
    { "filter3.frequency", { 1208, 84, 48, 48 }, LayoutKind::rotary, "" },
    { "filter3.resonance", { 1214, 180, 36, 36 }, LayoutKind::rotary, "" },
    { "filter3.drive", { 1214, 270, 36, 36 }, LayoutKind::rotary, "" },
    { "filter3.env.amount", { 1214, 360, 36, 36 }, LayoutKind::rotary, "" },
} };

// Shared top edge of white and black keys, 14 units below the strip frame that ends at y 892.
inline constexpr int kKeyTop = 906;
// White keys reach down to y 1190, inside the wireframe panel, which ends at 1198.
inline constexpr int kWhiteKeyHeight = 284;
// Black keys end at y 1085, so below that line only white keys are found.
inline constexpr int kBlackKeyHeight = 179;

// Holds only what differs from key to key; top and height come from the constants above, according
// to the table the key is in.
struct KeySpec
{
    // MIDI note number, where 60 is middle C. The two tables together cover 36 to 84 with no gap
    // or repeat: 29 white and 20 black keys make 49 notes.
    std::uint8_t note;
    int x, width;
};

// Each key starts where the one before it ends, such as 64 + 65 = 129, and the last ends at 1888 +
// 64 = 1952, the right edge of the section frames. Widths vary between 64 and 66, so a key's x
// can't be worked out by multiplying; changing one width means shifting every key after it.
inline constexpr std::array<KeySpec, 29> kWhiteKeys { {
    { 36, 64, 65 },    { 38, 129, 66 },   { 40, 195, 65 },   { 41, 260, 66 },   { 43, 326, 65 },   { 45, 391, 66 },
    { 47, 457, 65 },   { 48, 522, 65 },   { 50, 587, 66 },   { 52, 653, 65 },   { 53, 718, 66 },   { 55, 784, 65 },
    { 57, 849, 66 },   { 59, 915, 65 },   { 60, 980, 66 },   { 62, 1046, 65 },  { 64, 1111, 65 },  { 65, 1176, 66 },
    { 67, 1242, 65 },  { 69, 1307, 66 },  { 71, 1373, 64 },  { 72, 1437, 64 },  { 74, 1501, 65 },  { 76, 1566, 64 },
    { 77, 1630, 65 },  { 79, 1695, 64 },  { 81, 1759, 64 },  { 83, 1823, 65 },  { 84, 1888, 64 },
} };

// Each key straddles the border of two white keys: note 37 covers x 114 to 144 around the border
// at 129. Black and white areas therefore overlap, and the point 120, 1000 lies in both note 36
// and note 37, so black keys must be drawn after the white ones and tested before them.
inline constexpr std::array<KeySpec, 20> kBlackKeys { {
    { 37, 114, 30 },  { 39, 180, 30 },  { 42, 311, 30 },  { 44, 376, 30 },  { 46, 442, 30 },
    { 49, 572, 31 },  { 51, 638, 30 },  { 54, 769, 30 },  { 56, 834, 30 },  { 58, 900, 30 },
    { 61, 1031, 30 }, { 63, 1096, 30 }, { 66, 1227, 30 }, { 68, 1292, 30 }, { 70, 1358, 30 },
    { 73, 1486, 30 }, { 75, 1551, 30 }, { 78, 1680, 30 }, { 80, 1744, 30 }, { 82, 1808, 30 },
} };

// A fixed text with its own area, independent of the control it names.
struct CaptionSpec
{
    std::string_view text;
    DesignRect area;
    // Separate from area.height: the first cutoff caption has 7 here within an area 18 units high.
    float height;
};

// Texts repeat, CUTOFF once per filter for instance, so a caption can't be identified by its text
// alone. The L and R captions are centred on x 1882 and 1918, the centres of the two meter bars.
inline constexpr std::array<CaptionSpec, 38> kWireframeCaptions { {
    { "CUTOFF", { 935, 142, 82, 18 }, 7.0f },
    { "RESONANCE", { 935, 226, 82, 18 }, 7.0f },
    { "DRIVE", { 935, 316, 82, 18 }, 7.0f },
    { "FILTER 2", { 1052, 454, 104, 20 }, 10.0f },
    { "MASTER", { 1856, 26, 88, 20 }, 10.0f },
    { "OUTPUT", { 1856, 140, 88, 18 }, 7.0f },
    { "L", { 1866, 438, 32, 16 }, 7.0f },
    { "R", { 1902, 438, 32, 16 }, 7.0f },
    { "GLIDE MODE", { 796, 111, 104, 18 }, 8.0f },
    { "ENV AMT", { 935, 406, 82, 18 }, 7.0f },
    { "DRIFT", { 796, 358, 104, 18 }, 7.0f },
    { "RATE", { 796, 438, 104, 18 }, 7.0f },
    { "FILTER 1", { 920, 454, 112, 18 }, 9.0f },
    { "CUTOFF", { 1063, 142, 82, 18 }, 7.0f },
    { "RESONANCE", { 1063, 226, 82, 18 }, 7.0f },
    { "DRIVE", { 1063, 316, 82, 18 }, 7.0f },
    { "ENV AMT", { 1063, 406, 82, 18 }, 7.0f },
    { "OSC 1", { 112, 26, 144, 18 }, 10.0f },
    { "UNISON", { 96, 346, 84, 18 }, 8.0f },
    { "SPREAD", { 188, 344, 84, 18 }, 8.0f },
    { "PAN", { 96, 442, 84, 18 }, 8.0f },
    { "LEVEL", { 188, 444, 84, 18 }, 8.0f },
    { "OSC 2", { 352, 26, 144, 18 }, 10.0f },
    { "UNISON", { 336, 346, 84, 18 }, 8.0f },
    { "SPREAD", { 428, 344, 84, 18 }, 8.0f },
    { "PAN", { 336, 442, 84, 18 }, 8.0f },
    { "LEVEL", { 428, 444, 84, 18 }, 8.0f },
    { "OSC 3", { 592, 26, 144, 18 }, 10.0f },
    { "UNISON", { 576, 346, 84, 18 }, 8.0f },
    { "SPREAD", { 668, 344, 84, 18 }, 8.0f },
    { "PAN", { 576, 442, 84, 18 }, 8.0f },
    { "LEVEL", { 668, 444, 84, 18 }, 8.0f },
    { "VOICE", { 796, 26, 104, 18 }, 10.0f },
    { "CUTOFF", { 1191, 142, 82, 18 }, 7.0f },
    { "RESONANCE", { 1191, 226, 82, 18 }, 7.0f },
    { "DRIVE", { 1191, 316, 82, 18 }, 7.0f },
    { "ENV AMT", { 1191, 406, 82, 18 }, 7.0f },
    { "FILTER 3", { 1180, 454, 104, 20 }, 10.0f },
} };

// The first ten frames tile the top row without gaps from x 64 to 1952, so a change of width has
// to be made up by its neighbours. The last two are the strip above the keyboard and the output
// section.
inline constexpr std::array<DesignRect, 12> kSectionFrames { {
    { 64, 16, 240, 470 },   { 304, 16, 240, 470 },  { 544, 16, 240, 470 },  { 784, 16, 128, 470 },
    { 912, 16, 128, 470 },  { 1040, 16, 128, 470 }, { 1168, 16, 128, 470 }, { 1296, 16, 276, 470 },
    { 1572, 16, 276, 470 }, { 1848, 16, 104, 470 }, { 64, 826, 1888, 66 },  { 1604, 500, 348, 312 },
} };

inline constexpr DesignRect kWireframePanel { 56, 8, 1904, 1190 };
// They touch the panel on both sides, at x 56 and x 1960, and reach 4 units beyond it at the top
// and bottom.
inline constexpr std::array<DesignRect, 2> kCheeks { { { 8, 4, 48, 1198 }, { 1960, 4, 48, 1198 } } };
// Lies inside the last section frame, which spans x 1604 to 1952 and y 500 to 812, and leaves room
// above for the output caption.
inline constexpr DesignRect kOutputBox { 1617, 561, 320, 188 };
inline constexpr CaptionSpec kOutputCaption { "OUTPUT", { 1625, 512, 305, 20 }, 10.0f };
// The left and right output meters.
inline constexpr std::array<DesignRect, 2> kMeterBars { { { 1872, 206, 20, 220 }, { 1908, 206, 20, 220 } } };

// The glide caption: "GLIDE" for the shared glide, or one faint caption per oscillator glide knob.
inline constexpr CaptionSpec kGlideCaption { "GLIDE", { 796, 278, 104, 18 }, 7.0f };
// Has the x and width of the osc1.glide knob and starts 8 units below that knob's lower edge at y
// 262.
inline constexpr DesignRect kFirstOscillatorGlideCaption { 796, 270, 28, 18 };
// Must match the spacing of the three oscillator glide knobs in kLayoutControls: 796, 796 + 38 =
// 834 and 834 + 38 = 872. The third caption then ends at 900, the same right edge as the shared
// glide caption.
inline constexpr int kOscillatorGlideCaptionStep = 38;
} // namespace tarvelo::ui
