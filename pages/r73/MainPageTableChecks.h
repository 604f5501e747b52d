#pragma once

#include "pages/r73/MainPageTables.h"
#include "parameters/ParameterIndices.h"

#include <string_view>

// The rules the main page's design tables keep, as checks over any table of the row types, so a
// changed copy can be checked as well as the tables themselves (MainPageTables.cpp asserts them at
// compile time). Each check returns the index of the first row that breaks its rule, or kNoRow.
// [any]
namespace tarvelo::ui::r73::geometry
{
inline constexpr int kNoRow = -1;

// The number of alternatives each group shows at one position.
constexpr std::int64_t alternativesOf (ControlGroup group) noexcept
{
    switch (group)
    {
        case ControlGroup::none: return 1;
        case ControlGroup::oscillatorSource: return 2;
        case ControlGroup::envelopeView: return 6;
        case ControlGroup::lfoBank: return 3;
        case ControlGroup::glideTarget: return 4;
    }
    return 0;
}

constexpr bool isSharp (std::uint32_t note) noexcept
{
    const auto pitch = note % 12;
    return pitch == 1 || pitch == 3 || pitch == 6 || pitch == 8 || pitch == 10;
}

inline constexpr std::uint32_t kLowestKeyNote = 36;
inline constexpr std::uint32_t kHighestKeyNote = 84;
inline constexpr std::int32_t kKeyTop = 621;
inline constexpr std::int32_t kWhiteKeyHeight = 200;
inline constexpr std::int32_t kBlackKeyHeight = 120;
inline constexpr std::int32_t kKeyboardLeft = 230;
inline constexpr std::int32_t kKeyboardRight = 1432;

// A rotary's caption lies this far below the knob's bottom edge.
inline constexpr std::int32_t kCaptionGapMin = 2;
inline constexpr std::int32_t kCaptionGapMax = 8;

// The three oscillator columns, 130 apart: control rows 1-6 and 49-54 hold the first column, each
// next column the six rows after.
inline constexpr std::size_t kOscillators = 3;
inline constexpr std::int32_t kOscillatorColumnStride = 130;
inline constexpr std::size_t kOscillatorColumnRows = 6;
inline constexpr std::array<std::size_t, 2> kFirstOscillatorColumnRows { 0, 48 };
inline constexpr std::array<std::string_view, kOscillators> kOscillatorGlideButtonRefs { "BU-029", "BU-030", "BU-031" };
inline constexpr std::array<std::string_view, kOscillators> kOscillatorPreviewRefs { "DSP-037", "DSP-038", "DSP-039" };

// Control rows 23-26: the envelope's attack, decay, sustain and release.
inline constexpr std::size_t kFirstEnvelopeKnobRow = 22;
inline constexpr std::size_t kEnvelopeKnobs = 4;
inline constexpr std::int32_t kEnvelopeKnobSpacing = 56;

inline constexpr std::uint32_t kCaptionTextColour = 0xff171c20;

namespace detail
{
template <typename Row, std::size_t N>
constexpr int indexOfRef (const std::array<Row, N>& rows, std::string_view sourceRef) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
        if (sourceRef == rows[i].sourceRef)
            return (int) i;
    return kNoRow;
}

template <std::size_t N>
constexpr int indexOfNote (const std::array<KeySpec, N>& keys, std::uint32_t note) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
        if (keys[i].note == note)
            return (int) i;
    return kNoRow;
}

constexpr bool isMacroCaptionRef (std::string_view sourceRef) noexcept
{
    for (const auto ref : kMacroCaptionRefs)
        if (sourceRef == ref)
            return true;
    return false;
}

// Twice the horizontal centre, exact for odd widths.
constexpr std::int32_t doubledCentreX (const Bounds& b) noexcept { return 2 * b.x + b.width; }

// Rows copy .. copy + count - 1 repeat rows first .. first + count - 1 moved by dx, with the same y
// and size; the first copy that does not, or kNoRow.
template <std::size_t N>
constexpr int firstUnshiftedCopy (const std::array<ControlSpec, N>& rows, std::size_t first, std::size_t copy,
                                  std::size_t count, std::int32_t dx) noexcept
{
    for (std::size_t k = 0; k < count; ++k)
    {
        const auto& original = rows[first + k].bounds;
        if (! (rows[copy + k].bounds == Bounds { original.x + dx, original.y, original.width, original.height }))
            return (int) (copy + k);
    }
    return kNoRow;
}
} // namespace detail

