/*
 * Checks how switching one dice option affects the other, and what the listener is told. Each
 * table row gets its own engine and actions object, starts from given options, flips one toggle,
 * and compares both the stored options and the single notification with the expected result.
 */
#include "editor/onenote/DiceOptions.h"

#include "editor/onenote/OneNoteActions.h"
#include "phrases/OneNoteEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using tarvelo::onenote::DiceOptions;

enum class Toggle
{
    pattern,
    sound
};

struct DiceCase
{
    DiceOptions before;
    bool randomizer;
    Toggle toggle;
    bool on;
    DiceOptions after;
};

// Option pairs read pattern, then sound. Switching off the last option turns the other one on: {
// true, false } with pattern off becomes { false, true }. Without a randomizer the same step
// leaves { true, false }, because sound cannot take over.
const DiceCase kCases[] {
    { { true, false }, true, Toggle::pattern, false, { false, true } },
    { { true, false }, false, Toggle::pattern, false, { true, false } },
    { { true, true }, true, Toggle::pattern, false, { false, true } },
    { { true, true }, false, Toggle::pattern, false, { false, true } },
    { { false, true }, true, Toggle::pattern, true, { true, true } },
    { { true, false }, true, Toggle::sound, true, { true, true } },
    { { true, true }, true, Toggle::sound, false, { true, false } },
    { { false, true }, true, Toggle::sound, false, { true, false } },
    { { false, true }, false, Toggle::sound, false, { true, false } },
};

TEST (DiceOptions, TheTogglesKeepOneOptionOnAndTellTheArtboard)
{
    for (const auto& c : kCases)
    {
        SCOPED_TRACE (testing::Message() << c.before.pattern << c.before.sound << c.randomizer << int (c.toggle) << c.on);
        tarvelo::onenote::Engine engine (1);
        tarvelo::onenote::Actions actions (engine, {}, {}, c.randomizer ? std::function<void()> ([] {}) : nullptr);
        // The starting options are set before the listener is attached, so received holds only
        // what the toggle itself reports.
        actions.setDiceOptions (c.before);
        std::vector<DiceOptions> received;
        actions.onDiceOptionsChanged = [&] (bool pattern, bool sound) { received.push_back ({ pattern, sound }); };

        if (c.toggle == Toggle::pattern)
            actions.togglePattern (c.on);
        else
            actions.toggleSound (c.on);

        EXPECT_EQ (actions.getDiceOptions(), c.after);
        EXPECT_TRUE (c.after.pattern || c.after.sound);
        // One notification is expected even where the options end as they began, as in the second
        // row.
        ASSERT_EQ (received.size(), 1u);
        EXPECT_EQ (received[0], c.after);
    }
}
} // namespace
