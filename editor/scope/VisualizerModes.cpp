/*
 * Holds one table of name, persistence and colour for the visualiser modes and answers lookups by
 * index or by name. Lookups by index go through rowOf, which replaces a bad index, so callers get
 * a valid row for any int.
 */
#include "editor/scope/VisualizerModes.h"

#include <array>

namespace tarvelo::ui044
{
namespace
{
struct ModeRow
{
    const char* name;
    bool persistent;
    juce::uint32 colour;
};

constexpr juce::uint32 kPlainColour = 0xff83d9ff;
constexpr juce::uint32 kTraceColour = 0xff61f396;

// A row's position is its mode index, so kTargetingMode, kLissajousMode and kRibbonMode must move
// with their rows. Fewer rows than kVisualizerModeCount would still compile and leave null names
// at the end.
constexpr std::array<ModeRow, kVisualizerModeCount> kModes { {
    { "jump", false, kPlainColour },
    { "warp", false, kPlainColour },
    { "imperial", false, 0xffe52825 },
    { "targeting", false, 0xffe6c643 },
    { "matrix", true, 0xff35ee70 },
    { "oscilloscope", true, kTraceColour },
    { "starfield", false, kPlainColour },
    { "lissajous", true, kTraceColour },
    { "waveform", true, kTraceColour },
    { "spectrum", false, kPlainColour },
    { "spectrogram", false, kPlainColour },
    { "radar", false, kPlainColour },
    { "orbit", false, kPlainColour },
    { "tunnel", false, kPlainColour },
    { "particles", false, kPlainColour },
    { "ribbon", true, kPlainColour },
    { "loudness", false, kPlainColour },
} };

const ModeRow& rowOf (int index)
{
    // An index of -1 or 17 gives the targeting row.
    return kModes[std::size_t (index >= 0 && index < kVisualizerModeCount ? index : kTargetingMode)];
}
} // namespace

const char* visualizerModeName (int index)
{
    return rowOf (index).name;
}

int visualizerModeIndex (const juce::String& name)
{
    // The comparison is case-sensitive: "ribbon" gives 15, but "Ribbon" falls through to
    // targeting, 3.
    for (int i = 0; i < kVisualizerModeCount; ++i)
        if (name == kModes[std::size_t (i)].name)
            return i;
    return kTargetingMode;
}

bool isPersistentVisualizerMode (int index)
{
    return rowOf (index).persistent;
}

juce::Colour visualizerModeColour (int index)
{
    return juce::Colour (rowOf (index).colour);
}
} // namespace tarvelo::ui044
