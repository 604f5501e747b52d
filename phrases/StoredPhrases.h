#pragma once

#include <array>
#include <cstdint>

// The stored phrases of the catalogue: the first table for indices 2080..2347 (one layer each,
// on the sounds of a generated phrase of their mood), the second for 3436..3475 (mood 6 chord
// rows 0..19 and lead rows 20..39). Written by tools/generate_stored_phrases.py.
namespace tarvelo::onenote
{
struct StoredPhraseHeader
{
    std::uint64_t seed;
    std::int32_t mood;        // 0..6
    std::int32_t major;       // non-zero: written in a major key
    std::int32_t layer;       // 0 Chords, 2 Lead
    std::int32_t lengthTicks; // loop length, 3840 per bar
    std::int32_t firstNote;
    std::int32_t noteCount;   // at most 128
    std::int32_t firstController;
    std::int32_t controllerCount;
};

struct StoredNote
{
    std::int32_t start;  // ticks
    std::int32_t length; // ticks
    std::int32_t pitch;  // semitones from the tonic
    std::int32_t velocity; // 1..127
};

// Controller 64 is the sustain pedal (0..127), 128 the pitch wheel (0..16383, centre 8192).
struct StoredController
{
    std::int32_t tick;
    std::int32_t controller;
    std::int32_t value;
};

struct StoredPhraseTable
{
    const StoredPhraseHeader* headers;
    const StoredNote* notes;
    const StoredController* controllers;
};

extern const StoredPhraseTable kFirstStoredTable;  // 268 headers, 8,163 notes, 17 controllers
extern const StoredPhraseTable kSecondStoredTable; // 40 headers, 807 notes, 394 controllers

// Per index 3436..3475: whether rendering may convert the phrase between major and minor.
inline constexpr std::array<std::uint8_t, 40> kModeConversionAllowed {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};
} // namespace tarvelo::onenote
