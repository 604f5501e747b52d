/*
 * Checks unitsums::sumFourAtATime, which mixes the outputs of up to eight units into three
 * oscillator sums, against a scalar loop over the same rows and gains. Samples, columns and gains
 * are made once from a fixed generator, so a failure repeats. The kernel reports how many samples
 * it summed, and the test also checks that the output just past them is untouched.
 */
#include "engine/voice/UnitSumLanes.h"

#include "engine/voice/LaneKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tarvelo::dsp
{
// Four samples at a time against each sample's sums added in unit order, bit for bit: every unit
// count, runs of every length, units in scattered columns, values of every size and sign.
TEST (UnitSumLanesTest, SumsAsTheSampleLoopAddsThem)
{
    constexpr std::size_t kStride = 40;
    std::uint64_t state = 3;
    const auto draw = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits divided by 2 to the power 52, less 1, give values from -1 up to but not
        // including 1.
        return static_cast<double> (state >> 11) / 4503599627370496.0 - 1.0;
    };
    std::vector<float> samples (UnitChunk::kChunk * kStride);
    for (std::size_t i = 0; i < samples.size(); ++i) // every seventh a zero of either sign
        samples[i] = i % 7 == 3 ? (i % 2 == 0 ? 0.0f : -0.0f) : static_cast<float> (draw() * std::pow (10.0, 6.0 * draw()));
    std::uint16_t columns[8][3];
    double gain[8][3];
    for (std::size_t j = 0; j < 8; ++j)
        for (std::size_t k = 0; k < 3; ++k)
        {
            // Unit 7, oscillator 1 lands on (35 + 13) % 40 = 8. The 24 columns are all different,
            // so a mixed-up column changes the sum.
            columns[j][k] = static_cast<std::uint16_t> ((j * 5 + k * 13) % kStride);
            gain[j][k] = 0.125 + 0.1 * draw();
        }
    const UnitRows rows { samples.data(), kStride, columns };
    const bool wide = lanes::hasAvx2();
    for (int mixed = 1; mixed <= 8; ++mixed)
        for (std::size_t n = 0; n <= UnitChunk::kChunk; ++n)
        {
            double left[3][UnitChunk::kChunk];
            std::memset (left, 0xff, sizeof left);
            const auto done = unitsums::sumFourAtATime (rows, n, mixed, gain, left);
            // Only full groups of four are summed: 7 samples give 4. Without AVX2 nothing is, and
            // the count of 0 leaves the work to the caller.
            EXPECT_EQ (done, wide ? n / 4 * 4 : 0u) << mixed << " units, " << n << " samples";
            for (std::size_t s = 0; s < done; ++s)
                for (std::size_t k = 0; k < 3; ++k)
                {
                    double expected = 0.0;
                    // The order of units matters, because floating-point addition rounds
                    // differently when regrouped.
                    for (int j = 0; j < mixed; ++j)
                        expected += static_cast<double> (rows.at (s, static_cast<std::size_t> (j), k)) * gain[j][k];
                    ASSERT_EQ (std::memcmp (&left[k][s], &expected, sizeof expected), 0)
                        << mixed << " units, sample " << s << ", oscillator " << k;
                }
            // The bound on done keeps the index inside the array when the whole chunk was summed.
            for (std::size_t k = 0; k < 3 && done < UnitChunk::kChunk; ++k)
            {
                std::uint64_t past = 0;
                std::memcpy (&past, &left[k][done], sizeof past);
                EXPECT_EQ (past, ~std::uint64_t { 0 }) << "a sample past those summed written";
            }
        }
}
} // namespace tarvelo::dsp
