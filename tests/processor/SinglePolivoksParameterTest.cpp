/*
 * Checks two filter-mode parameters that share one atomic word of modes, in which at most one
 * filter may hold a Soviet mode. A write goes in as a normalised value, becomes mode 0, 1 or 2,
 * and is refused if the other filter already holds a non-zero mode. The tests read the result both
 * from the word and from the parameter, then let two threads write at once while a third watches
 * the word.
 */
#include "processor/SinglePolivoksParameter.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <thread>

namespace tarvelo::state
{
namespace
{
// modes has to stay the first member: members are built in declaration order, and both parameters
// are handed it in their initialisers.
struct FilterPair
{
    model::AtomicSinglePolivoksModes modes;
    SinglePolivoksParameter first { juce::ParameterID { "filter.mode", 3 }, "Filter Mode", modes, 0 };
    SinglePolivoksParameter second { juce::ParameterID { "filter2.mode", 6 }, "Filter 2 Mode", modes, 1 };
};
} // namespace

TEST (SinglePolivoksParameter, SecondSovietModeIsRefused)
{
    FilterPair pair;
    pair.first.setValue (0.5f);
    // The word 1 means mode 1 for filter 0 and mode 0 for filter 1.
    ASSERT_EQ (pair.modes.load(), 1u);
    pair.second.setValue (0.5f);
    pair.second.setValue (1.0f);
    EXPECT_EQ (pair.modes.load(), 1u);
    // A refused write leaves the parameter at its old value, so both attempts still read as
    // LADDER.
    EXPECT_EQ (pair.second.getValue(), 0.0f);
    pair.second.setValue (0.0f);
    EXPECT_EQ (pair.second.getValue(), 0.0f);

    pair.first.setValue (1.0f);
    EXPECT_EQ (pair.first.getValue(), 1.0f);
    pair.first.setValue (0.5f); // the other filter is LADDER, so this one may change Soviet modes
    EXPECT_EQ (pair.first.getValue(), 0.5f);
    EXPECT_EQ (pair.first.getText (pair.first.getValue(), 0), "SOVIET LP");
}

TEST (SinglePolivoksParameter, RequestedModeFromNormalisedValue)
{
    struct Case { float value; int mode; };
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    // The value is doubled and rounded: 0.3 gives 0.6 and mode 1, 0.2 gives 0.4 and mode 0, 0.75
    // gives 1.5 and mode 2. Finite values outside 0 to 1 clamp, but infinity goes to mode 0 and
    // not to the top.
    for (const auto c : { Case { 0.3f, 1 }, Case { 0.2f, 0 }, Case { 0.75f, 2 }, Case { 1.0f, 2 }, Case { 4.0f, 2 },
                          Case { -1.0f, 0 }, Case { nan, 0 }, Case { inf, 0 }, Case { -inf, 0 } })
    {
        FilterPair pair;
        // Starting from mode 2 shows that a case expecting 0 really wrote it.
        pair.second.setValue (1.0f);
        pair.second.setValue (c.value);
        EXPECT_EQ (pair.modes.modeOf (1), c.mode) << c.value;
        EXPECT_EQ (pair.second.getValue(), 0.5f * (float) c.mode) << c.value;
    }
}

TEST (SinglePolivoksParameter, TextsStepsAndRange)
{
    FilterPair pair;
    struct Case { const char* text; float value; };
    // Both name families are accepted, but case matters, and an unknown or empty text falls back
    // to 0, which is LADDER.
    for (const auto c : { Case { "POLIVOKS BP", 1.0f }, Case { "POLIVOKS LP", 0.5f }, Case { "SOVIET LP", 0.5f },
                          Case { "SOVIET BP", 1.0f }, Case { "LADDER", 0.0f }, Case { "soviet lp", 0.0f },
                          Case { "polivoks bp", 0.0f }, Case { "", 0.0f } })
        EXPECT_EQ (pair.second.getValueForText (c.text), c.value) << c.text;

    // The length limit of 2 does not shorten the text.
    EXPECT_EQ (pair.first.getText (1.0f, 2), "SOVIET BP");
    EXPECT_EQ (pair.first.getText (0.0f, 0), "LADDER");
    // The text follows the value passed in, not the current mode, which is still LADDER here.
    EXPECT_EQ (pair.first.getText (0.3f, 0), "SOVIET LP");
    EXPECT_EQ (pair.first.getNumSteps(), 3);
    EXPECT_TRUE (pair.first.isDiscrete());
    EXPECT_FALSE (pair.first.isBoolean());
    EXPECT_EQ (pair.first.getDefaultValue(), 0.0f);
    EXPECT_EQ (pair.first.getLabel(), "");
    EXPECT_EQ (pair.second.getVersionHint(), 6);

    const auto& range = pair.first.getNormalisableRange();
    EXPECT_EQ (range.convertFrom0to1 (0.5f), 1.0f);
    EXPECT_EQ (range.convertTo0to1 (2.0f), 1.0f);
    EXPECT_EQ (range.snapToLegalValue (1.4f), 1.0f);
    EXPECT_EQ (range.snapToLegalValue (7.0f), 2.0f);
}

TEST (SinglePolivoksParameter, HostThreadsRacingOnBothFiltersNeverMakeTwoSovietFilters)
{
    FilterPair pair;
    std::atomic<bool> running { true };
    std::atomic<int> violations { 0 };
    std::thread watcher ([&]
    {
        while (running.load())
        {
            const auto word = pair.modes.load(); // one load: two would mix two words
            if (model::AtomicSinglePolivoksModes::modeIn (word, 0) != 0 && model::AtomicSinglePolivoksModes::modeIn (word, 1) != 0)
                ++violations;
        }
    });
    auto host = [&] (SinglePolivoksParameter& parameter, unsigned seed)
    {
        // Each thread has its own generator and seed, so the two write different sequences of 0,
        // 0.5 and 1.
        std::mt19937 random (seed);
        for (int i = 0; i < 100000; ++i)
            parameter.setValueNotifyingHost ((float) (random() % 3) * 0.5f);
    };
    std::thread first (host, std::ref (pair.first), 3u), second (host, std::ref (pair.second), 4u);
    first.join();
    second.join();
    // The watcher is stopped only after both writers have joined, so it covers the whole race.
    running = false;
    watcher.join();
    EXPECT_EQ (violations.load(), 0);
}
} // namespace tarvelo::state
