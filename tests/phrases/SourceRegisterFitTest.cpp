/*
 * Checks the octave shift that fitSourceRegister picks so that a row's lowest and highest pitches
 * lie within a range and its mean comes near a target. The last argument asks for the nearest or
 * the second nearest shift, and a row that cannot fit makes the call throw a text that depends on
 * the version.
 */
#include "phrases/SourceRegisterFit.h"

#include "phrases/SourceTexts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
const HarmonyContext kContext { 0, 4 * kTicksPerBar, 0, 0x089, 0 };

// A one-context row holding the given pitches, one note a beat.
struct FixtureRow
{
    explicit FixtureRow (std::vector<std::int32_t> pitches)
    {
        for (std::size_t i = 0; i < pitches.size(); ++i)
            notes.push_back ({ static_cast<std::int32_t> (i) * 960, 960, pitches[i], 100 });
        // The pointer is taken after the last push_back, because growth moves the notes. A copied
        // FixtureRow would still point into the notes of the one it was copied from.
        row = { 0, 3, 4, static_cast<std::int32_t> (notes.size()), 1, false, true, false, 0, 0, 0, 0, notes.data(), &kContext };
    }

    std::vector<SourceNote> notes;
    SourcePhrase row {};
};
} // namespace

TEST (SourceRegisterFit, NearestShiftFirstThenTheSecond)
{
    // Lowest -19, highest 8, mean -5: in -12..48 only 12, 24 and 36 fit; from target 24 the
    // distances are 7, 5 and 17.
    const FixtureRow fixture ({ -19, -8, -3, 2, 8, -10 });
    EXPECT_EQ (fitSourceRegister (SourceVersion::v12, fixture.row, -12, 48, 24, 0), 24);
    EXPECT_EQ (fitSourceRegister (SourceVersion::v12, fixture.row, -12, 48, 24, 1), 36);
    EXPECT_EQ (fitSourceRegister (SourceVersion::v12, fixture.row, -12, 48, 24, 2), 24);
    EXPECT_EQ (fitSourceRegister (SourceVersion::v12, fixture.row, -12, 48, -100, 0), 12);
}

TEST (SourceRegisterFit, TiesTakeTheLowerShiftAndALoneShiftAnswersBothChoices)
{
    // Mean 0, target 6: shifts 0 and 12 are equally near.
    const FixtureRow tie ({ -2, 2 });
    EXPECT_EQ (fitSourceRegister (SourceVersion::v15, tie.row, -24, 24, 6, 0), 0);
    EXPECT_EQ (fitSourceRegister (SourceVersion::v15, tie.row, -24, 24, 6, 1), 12);

    // Span 40 in 0..48: only shift 12 fits.
    const FixtureRow wide ({ -10, 30 });
    // Shift 12 gives 2..42; shift 0 leaves -10 below the range and shift 24 puts 54 above it.
    for (const std::int32_t choice : { 0, 1 })
        EXPECT_EQ (fitSourceRegister (SourceVersion::v11, wide.row, 0, 48, 24, choice), 12);

    // The shifts stop at five octaves.
    const FixtureRow high ({ 43 });
    // Shift -96 would bring 43 to -53, nearer the target, but -60 is the furthest allowed and
    // gives -17.
    EXPECT_EQ (fitSourceRegister (SourceVersion::v13, high.row, -60, 60, -60, 0), -60);
}

TEST (SourceRegisterFit, ASpanWiderThanTheRangeThrowsTheVersionsMessage)
{
    // The pitches span 61 semitones and -12..48 only 60, so the row misses by one.
    const FixtureRow wide ({ -30, 31 });
    const SourcePhrase before = wide.row;
    const std::vector<std::pair<SourceVersion, const char*>> cases {
        { SourceVersion::v11, texts::kV11RegisterFit },
        { SourceVersion::v12, texts::kSourceRegisterFit },
        { SourceVersion::v13, texts::kSourceRegisterFit },
        { SourceVersion::v15, texts::kV15RegisterFit },
    };
    for (const auto& [version, message] : cases)
    {
        try
        {
            fitSourceRegister (version, wide.row, -12, 48, 24, 0);
            ADD_FAILURE() << "no error for " << message;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ (e.what(), message);
        }
    }
    // A failed fit leaves the notes and the row as they were.
    EXPECT_EQ (wide.notes[0].pitch, -30);
    EXPECT_EQ (wide.row.noteCount, before.noteCount);
}
} // namespace tarvelo::onenote
