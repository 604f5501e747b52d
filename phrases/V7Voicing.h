#pragma once

#include "phrases/Scene.h"

#include <array>
#include <cstdint>

// The chord part of versions 9 and 10: every chord of the harmonic timeline voiced by a
// voice-leading search over the rotations of its pitch classes in -12..18. The first chord
// leans towards a drawn candidate number, later ones towards the voices of the chord before.
// Pure functions of their input: [any] thread.
namespace tarvelo::onenote
{
constexpr std::int32_t kV7VoicingLow = -12;
constexpr std::int32_t kV7VoicingHigh = 18;
constexpr float kChordVelocity = 0.57f;

struct ChordVoicing
{
    int count = 0;
    std::array<std::int32_t, 12> pitches {}; // ascending
};

struct VoicingCandidates
{
    static constexpr int kMaxCandidates = 12 * 2 * 3; // rotations x octaves x variants

    int generated = 0; // before the range filter
    int kept = 0;      // inside -12..18, in generation order
    std::array<ChordVoicing, kMaxCandidates> voicings {};
};

// The candidate voicings of a pitch-class set (bits 0..11), in generation order.
[[nodiscard]] VoicingCandidates voicingCandidates (std::int32_t pitchClasses) noexcept;

// The kept candidate of least cost, the first of equal costs. previous is null for the
// phrase's first chord, which prefers candidate number `preferred` mod kept.
[[nodiscard]] int cheapestVoicing (const VoicingCandidates& candidates, const ChordVoicing* previous,
                                   std::int32_t preferred) noexcept;

// Part 0: range -12..18 and a note per voice of every chord, velocity 0.57, sorted. Draws the
// preferred candidate from the stream. Throws std::runtime_error "V7 no voicing" for a chord
// without pitch classes or without a candidate in range.
void voiceV7Chords (Scene& scene, std::uint64_t& state);
} // namespace tarvelo::onenote
