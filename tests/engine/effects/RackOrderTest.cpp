/*
 * Checks how the order of the five rack slots is packed into a word, read back and validated;
 * unpacking does not validate, so callers ask separately.
 */
#include "engine/effects/RackOrder.h"

#include <gtest/gtest.h>

namespace tarvelo::dsp
{
TEST (RackOrder, DefaultPacksToItsDocumentedWordAndBack)
{
    // The first entry sits in the lowest hex digit, so 0x10432 stands for the order 2, 3, 4, 0, 1.
    EXPECT_EQ (packRackOrder (defaultRackOrder()), 0x10432u);
    EXPECT_EQ (unpackRackOrder (0x10432u), defaultRackOrder());
    EXPECT_TRUE (isValidRackOrder (defaultRackOrder()));
}

TEST (RackOrder, ValidityTable)
{
    struct Case { RackOrder order; bool valid; };
    const Case cases[] = {
        { { 0, 1, 2, 3, 4 }, true },
        { { 4, 3, 2, 1, 0 }, true },
        { { 0, 0, 2, 3, 4 }, false }, // repeated entry
        { { 5, 1, 2, 3, 4 }, false }, // entry out of range
        { { 15, 1, 2, 3, 0 }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (isValidRackOrder (c.order), c.valid) << int (c.order[0]) << int (c.order[1]);
}

TEST (RackOrder, UnpackKeepsInvalidWordsAndIgnoresHighBits)
{
    // Five digits fill 20 bits; the FFF above them is dropped.
    const auto order = unpackRackOrder (0xFFF00005u);
    EXPECT_EQ (order, (RackOrder { 5, 0, 0, 0, 0 }));
    EXPECT_FALSE (isValidRackOrder (order));
    EXPECT_EQ (packRackOrder ({ 1, 2, 3, 4, 0 }), 0x04321u);
}
} // namespace tarvelo::dsp
