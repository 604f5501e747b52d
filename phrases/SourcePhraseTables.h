/*
 * Declares one source row table per version and defines the index lists that split the version 11
 * table into chord and pattern sources.
 */
#pragma once

#include "phrases/SourcePhrase.h"

#include <array>
#include <cstdint>

// The built-in source phrase tables (written by tools/generate_source_phrases.py) and the two
// row lists version 11 chooses from.
namespace tarvelo::onenote
{
// The two lists below name each of these 58 rows exactly once, 27 and 31. Version 11 rows carry
// category -1, so they are chosen through the lists and not by mood; a change to the row order
// must be matched there.
extern const std::array<SourcePhrase, 58> kSourcePhrasesV11;
extern const std::array<SourcePhrase, 131> kSourcePhrasesV12;
extern const std::array<SourcePhrase, 264> kSourcePhrasesV13;
extern const std::array<SourcePhrase, 271> kSourcePhrasesV15;

// Rows 0..19, then 51..57.
inline constexpr std::array<std::int32_t, 27> kV11ChordSources { 0,  1,  2,  3,  4,  5,  6,  7,  8,
                                                                 9,  10, 11, 12, 13, 14, 15, 16, 17,
                                                                 18, 19, 51, 52, 53, 54, 55, 56, 57 };
// Rows 20..50.
inline constexpr std::array<std::int32_t, 31> kV11PatternSources { 20, 21, 22, 23, 24, 25, 26, 27,
                                                                   28, 29, 30, 31, 32, 33, 34, 35,
                                                                   36, 37, 38, 39, 40, 41, 42, 43,
                                                                   44, 45, 46, 47, 48, 49, 50 };
} // namespace tarvelo::onenote
