#pragma once

#include "parameters/ParameterTable.h"

#include <array>
#include <cstdint>

// The row formats of the r34 main page's design tables: where each control, navigation button,
// key, special surface, painted decoration and image sits on the 1536 x 773 page, with its design
// identity (source id and ref). Plain constant data. [any]
namespace tarvelo::ui::r35::geometry
{
// What a control node builds, with the values the table stores.
enum class ControlKind : std::int32_t
{
    rotary = 0,   // ParameterRotary
    choice = 1,   // ChoiceSelector
    segmented = 2 // SegmentedTab
};

// Which page state picks the control a node shows among its variants.
enum class VariantRule : std::int32_t
{
    fixed = 0,          // one control
    oscillatorMode = 1, // the analog waveform menu, then the wavetable menu
    envelopeView = 2,   // amp, filter env 1, filter env 2, env 1, filter env 3, env 2
    lfoBank = 3         // LFO 1, 2, 3
};

inline constexpr std::size_t kMaxVariants = 6;
// Fills the control indices past a node's count.
inline constexpr std::uint16_t kNoControl = static_cast<std::uint16_t> (state::kNumParameters);

// One parameter-bound position; a node with variants lists one control index per variant.
struct ControlNode
{
    const char* sourceId;
    const char* sourceRef;
    std::int32_t x, y, w, h;
    ControlKind kind;
    VariantRule rule;
    std::int32_t ruleArgument; // the oscillator 0..2 for oscillatorMode, else 0
    std::array<std::uint16_t, kMaxVariants> controls;
    std::int32_t count; // 1..6
};

// A navigation button or a special surface; a navigation node's role is its target.
struct Node
{
    const char* sourceId;
    const char* sourceRef;
    std::int32_t x, y, w, h;
    const char* text;
    const char* role; // may be empty
};

// One on-screen key.
struct KeyNode
{
    const char* sourceId;
    const char* sourceRef;
    std::int32_t x, y, w, h;
    std::int32_t note; // MIDI note
    std::uint8_t black;
};

enum class DecorationKind : std::int32_t
{
    panel = 0,
    text = 1,
    line = 2
};

// One painted panel, text or line, painted in table order. Colours are ARGB; a text or line row
// draws in its stroke colour.
struct Decoration
{
    const char* sourceId;
    const char* sourceRef;
    std::int32_t x, y, w, h;
    DecorationKind kind;
    const char* text;
    float textHeight;
    std::uint8_t centred; // 1 centred, 0 centred-left
    std::uint32_t fill;
    std::uint32_t stroke;
    float cornerRadius;
    float strokeWidth;
};

// One embedded image: the standard Base64 text of a PNG file in pieces.
struct ImageNode
{
    const char* sourceId;
    const char* sourceRef;
    std::int32_t x, y, w, h;
    const char* const* pieces;
    std::uint64_t pieceCount;
};
} // namespace tarvelo::ui::r35::geometry
