#include "engine/voice/CustomWavetable.h"

#include "engine/voice/CustomWavetableFixture.h"

#include <gtest/gtest.h>

namespace tarvelo::dsp
{
namespace
{
// Frame f is a sine of amplitude f + 1.
const CustomWavetable& steppedSines()
{
    static const auto table = fixture::makeCustomWavetable (3, [] (std::int64_t f, int k) { return k == 1 ? f + 1.0 : 0.0; });
    return *table;
}
} // namespace

TEST (CustomWavetableTest, SampleAtMorphsBetweenFrames)
{
    const auto& t = steppedSines();
    const auto peak = [&] (float position) { return t.sampleAt (position, 0, 0.25); };
    EXPECT_NEAR (peak (0.0f), 1.0f, 1e-6f);
    EXPECT_NEAR (peak (0.5f), 2.0f, 1e-6f);
    EXPECT_NEAR (peak (1.0f), 3.0f, 1e-6f);
    EXPECT_NEAR (peak (0.25f), 1.5f, 1e-6f);
    EXPECT_NEAR (peak (-2.0f), 1.0f, 1e-6f);
    EXPECT_NEAR (peak (7.0f), 3.0f, 1e-6f);
}

TEST (CustomWavetableTest, SampleAtInterpolatesWithinACycle)
{
    const auto& t = steppedSines();
    const auto* s = t.tables.data() + 9 * CustomWavetable::kLevelStride;
    EXPECT_FLOAT_EQ (t.sampleAt (0.0f, 9, 100.25 / 2048.0), s[100] + (s[101] - s[100]) * 0.25f);
    // The last interval reads the guard sample, never past the level.
    EXPECT_NEAR (t.sampleAt (0.0f, 9, 2047.5 / 2048.0), (s[2047] + s[2048]) * 0.5f, 1e-6f);
}

TEST (CustomWavetableTest, SingleFrameTableIgnoresThePosition)
{
    const auto table = fixture::makeCustomWavetable (1, [] (std::int64_t, int k) { return 1.0 / k; });
    EXPECT_EQ (table->sampleAt (0.7f, 4, 0.1), table->sampleAt (0.0f, 4, 0.1));
}
TEST (CustomWavetableTest, PhaseOneReadsTheWrapSampleOfItsOwnLevelAndFrame)
{
    // Two frames of constant levels, with a planted end to frame 0's level 0 and to the last level
    // of the table, which ends the data.
    CustomWavetable t;
    t.frameCount = 2;
    t.tables.assign (size_t (2 * CustomWavetable::kFrameStride), 5.0f);
    std::fill_n (t.tables.begin(), CustomWavetable::kFrameStride, 9.0f);
    t.tables[2047] = 0.3f;
    t.tables[2048] = 0.7f;
    t.tables.back() = -0.25f;
    ASSERT_TRUE (t.isValid());

    EXPECT_FLOAT_EQ (t.sampleAt (0.0f, 0, 1.0), 0.7f) << "sample 2047 towards its wrap sample, weight 1";
    EXPECT_FLOAT_EQ (t.sampleAt (0.0f, 0, 2047.5 / 2048.0), 0.5f);
    EXPECT_FLOAT_EQ (t.sampleAt (1.0f, 0, 0.5), 5.0f) << "position 1 reads the last frame alone";
    EXPECT_FLOAT_EQ (t.sampleAt (1.0f, 9, 1.0), -0.25f) << "the last value of the table, never past it";
}
} // namespace tarvelo::dsp
