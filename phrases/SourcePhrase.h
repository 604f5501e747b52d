#pragma once

#include "phrases/HarmonyContext.h"

#include <array>
#include <cstddef>
#include <cstdint>

// A recorded source phrase: a short performance over its own harmonic timeline, read by the
// eight-bar generators. Rows are constant data; a row points at its used note and context slots
// only, and the slot capacities of its table bound the counts. Pitches are semitones from the
// key root (from the sounding root plus an octave on a root-anchored row), times are ticks.
namespace tarvelo::onenote
{
struct SourceNote
{
    std::int32_t start;
    std::int32_t length;   // at least 1
    std::int32_t pitch;    // -36..43
    std::int32_t velocity; // 1..127
};

// The table a row belongs to, which sets its note capacity and names the failure messages.
enum class SourceVersion
{
    v11,
    v12,
    v13,
    v15
};

constexpr int kSourceContextSlots = 32;

// The note slots of a row: 128, or 192 in version 15.
constexpr int sourceNoteSlots (SourceVersion version) noexcept { return version == SourceVersion::v15 ? 192 : 128; }

// Fields a table does not carry hold their blank value: category -1 and the rest 0 in version
// 11, pairGroup 0 outside version 13, the two unread integers and originPhrase 0 outside 15.
struct SourcePhrase
{
    std::int32_t id;
    std::int32_t category;     // mood 0..5
    std::int32_t bars;         // 4 or 8
    std::int32_t noteCount;
    std::int32_t contextCount;
    bool isHarmony;            // a chord source; else a pattern source
    bool curated;
    bool rootAnchored;
    std::int32_t pairGroup;    // 0, or 1..3 in category 5
    std::int32_t unreadA;      // -1 or a small number; generation does not read it
    std::int32_t unreadB;      // 0..4; generation does not read it
    std::int32_t originPhrase; // 0, or the catalogue phrase 1118..2192 the row was taken from
    const SourceNote* notes;
    const HarmonyContext* contexts;

    [[nodiscard]] std::int32_t loopTicks() const noexcept { return bars * kTicksPerBar; }
};

// The rows of one table, as the choice and fitting functions read them.
struct SourceTable
{
    const SourcePhrase* rows = nullptr;
    std::size_t size = 0;

    SourceTable() = default;
    SourceTable (const SourcePhrase* first, std::size_t count) noexcept : rows (first), size (count) {}
    template <std::size_t N>
    SourceTable (const std::array<SourcePhrase, N>& table) noexcept : rows (table.data()), size (N) {}
};
} // namespace tarvelo::onenote
