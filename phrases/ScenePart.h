#pragma once

#include "phrases/PartRole.h"
#include "phrases/SceneLimits.h"
#include "phrases/SoundRecipe.h"

#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

// One part of a scene (chords, bass or pattern): its register, output layers, sound recipe and
// up to 512 notes, sorted by the builder's last step. Pitches are semitones from the tonic.
namespace tarvelo::onenote
{
struct RegisterCell;

struct SceneNote
{
    std::int32_t id = 0;      // 1-based position after sorting
    std::int32_t start = 0;   // ticks
    std::int32_t length = 240; // ticks
    std::int32_t pitch = 0;
    float velocity = 0.7f;    // 0.001..1 in a valid scene
    std::uint8_t openGate = 0; // 0 false, anything else true

    [[nodiscard]] auto fields() const noexcept { return std::tie (id, start, length, pitch, velocity, openGate); }
};

struct ScenePart
{
    PartRole role {};
    std::int32_t rangeLow = 0;
    std::int32_t rangeHigh = 24;
    std::int32_t noteCount = 0;
    std::uint32_t layerMask = 1; // bit k = output layer k
    SoundRecipe sound;
    std::array<SceneNote, kMaxSceneNotes> notes {};

    [[nodiscard]] auto fields() const noexcept
    {
        return std::tie (role, rangeLow, rangeHigh, noteCount, layerMask, sound, notes);
    }

    // Appends a note unsorted: nothing when start is outside 0..30719, length below 1 or the part
    // full; the length is cut at tick 30720 and the velocity clamped to 0.05..1.
    void appendNote (std::int32_t start, std::int32_t length, std::int32_t pitch, float velocity, bool openGate) noexcept;
    // The strict form: throws std::runtime_error "V15 event capacity or finite gate" when the
    // part is full or the note does not lie inside 0..30720; the velocity is clamped to 0.001..1.
    void appendNoteStrict (std::int32_t start, std::int32_t length, std::int32_t pitch, float velocity);
    // The pitch of the part's register, free of the part's notes over [start, end), allowed and
    // clash-free in every overlapping cell, with the lowest sum of cell cost per tick and 5 per
    // semitone from the reference per tick (one semitone more below pitch 0); the lower pitch on
    // a tie. kNoCellPitch (-1000) when none is. Defined with the cells (RegisterCell.cpp).
    [[nodiscard]] std::int32_t choosePitchInCells (const std::vector<RegisterCell>& cells, std::int32_t start,
                                                   std::int32_t end, std::int32_t reference) const noexcept;
    // Sorts the used notes by start, then pitch, and numbers them 1..noteCount.
    void sortNotes() noexcept;
    // All note slots blank, no notes.
    void clearNotes() noexcept;
    // The notes in use: noteCount limited to 0..512.
    [[nodiscard]] int usedNoteCount() const noexcept;
};

inline bool operator== (const SceneNote& a, const SceneNote& b) noexcept { return a.fields() == b.fields(); }
inline bool operator!= (const SceneNote& a, const SceneNote& b) noexcept { return ! (a == b); }
inline bool operator== (const ScenePart& a, const ScenePart& b) noexcept { return a.fields() == b.fields(); }
inline bool operator!= (const ScenePart& a, const ScenePart& b) noexcept { return ! (a == b); }
} // namespace tarvelo::onenote
