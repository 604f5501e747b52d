/*
 * Checks the two directions between a stored view and the dice options: reading start options out
 * of a view, and packing a view with changed options into a word. Views or options that are out of
 * range must give no word at all.
 */
#include "editor/onenote/DiceViewState.h"

#include <gtest/gtest.h>

namespace
{
using tarvelo::onenote::DiceOptions;
using tarvelo::state::ViewState;

TEST (DiceViewState, TheStoredOptionsStartTheDiceWithOneOptionOn)
{
    struct Case
    {
        bool pattern, sound, randomizer;
        DiceOptions expected;
    };
    // Without a randomizer the sound option is dropped, so { true, true } becomes { true, false }.
    // If nothing is left on, pattern is switched on, as for { false, true } without a randomizer
    // or for two false flags with one.
    const Case cases[] {
        { true, false, true, { true, false } },  { true, true, true, { true, true } },
        { false, true, true, { false, true } },  { false, true, false, { true, false } },
        { true, true, false, { true, false } },  { false, false, true, { true, false } },
    };
    for (const auto& c : cases)
    {
        ViewState view;
        view.randomizePattern = c.pattern;
        view.randomizeSound = c.sound;
        EXPECT_EQ (tarvelo::onenote::diceOptionsFromView (view, c.randomizer), c.expected)
            << c.pattern << c.sound << c.randomizer;
    }
}

TEST (DiceViewState, OnlyAValidViewGivesAWord)
{
    // Only the two dice flags may differ in the word, so the expected value is the same view
    // packed with pattern cleared.
    const ViewState valid { 2, 5, 2, 1920, true, true };
    auto expected = valid;
    expected.randomizePattern = false;
    EXPECT_EQ (tarvelo::onenote::diceModeWord (valid, { false, true }),
               std::optional<std::uint32_t> (tarvelo::state::packViewState (expected)));
    EXPECT_EQ (tarvelo::onenote::diceModeWord ({}, { false, true }),
               std::optional<std::uint32_t> (128u + 128u)); // bit 8 sound, bit 7 cleared

    // Each row puts one field out of range: page 4, envelope bank 6, LFO bank 3 or width 700. The
    // dice options passed in are acceptable, so the refusal has to come from the view.
    const ViewState invalid[] { { 4, 0, 0, 0, true, false }, { 0, 6, 0, 0, true, false }, { 0, 0, 3, 0, true, false },
                                { 0, 0, 0, 700, true, false } };
    for (const auto& view : invalid)
        EXPECT_FALSE (tarvelo::onenote::diceModeWord (view, { true, true }).has_value())
            << view.page << view.envelopeBank << view.lfoBank << view.editorWidth;
    // Here the view is valid and the options are at fault, since at least one of them must be on.
    EXPECT_FALSE (tarvelo::onenote::diceModeWord (valid, { false, false }).has_value());
}
} // namespace
