/*
 * Runs contentProgressText over a table of stages and amounts, checking the choice between item
 * counts, byte sizes and a bare stage.
 */
#include "editor/content/ContentProgressText.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
TEST (ContentProgressText, ItemStagesCountBytesStagesMeasureAndAStageWithoutTotalTrails)
{
    const juce::String ellipsis (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    const struct
    {
        // Sizes use 1024 steps: 5000000 / 1048576 is about 4.8 MB. Percentages are rounded, so 2
        // of 3 gives 67% and 2047 of 4096 gives 50%. "Checking" alone does not mean items, as
        // skins show, and a total of zero or less keeps the stage name unchanged.
        const char* stage;
        juce::int64 done, total;
        juce::String expected;
    } cases[] = {
        { "Checking oneShots", 3, 10, "Checking one-shots: 3 of 10" },
        { "Checking presets", 0, 2, "Checking presets: 0 of 2" },
        { "Checking wavetables", 7, 7, "Checking wavetables: 7 of 7" },
        { "Copying", 5000000, 10000000, "Copying: 4.8 MB of 9.5 MB (50%)" },
        { "Checking file checksums", 1, 1023, "Checking file checksums: 1 byte of 1023 bytes (0%)" },
        { "Installing", 2047, 4096, "Installing: 2.0 KB of 4.0 KB (50%)" },
        { "Installing", 2, 3, "Installing: 2 bytes of 3 bytes (67%)" },
        { "Copying", 3, 0, "Copying" + ellipsis },
        { "Checking oneShots", 3, -1, "Checking oneShots" + ellipsis },
        { "Checking skins", 1, 4, "Checking skins: 1 byte of 4 bytes (25%)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (contentProgressText (c.stage, c.done, c.total), c.expected) << c.stage << " " << c.done << "/" << c.total;
}
} // namespace
} // namespace tarvelo::ui
