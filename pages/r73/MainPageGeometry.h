#pragma once

#include "parameters/ParameterTable.h"

#include <array>
#include <cstdint>

// The row formats of the main page's design tables: where each control, key, painted panel and
// special surface sits on the 1536 x 872 page, with the design identity (source id and ref) that
// skin packages know it by. Plain constant data. [any]
namespace tarvelo::ui::r73::geometry
{
// A rectangle in page units, origin at the page's top left.
struct Bounds
{
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;

    constexpr std::int32_t right() const noexcept { return x + width; }
    constexpr std::int32_t bottom() const noexcept { return y + height; }
};

constexpr bool operator== (const Bounds& a, const Bounds& b) noexcept
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// What a control row builds, with the values the tables store: the main page uses 0, 1, 4 and 5,
// the effects page 0 to 3.
enum class ControlKind : std::int32_t
{
    rotary = 0,
    selector = 1,
    segmentedTab = 2,
    activeSwitch = 3,
    valueBox = 4,
    routeButton = 5
};

// Which page state picks the parameter a position shows among its alternatives.
enum class ControlGroup : std::int32_t
{
    none = 0,             // one parameter
    oscillatorSource = 1, // the oscillator's type, then its wavetable
    envelopeView = 2,     // amp, filter env 1, filter env 2, env 1, filter env 3, env 2
    lfoBank = 3,          // LFO 1, 2, 3
    glideTarget = 4       // voice glide, then osc1, osc2, osc3 glide
};

inline constexpr std::size_t kMaxAlternatives = 6;
// Fills the parameter entries past a row's count.
inline constexpr std::uint16_t kNoParameter = static_cast<std::uint16_t> (state::kNumParameters);

// One parameter-bound position; a grouped position lists one parameter per alternative.
struct ControlSpec
{
    const char* sourceId;
    const char* sourceRef;
    Bounds bounds;
    ControlKind kind;
    ControlGroup group;
    std::uint32_t oscillator; // 0..2 for oscillator source rows, else 0
    std::array<std::uint16_t, kMaxAlternatives> parameters;
    std::int64_t parameterCount; // 1..6
    const char* label;           // a value box's caption, else empty
};

// One on-screen key.
struct KeySpec
{
    const char* sourceId;
    const char* sourceRef;
    Bounds bounds;
    std::uint32_t note; // MIDI note 36..84
    bool black;
};

enum class PanelKind : std::int32_t
{
    panel = 0,
    text = 1
};

// One painted panel or caption, painted in table order. Colours are ARGB.
struct PanelSpec
{
    const char* sourceId; // empty except on the four macro captions
    const char* sourceRef;
    Bounds bounds;
    PanelKind kind;
    const char* text;
    float fontHeight;
    std::int32_t centred; // 1 centred, 0 centred-left
    std::uint32_t fill;   // 0x00000000 is transparent
    std::uint32_t strokeOrText;
    float cornerRadius;
    float strokeWidth; // 0 for no outline
};

// One button or special surface.
struct Node
{
    const char* sourceId;
    const char* sourceRef;
    Bounds bounds;
    const char* text; // the initial button text, may be empty
    const char* role; // a button row's artwork code or a special row's role tag, may be empty
};

inline constexpr std::int32_t kMacroCaptionWidth = 74;
inline constexpr std::int32_t kMacroCaptionHeight = 15;

// Where a macro's caption sits under its knob: centred, 2 units below.
constexpr Bounds macroCaptionBounds (const Bounds& knob) noexcept
{
    return { knob.x + knob.width / 2 - kMacroCaptionWidth / 2, knob.bottom() + 2,
             kMacroCaptionWidth, kMacroCaptionHeight };
}
} // namespace tarvelo::ui::r73::geometry
