/*
 * Finds the octave shift that puts a whole row inside a register, with its mean pitch near a
 * target. Shifts that fit are collected, ordered by distance, and the caller's choice picks
 * between the best two.
 */
#include "phrases/SourceRegisterFit.h"

#include "phrases/SourceTexts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace tarvelo::onenote
{
namespace
{
const char* fitFailure (SourceVersion version) noexcept
{
    switch (version)
    {
        case SourceVersion::v11: return texts::kV11RegisterFit;
        case SourceVersion::v15: return texts::kV15RegisterFit;
        case SourceVersion::v12:
        case SourceVersion::v13: break;
    }
    return texts::kSourceRegisterFit;
}

struct PitchSpan
{
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    double mean = 0.0;
};

// A row without notes gives 0 for all three values, so it is fitted as if it held a single note at
// pitch 0.
PitchSpan pitchSpan (const SourcePhrase& row) noexcept
{
    PitchSpan span;
    if (row.noteCount <= 0)
        return span;
    span.lowest = span.highest = row.notes[0].pitch;
    double sum = 0.0;
    for (int i = 0; i < row.noteCount; ++i)
    {
        span.lowest = std::min (span.lowest, row.notes[i].pitch);
        span.highest = std::max (span.highest, row.notes[i].pitch);
        sum += row.notes[i].pitch;
    }
    span.mean = sum / row.noteCount;
    return span;
}
} // namespace

std::int32_t fitSourceRegister (SourceVersion version, const SourcePhrase& row, std::int32_t low, std::int32_t high,
                                std::int32_t target, std::int32_t choice)
{
    const auto span = pitchSpan (row);
    std::array<std::int32_t, 11> shifts {};
    int count = 0;
    // Eleven steps from -60 to 60 semitones, matching the size of the array. For pitches 0 to 12
    // in the register -36..48, the shifts -36 to 36 fit.
    for (std::int32_t k = -5; k <= 5; ++k)
        if (span.lowest + 12 * k >= low && span.highest + 12 * k <= high)
            shifts[static_cast<std::size_t> (count++)] = 12 * k;
    if (count == 0)
        throw std::runtime_error (fitFailure (version));

    const auto distance = [&] (std::int32_t shift) { return std::abs (shift + span.mean - target); };
    // Stable, so of two equally distant shifts the lower stays first: with mean 0 and target 6,
    // shift 0 comes before 12.
    std::stable_sort (shifts.begin(), shifts.begin() + count,
                      [&] (std::int32_t a, std::int32_t b) { return distance (a) < distance (b); });
    // The unsigned cast keeps a negative choice in range, -1 giving position 1. With a single
    // fitting shift the position is always 0.
    const int position = static_cast<int> (static_cast<std::uint32_t> (choice) % static_cast<std::uint32_t> (std::min (count, 2)));
    return shifts[static_cast<std::size_t> (position)];
}
} // namespace tarvelo::onenote
