#pragma once

#include "engine/notes/NoteEventList.h"
#include "engine/notes/PolyNoteInput.h"

#include <array>
#include <cstdint>
#include <limits>

// Poly glide between chords: the notes of a new chord take their glide sources from the notes
// of the previous chord, spread evenly from its lowest to its highest note. Notes arriving
// within the chord window of a chord's first note belong to that chord. Audio thread only.
namespace tarvelo::dsp
{
class VoiceBank;

struct GlideNote
{
    std::array<double, 3> frequenciesHz {};
    std::int32_t noteId = 0;
    std::uint8_t voice = 0xFF;
    std::uint8_t channel = 0;
    std::uint8_t note = 0;
    std::uint8_t valid = 0;
};

class ChordGlide
{
public:
    static constexpr int kMaxNotes = 8;
    static constexpr std::uint64_t kNoTime = std::numeric_limits<std::uint64_t>::max();

    // The per-voice facts a new chord needs of the voices it glides from.
    struct VoiceView
    {
        const std::array<bool, kMaxNotes>* active = nullptr;
        const std::array<std::int32_t, kMaxNotes>* noteIds = nullptr;
        const VoiceBank* voices = nullptr;
    };

    void reset() noexcept;
    void beginBlock() noexcept { lastGroupTime = kNoTime; }

    // Glide sources for the note group starting at event k (type 0 or 1, a new time).
    void assignChordGlide (const NoteEventList<PolyEvent>& events, int k, std::uint64_t windowSamples, const VoiceView& view) noexcept;
    void recordChordNote (int voice, int note, int channel, std::int32_t noteId, std::uint64_t time) noexcept;

    [[nodiscard]] const GlideNote& assignment (int voice) const noexcept { return assignments[static_cast<std::size_t> (voice & 7)]; }
    [[nodiscard]] int sourceCount() const noexcept { return source.count; }

private:
    struct Chord
    {
        std::array<GlideNote, kMaxNotes> notes {};
        int count = 0;
    };

    void startNewChord (std::uint64_t time, const VoiceView& view) noexcept;
    static void sortChord (Chord& chord) noexcept;

    Chord source, currentChord, lastChord;
    std::array<std::uint8_t, kMaxNotes> used {};
    std::array<GlideNote, kMaxNotes> assignments {};
    std::uint64_t chordTime = 0;
    std::uint64_t lastGroupTime = kNoTime;
    bool hasChord = false;
};
} // namespace tarvelo::dsp