// Each row lists as many parameters as its group has alternatives, each a parameter index, with
// kNoParameter after them; only oscillator source rows name an oscillator (0..2); value boxes
// carry their caption.
template <std::size_t N>
constexpr int firstMalformedControl (const std::array<ControlSpec, N>& rows) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
    {
        const auto& row = rows[i];
        if (row.parameterCount != alternativesOf (row.group))
            return (int) i;
        for (std::size_t p = 0; p < kMaxAlternatives; ++p)
            if ((std::int64_t) p < row.parameterCount ? row.parameters[p] >= kNoParameter
                                                      : row.parameters[p] != kNoParameter)
                return (int) i;
        if (row.oscillator > (row.group == ControlGroup::oscillatorSource ? 2u : 0u))
            return (int) i;
        if (row.kind == ControlKind::valueBox && *row.label == '\0')
            return (int) i;
    }
    return kNoRow;
}

// The index of the first source id that an earlier one already has.
template <typename Row, std::size_t N>
constexpr int firstDuplicateSourceId (const std::array<Row, N>& rows) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (std::string_view (rows[i].sourceId) == rows[j].sourceId)
                return (int) i;
    return kNoRow;
}

// Text rows are centred captions in the caption colour on no fill; panel rows carry no text; only
// the macro caption rows have a source id.
template <std::size_t N>
constexpr int firstMalformedPanel (const std::array<PanelSpec, N>& panels) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
    {
        const auto& row = panels[i];
        const bool isMacroCaption = detail::isMacroCaptionRef (row.sourceRef);
        const bool wellFormed = row.kind == PanelKind::text
                                    ? *row.text != '\0' && row.fontHeight > 0.0f && row.centred == 1
                                          && row.fill == 0 && row.strokeOrText == kCaptionTextColour
                                          && row.cornerRadius == 0.0f && row.strokeWidth == 0.0f
                                    : *row.text == '\0' && row.fontHeight == 0.0f && row.strokeWidth >= 0.0f;
        if (! wellFormed || isMacroCaption == (*row.sourceId == '\0'))
            return (int) i;
    }
    return kNoRow;
}

// Every rotary has exactly one text panel centred on it horizontally whose top lies 2 to 8 units
// below the knob.
template <std::size_t N, std::size_t M>
constexpr int firstUncaptionedKnob (const std::array<ControlSpec, N>& rows,
                                    const std::array<PanelSpec, M>& panels) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
    {
        const auto& knob = rows[i].bounds;
        if (rows[i].kind != ControlKind::rotary)
            continue;
        int captions = 0;
        for (const auto& panel : panels)
        {
            const auto gap = panel.bounds.y - knob.bottom();
            if (panel.kind == PanelKind::text && detail::doubledCentreX (panel.bounds) == detail::doubledCentreX (knob)
                && gap >= kCaptionGapMin && gap <= kCaptionGapMax)
                ++captions;
        }
        if (captions != 1)
            return (int) i;
    }
    return kNoRow;
}

// Notes 36..84 once each, the white keys first, black exactly for the sharps.
template <std::size_t N>
constexpr int firstKeyOutOfOrder (const std::array<KeySpec, N>& keys) noexcept
{
    if (N != kHighestKeyNote - kLowestKeyNote + 1)
        return 0;
    for (std::size_t i = 0; i < N; ++i)
    {
        const auto& key = keys[i];
        if (key.note < kLowestKeyNote || key.note > kHighestKeyNote || key.black != isSharp (key.note)
            || detail::indexOfNote (keys, key.note) != (int) i || (i > 0 && keys[i - 1].black && ! key.black))
            return (int) i;
    }
    return kNoRow;
}

// All keys at the keyboard's top, white keys 200 and black keys 120 high.
template <std::size_t N>
constexpr int firstKeyOfWrongHeight (const std::array<KeySpec, N>& keys) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
        if (keys[i].bounds.y != kKeyTop || keys[i].bounds.height != (keys[i].black ? kBlackKeyHeight : kWhiteKeyHeight))
            return (int) i;
    return kNoRow;
}

// By note, each white key starts where the one before ends, from x 230 to 1432. Needs the keys in
// order (firstKeyOutOfOrder).
template <std::size_t N>
constexpr int firstGapBetweenWhiteKeys (const std::array<KeySpec, N>& keys) noexcept
{
    auto edge = kKeyboardLeft;
    int last = kNoRow;
    for (auto note = kLowestKeyNote; note <= kHighestKeyNote; ++note)
    {
        const auto at = detail::indexOfNote (keys, note);
        if (at == kNoRow || keys[(std::size_t) at].black)
            continue;
        if (keys[(std::size_t) at].bounds.x != edge)
            return at;
        edge = keys[(std::size_t) at].bounds.right();
        last = at;
    }
    return edge == kKeyboardRight ? kNoRow : last;
}

