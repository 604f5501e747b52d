/*
 * Checks a bit set of held notes that is built in a local array of words, published, then read
 * back one key at a time.
 */
#include "engine/output/HeldNoteMask.h"

#include <gtest/gtest.h>

namespace tarvelo::dsp
{
TEST (HeldNoteMask, PublishesEveryNoteOfTheLocalCopyAndRejectsOthers)
{
    HeldNoteMask mask;
    HeldNoteMask::Words words {};
    for (const int note : { 0, 31, 32, 60, 127, -1, 128, 255 })
        HeldNoteMask::setNote (words, note);
    // Note 60 is bit 28 of word 1 (60 - 32), hence 0x10000000 beside note 32's bit 0.
    EXPECT_EQ (words, (HeldNoteMask::Words { 0x80000001u, 0x10000001u, 0u, 0x80000000u }));

    mask.publish (words);
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ (mask.isKeyHeld (note), note == 0 || note == 31 || note == 32 || note == 60 || note == 127) << note;
    EXPECT_FALSE (mask.isKeyHeld (-1));
    EXPECT_FALSE (mask.isKeyHeld (128));
    // 188 would wrap to the held note 60 if only its low seven bits were used.
    EXPECT_FALSE (mask.isKeyHeld (128 + 60));

    mask.clear();
    EXPECT_FALSE (mask.isKeyHeld (60));
}
} // namespace tarvelo::dsp
