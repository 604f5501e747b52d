#include "engine/voice/LinearSteps.h"

#include "support/BitsOf.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
struct Stage
{
    const char* name;
    double level, increment;
};

// Stages clear of the flush, ones that reach it at the end, pass through it on a crossing of 0
// (both ends clear, on either side), start inside it, and a level that is not finite.
const std::array<Stage, 7> kStages { {
    { "rising", 0.25, 1.0e-4 },
    { "falling", 0.9, -2.5e-5 },
    { "falling into the flush", 8.0e-14, -1.0e-15 },
    { "crossing 0", 1.0e-13, -3.0e-15 },
    { "starting in the flush", 5.0e-16, 2.0e-14 },
    { "stalled on a large level", 1.0e6, 1.0e-12 },
    { "not finite", std::numeric_limits<double>::quiet_NaN(), 1.0e-4 },
} };

// The loop step replaces: level += increment, flushed, as a float sample.
std::vector<float> stepOneByOne (double& level, double increment, std::size_t k)
{
    std::vector<float> out (k);
    for (auto& sample : out)
    {
        level = Envelope::flushed (level + increment);
        sample = static_cast<float> (level);
    }
    return out;
}
} // namespace

// Each stage alone, and with every other stage beside it, gives the one-by-one steps' samples
// and level, bit for bit.
TEST (LinearSteps, StepsAsTheOneByOneLoopDoes)
{
    constexpr std::size_t k = 100;
    for (std::size_t a = 0; a < kStages.size(); ++a)
        for (std::size_t b = 0; b < kStages.size(); ++b)
        {
            SCOPED_TRACE (testing::Message() << kStages[a].name << " beside " << kStages[b].name);
            const std::array<const Stage*, 2> stages { &kStages[a], &kStages[b] };
            std::array<double, 2> levels {}, increments {};
            std::array<std::vector<float>, 2> rows;
            std::array<float*, 2> out {};
            for (std::size_t i = 0; i < 2; ++i)
            {
                levels[i] = stages[i]->level;
                increments[i] = stages[i]->increment;
                rows[i].assign (k, -1.0f);
                out[i] = rows[i].data();
            }
            if (a == b)
                linearsteps::step<1> (levels.data(), increments.data(), out.data(), k);
            else
                linearsteps::step<2> (levels.data(), increments.data(), out.data(), k);
            for (std::size_t i = 0; i < (a == b ? 1u : 2u); ++i)
            {
                auto level = stages[i]->level;
                const auto expected = stepOneByOne (level, stages[i]->increment, k);
                for (std::size_t t = 0; t < k; ++t)
                    ASSERT_EQ (test::bitsOf (rows[i][t]), test::bitsOf (expected[t])) << i << " at " << t;
                EXPECT_EQ (test::bitsOf (levels[i]), test::bitsOf (level)) << i;
            }
        }
}
} // namespace tarvelo::dsp