// Each black key straddles the right edge of the white key a semitone below. Needs the keys in
// order (firstKeyOutOfOrder).
template <std::size_t N>
constexpr int firstBlackKeyOffItsEdge (const std::array<KeySpec, N>& keys) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
    {
        if (! keys[i].black)
            continue;
        const auto below = detail::indexOfNote (keys, keys[i].note - 1);
        if (below == kNoRow)
            return (int) i;
        const auto edge = keys[(std::size_t) below].bounds.right();
        if (! (keys[i].bounds.x < edge && edge < keys[i].bounds.right()))
            return (int) i;
    }
    return kNoRow;
}

// The oscillator columns: rows 7-12 and 13-18 repeat rows 1-6 one and two columns to the right,
// and rows 55-60 and 61-66 repeat rows 49-54 the same way.
template <std::size_t N>
constexpr int firstUnrepeatedOscillatorColumn (const std::array<ControlSpec, N>& rows) noexcept
{
    for (const auto first : kFirstOscillatorColumnRows)
        for (std::size_t column = 1; column < kOscillators; ++column)
        {
            const auto fault = detail::firstUnshiftedCopy (rows, first, first + column * kOscillatorColumnRows,
                                                           kOscillatorColumnRows,
                                                           (std::int32_t) column * kOscillatorColumnStride);
            if (fault != kNoRow)
                return fault;
        }
    return kNoRow;
}

// The envelope's attack, decay, sustain and release knobs stand in one line, 56 apart.
template <std::size_t N>
constexpr int firstUnevenEnvelopeKnob (const std::array<ControlSpec, N>& rows) noexcept
{
    return detail::firstUnshiftedCopy (rows, kFirstEnvelopeKnobRow, kFirstEnvelopeKnobRow + 1, kEnvelopeKnobs - 1,
                                       kEnvelopeKnobSpacing);
}

// The oscillator columns' nodes: each glide menu button repeats the first one a column further,
// and each preview has the x and width of its oscillator's source selector. Returns the first
// oscillator whose button or preview is missing or misplaced.
template <std::size_t B, std::size_t S, std::size_t N>
constexpr int firstMisplacedOscillatorNode (const std::array<Node, B>& buttons, const std::array<Node, S>& specials,
                                            const std::array<ControlSpec, N>& controls) noexcept
{
    const auto first = detail::indexOfRef (buttons, kOscillatorGlideButtonRefs[0]);
    for (std::size_t k = 0; k < kOscillators; ++k)
    {
        const auto button = detail::indexOfRef (buttons, kOscillatorGlideButtonRefs[k]);
        const auto preview = detail::indexOfRef (specials, kOscillatorPreviewRefs[k]);
        if (first == kNoRow || button == kNoRow || preview == kNoRow)
            return (int) k;
        const auto& origin = buttons[(std::size_t) first].bounds;
        const auto shift = (std::int32_t) k * kOscillatorColumnStride;
        const auto& selector = controls[k * kOscillatorColumnRows].bounds;
        const auto& shown = specials[(std::size_t) preview].bounds;
        if (! (buttons[(std::size_t) button].bounds == Bounds { origin.x + shift, origin.y, origin.width, origin.height })
            || shown.x != selector.x || shown.width != selector.width)
            return (int) k;
    }
    return kNoRow;
}

// Macro m's caption row (TXT-126 + m) carries caption id m and lies where the page places the
// caption under the knob of macro m + 1. Returns the first macro whose row does not.
template <std::size_t N, std::size_t M, std::size_t C>
constexpr int firstMisplacedMacroCaption (const std::array<ControlSpec, N>& controls,
                                          const std::array<PanelSpec, M>& panels,
                                          const std::array<const char*, C>& captionIds) noexcept
{
    static_assert (C == kMacroCaptionRefs.size());
    for (std::size_t m = 0; m < C; ++m)
    {
        int knob = kNoRow;
        for (std::size_t i = 0; i < N && knob == kNoRow; ++i)
            if (controls[i].parameters[0] == state::kFirstMacroValueIndex + (int) m)
                knob = (int) i;
        const auto caption = detail::indexOfRef (panels, kMacroCaptionRefs[m]);
        if (knob == kNoRow || caption == kNoRow)
            return (int) m;
        const auto& row = panels[(std::size_t) caption];
        if (std::string_view (row.sourceId) != captionIds[m]
            || ! (row.bounds == macroCaptionBounds (controls[(std::size_t) knob].bounds)))
            return (int) m;
    }
    return kNoRow;
}
} // namespace tarvelo::ui::r73::geometry
