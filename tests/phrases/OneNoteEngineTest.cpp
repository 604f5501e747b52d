#include "phrases/OneNoteEngine.h"

#include <gtest/gtest.h>

namespace tarvelo::onenote
{
TEST (OneNoteEngine, PerformanceTextRoundTripsAndMarksTheStateTouched)
{
    Engine engine (1);
    EXPECT_FALSE (engine.hasPerformanceState());
    EXPECT_TRUE (Engine::isValidPerformanceJson (engine.getPerformanceJson()));
    EXPECT_EQ (engine.getPerformanceSnapshotJson(), engine.getPerformanceSnapshotJson());

    ASSERT_TRUE (engine.restorePerformance ("{\"format\": 3, \"root\": 48}"));
    EXPECT_TRUE (engine.hasPerformanceState());
    Engine other (2);
    ASSERT_TRUE (other.restorePerformance (engine.getPerformanceJson()));
    EXPECT_EQ (other.getPerformanceJson(), engine.getPerformanceJson());

    engine.resetPerformance();
    EXPECT_EQ (engine.getPerformanceJson(), Engine (3).getPerformanceJson());
}

TEST (OneNoteEngine, RefusesInvalidPerformanceTextsAndChangesNothing)
{
    Engine engine (1);
    const auto before = engine.getPerformanceJson();
    const juce::String bad[] {
        "{\"format\": 0, \"root\": 60}", "{\"format\": 7, \"root\": 60}", "{\"format\": 6, \"root\": 128}",
        "{\"format\": 6.0, \"root\": 60}", "{\"format\": 6}", "[6, 60]", "not json",
        "{\"format\": 6, \"root\": 60, \"pad\": \"" + juce::String::repeatedString ("x", 16384) + "\"}",
    };
    for (const auto& text : bad)
    {
        EXPECT_FALSE (Engine::isValidPerformanceJson (text)) << text.substring (0, 40);
        EXPECT_FALSE (engine.restorePerformance (text));
    }
    EXPECT_EQ (engine.getPerformanceJson(), before);
    EXPECT_FALSE (engine.hasPerformanceState());
}
TEST (OneNoteEngineSoundBank, TheSoundBankTravelsInThePerformanceText)
{
    Engine engine (5);
    EXPECT_TRUE (engine.isSoundBankCurrent());
    ASSERT_TRUE (engine.restorePerformance (R"({"format": 6, "root": 50, "soundBank": 1})"));
    EXPECT_FALSE (engine.isSoundBankCurrent());
    const auto legacy = engine.getPerformanceSnapshotJson();
    EXPECT_TRUE (Engine::isValidPerformanceJson (legacy));

    engine.adoptCurrentSoundBank();
    EXPECT_TRUE (engine.isSoundBankCurrent());
    ASSERT_TRUE (engine.restorePerformance (legacy)); // what an undo does
    EXPECT_FALSE (engine.isSoundBankCurrent());
    EXPECT_EQ (engine.getPerformanceSnapshotJson(), legacy);

    EXPECT_FALSE (Engine::isValidPerformanceJson (R"({"format": 6, "root": 50, "soundBank": 3})"));
    ASSERT_TRUE (engine.restorePerformance (R"({"format": 2, "root": 50})"));
    EXPECT_TRUE (engine.isSoundBankCurrent());
}
} // namespace tarvelo::onenote
