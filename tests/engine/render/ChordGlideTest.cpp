#include "support/SoundEngineFixture.h"
#include "engine/render/ChordGlide.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo::dsp
{
namespace
{
double hz (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }

struct Rig
{
    NoteEventList<PolyEvent> events;
    ChordGlide glide;
    std::array<bool, 8> active {};
    std::array<std::int32_t, 8> ids {};
    testing::RecordingVoiceBank voices;

    Rig() { events.allocate (64); }

    // A group of notes at time t on voices first.., each started and recorded as it would be.
    void play (std::uint64_t t, std::initializer_list<int> notes, int firstVoice)
    {
        events.clear();
        int v = firstVoice;
        for (int note : notes)
        {
            PolyEvent e;
            e.time = t;
            e.voice = static_cast<std::uint8_t> (v);
            e.note = static_cast<std::uint8_t> (note);
            e.channel = 1;
            e.slotNoteId = static_cast<std::int32_t> (t + static_cast<std::uint64_t> (v) + 1);
            events.push (e);
            ++v;
        }
        for (int k = 0; k < events.size(); ++k)
        {
            glide.assignChordGlide (events, k, 1440, { &active, &ids, &voices });
            const auto& e = events[k];
            active[e.voice] = true;
            ids[e.voice] = e.slotNoteId;
            voices.startNote (e.voice, e.note, 1.0f, 0);
            glide.recordChordNote (e.voice, e.note, 1, e.slotNoteId, t);
        }
    }
    double sourceOf (int voice) const { return glide.assignment (voice).frequenciesHz[0]; }
};
} // namespace

TEST (ChordGlide, ANewChordGlidesNoteByNoteFromThePreviousOne)
{
    Rig rig;
    rig.play (0, { 60, 64, 67 }, 0); // C E G
    rig.play (2000, { 62, 65, 69 }, 3); // D F A, more than 30 ms later
    EXPECT_DOUBLE_EQ (rig.sourceOf (3), hz (60));
    EXPECT_DOUBLE_EQ (rig.sourceOf (4), hz (64));
    EXPECT_DOUBLE_EQ (rig.sourceOf (5), hz (67));

    rig.play (4000, { 70 }, 6); // a single note glides from the lowest note of D F A
    EXPECT_DOUBLE_EQ (rig.sourceOf (6), hz (62));
}

TEST (ChordGlide, NotesWithinTheWindowShareTheSourceChordAndTakeUnusedNotes)
{
    Rig rig;
    rig.play (0, { 60, 64, 67 }, 0);
    rig.play (2000, { 62 }, 3);
    EXPECT_DOUBLE_EQ (rig.sourceOf (3), hz (60));
    rig.play (2100, { 65 }, 4); // inside 1440 samples of the chord's first note
    EXPECT_DOUBLE_EQ (rig.sourceOf (4), hz (64));
    rig.play (2200, { 69 }, 5);
    EXPECT_DOUBLE_EQ (rig.sourceOf (5), hz (67));
}

TEST (ChordGlide, TheFirstChordHasNothingToGlideFrom)
{
    Rig rig;
    rig.play (0, { 60, 64 }, 0);
    EXPECT_EQ (rig.glide.assignment (0).valid, 0);
    EXPECT_EQ (rig.glide.assignment (1).valid, 0);
}
} // namespace tarvelo::dsp
