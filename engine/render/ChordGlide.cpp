/*
 * Finds the frequencies from which the notes of a new chord glide. assignChordGlide gathers the
 * notes starting at one time, opens a new chord when they fall outside the window, and maps them
 * in pitch order onto the sorted notes of the previous chord; assignment() then gives the result
 * per voice. recordChordNote fills the current chord, which becomes the source of the next one. A
 * group must be assigned before its notes are recorded, or a new chord would take its own notes as
 * source.
 */
#include "engine/render/ChordGlide.h"

#include "engine/render/VoiceBank.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tarvelo::dsp
{
namespace
{
double noteHz (int note) noexcept
{
    return 440.0 * std::pow (2.0, (std::clamp (note, 0, 127) - 69) / 12.0);
}

GlideNote glideNote (int voice, int note, int channel, std::int32_t noteId) noexcept
{
    const double hz = noteHz (note);
    return { { hz, hz, hz }, noteId, static_cast<std::uint8_t> (voice), static_cast<std::uint8_t> (channel),
             static_cast<std::uint8_t> (note), 1 };
}

bool before (const GlideNote& a, const GlideNote& b) noexcept
{
    // Pitch decides first; the other fields break ties, so the order doesn't depend on the order
    // of arrival.
    return std::tie (a.note, a.channel, a.noteId, a.voice) < std::tie (b.note, b.channel, b.noteId, b.voice);
}
} // namespace

void ChordGlide::reset() noexcept
{
    source = {};
    currentChord = {};
    lastChord = {};
    used.fill (0);
    assignments.fill (GlideNote {});
    chordTime = 0;
    hasChord = false;
    lastGroupTime = kNoTime;
}

void ChordGlide::sortChord (Chord& chord) noexcept
{
    std::sort (chord.notes.begin(), chord.notes.begin() + chord.count, before);
}

void ChordGlide::startNewChord (std::uint64_t time, const VoiceView& view) noexcept
{
    // A chord without recorded notes leaves lastChord standing, so the older source is used again.
    if (currentChord.count > 0)
        lastChord = currentChord;
    source = lastChord;
    for (int i = 0; i < source.count; ++i)
    {
        auto& s = source.notes[static_cast<std::size_t> (i)];
        const auto v = static_cast<std::size_t> (s.voice);
        // A voice still playing this very note gives its present frequencies, even in the middle
        // of a glide. Otherwise the note keeps its nominal pitch.
        if (v < kMaxNotes && view.voices != nullptr && (*view.active)[v] && (*view.noteIds)[v] == s.noteId)
            s.frequenciesHz = view.voices->oscillatorFrequencies (static_cast<int> (v));
    }
    sortChord (source);
    used.fill (0);
    currentChord = {};
    hasChord = true;
    chordTime = time;
}

void ChordGlide::assignChordGlide (const NoteEventList<PolyEvent>& events, int k, std::uint64_t window, const VoiceView& view) noexcept
{
    if (k < 0 || k >= events.size())
        return;
    const auto& first = events[k];
    const auto type = static_cast<int> (first.type);
    if (type > 1 || first.note > 127 || first.time == lastGroupTime)
        return;
    const std::uint64_t t = first.time;
    lastGroupTime = t;
    assignments.fill (GlideNote {});

    // The window runs from the chord's first note and later notes don't extend it: with chordTime
    // 1000 and window 480, time 1480 still joins and 1481 opens a new chord. Testing t >=
    // chordTime first keeps the unsigned difference from wrapping.
    const bool sameChord = hasChord && t >= chordTime && t - chordTime <= window;
    if (! sameChord)
        startNewChord (t, view);

    Chord group;
    for (int i = k; i < events.size() && events[i].time == t; ++i)
    {
        const auto& e = events[i];
        const auto et = static_cast<int> (e.type);
        // Types 7 and 8 close the group even at the same time, while other types above 1 are
        // skipped.
        if (et == 7 || et == 8)
            break;
        if (et > 1 || e.note > 127 || e.voice > 7)
            continue;
        const auto note = glideNote (e.voice, e.note, e.channel, e.slotNoteId);
        auto* end = group.notes.begin() + group.count;
        auto* same = std::find_if (group.notes.begin(), end, [&e] (const GlideNote& g) { return g.voice == e.voice; });
        if (same != end)
            *same = note;
        else if (group.count < kMaxNotes)
            group.notes[static_cast<std::size_t> (group.count++)] = note;
    }
    // The assignments were cleared above, so without a source they stay at valid 0.
    if (group.count == 0 || source.count == 0)
        return;
    sortChord (group);

    std::array<int, kMaxNotes> freeIndices {};
    int m = 0;
    for (int i = 0; i < source.count; ++i)
        if (used[static_cast<std::size_t> (i)] == 0)
            freeIndices[static_cast<std::size_t> (m++)] = i;
    const int n = group.count;
    const int s = source.count;
    for (int j = 0; j < n; ++j)
    {
        int from = 0;
        if (n == 1)
        {
            // A lone note takes the lowest unused source; once all are used, the round starts
            // again at the lowest.
            if (m == 0)
                used.fill (0);
            from = m == 0 ? 0 : freeIndices[0];
        }
        else
            from = m >= n ? freeIndices[static_cast<std::size_t> (((m - 1) * j + (n - 1) / 2) / (n - 1))]
                          : ((s - 1) * j + (n - 1) / 2) / (n - 1);
        used[static_cast<std::size_t> (from)] = 1;
        const auto& g = group.notes[static_cast<std::size_t> (j)];
        auto& a = assignments[g.voice];
        a = source.notes[static_cast<std::size_t> (from)];
        a.noteId = g.noteId;
        a.voice = g.voice;
        a.valid = 1;
    }
}

void ChordGlide::recordChordNote (int voice, int note, int channel, std::int32_t noteId, std::uint64_t time) noexcept
{
    if (voice < 0 || voice > 7)
        return;
    if (! hasChord)
    {
        chordTime = time;
        hasChord = true;
    }
    const auto record = glideNote (voice, std::clamp (note, 0, 127), std::clamp (channel, 1, 16), noteId);
    auto* end = currentChord.notes.begin() + currentChord.count;
    auto* same = std::find_if (currentChord.notes.begin(), end, [voice] (const GlideNote& g) { return g.voice == voice; });
    if (same != end)
        *same = record;
    else if (currentChord.count < kMaxNotes)
        currentChord.notes[static_cast<std::size_t> (currentChord.count++)] = record;
}
} // namespace tarvelo::dsp
