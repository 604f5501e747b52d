#include "editor/routing/PianoKeyLayout.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <optional>

namespace tarvelo::ui
{
namespace
{
constexpr int kKeysPerOctave = 12;
constexpr int kWhiteKeysPerOctave = 7;
// Per pitch class: black or not, and the white keys below it within its octave.
constexpr std::array<bool, kKeysPerOctave> kBlack { false, true, false, true, false, false, true, false, true, false, true, false };
constexpr std::array<int, kKeysPerOctave> kWhiteBelow { 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6 };
constexpr float kBlackOffset = 0.31f; // a black key starts this many white keys left of its column
constexpr float kBlackWidth = 0.62f;  // in white keys
constexpr float kBlackHeight = 0.62f; // of the strip's height
constexpr float kRightmostInset = 0.01f;
constexpr int kMiddleCOctave = 4;

int pitchClass (int note) noexcept { return note % kKeysPerOctave; }

// The first black or white key whose span holds x and, unless y is absent, whose height holds y;
// -1 when none does.
int firstKeyAt (float x, std::optional<float> y, float width, float height, bool black) noexcept
{
    for (int note = 0; note < kNumPianoKeys; ++note)
    {
        if (isBlackPianoKey (note) != black)
            continue;
        const auto key = pianoKeyBounds (note, width, height);
        const auto holdsY = ! y.has_value() || (*y >= 0.0f && *y < key.getHeight());
        if (x >= key.getX() && x < key.getRight() && holdsY)
            return note;
    }
    return -1;
}
} // namespace

bool isBlackPianoKey (int note) noexcept { return kBlack[(size_t) pitchClass (note)]; }

int whiteKeysBelow (int note) noexcept
{
    return note / kKeysPerOctave * kWhiteKeysPerOctave + kWhiteBelow[(size_t) pitchClass (note)];
}

juce::Rectangle<float> pianoKeyBounds (int note, float width, float height) noexcept
{
    const auto white = width / (float) kNumWhitePianoKeys;
    const auto column = (float) whiteKeysBelow (note);
    if (isBlackPianoKey (note))
        return { (column - kBlackOffset) * white, 0.0f, kBlackWidth * white, kBlackHeight * height };
    return { column * white, 0.0f, white, height };
}

int pianoKeyAt (juce::Point<float> point, float width, float height) noexcept
{
    const auto x = std::clamp (point.x, 0.0f, std::max (width - kRightmostInset, 0.0f));
    for (const auto black : { true, false })
        if (const auto key = firstKeyAt (x, point.y, width, height, black); key >= 0)
            return key;
    if (const auto key = firstKeyAt (x, std::nullopt, width, height, false); key >= 0)
        return key;
    return x <= 0.0f ? 0 : kNumPianoKeys - 1;
}

juce::String pianoKeyName (int note)
{
    return juce::MidiMessage::getMidiNoteName (std::clamp (note, 0, kNumPianoKeys - 1), true, true, kMiddleCOctave);
}
} // namespace tarvelo::ui
