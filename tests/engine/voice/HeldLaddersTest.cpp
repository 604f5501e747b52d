#include "engine/voice/HeldLadders.h"

#include "engine/voice/LaneKernels.h"
#include "engine/voice/NoiseLanes.h"
#include "support/WidestLanes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr double kRate = 48000.0;
constexpr std::size_t kPaths = 6;
constexpr std::size_t kChunk = HeldLadders::kChunk;
constexpr std::size_t kFault = 26;
constexpr std::size_t kFaultyLane = 9; // path 4, right; paired with lane 8 when a step fails
constexpr std::size_t kShortPath = 1;  // its voice renders 17 samples
constexpr std::size_t kMovedPath = 2;  // its cutoff moves at sample 10

struct Lanes
{
    std::array<std::unique_ptr<ModelFilterPath>, kPaths> paths;
    std::vector<LadderFilter> alone; // each lane's filter stepped on its own
    double cutoff[kPaths][kChunk] {};
    double input[2 * kPaths][kChunk] {};
    std::size_t samples[kPaths] {};
    double resonance[kPaths] {}, driveDb[kPaths] {};

    explicit Lanes (bool fault)
    {
        for (std::size_t p = 0; p < kPaths; ++p)
        {
            paths[p] = std::make_unique<ModelFilterPath>();
            EXPECT_TRUE (paths[p]->prepare (kRate));
            resonance[p] = 0.15 * static_cast<double> (p);
            driveDb[p] = -3.0 + 4.0 * static_cast<double> (p);
            samples[p] = p == kShortPath ? 17 : kChunk;
            for (std::size_t s = 0; s < kChunk; ++s)
                cutoff[p][s] = p == kMovedPath && s >= 10 ? 3100.0 : 400.0 + 700.0 * static_cast<double> (p);
            for (int c = 0; c < 2; ++c)
            {
                auto& ladder = paths[p]->ladderChannel (c);
                EXPECT_TRUE (ladder.setParameters (cutoff[p][0], resonance[p], driveDb[p]));
                ladder.reset();
                for (int s = 0; s < 40; ++s)
                    ladder.processSample (0.5 * std::sin (0.1 * s * (c + 1)));
                alone.push_back (ladder);
                const auto l = 2 * p + static_cast<std::size_t> (c);
                for (std::size_t s = 0; s < kChunk; ++s)
                    input[l][s] = 0.8 * std::sin (0.07 * static_cast<double> ((s + 3) * (l + 1)));
            }
        }
        if (fault)
            input[kFaultyLane][kFault] = std::nan ("");
    }

    // The lane's filter alone over the chunk up to `end`, as the held lanes take it.
    std::vector<double> stepAlone (std::size_t l, std::size_t end)
    {
        const auto p = l / 2;
        std::vector<double> out;
        for (std::size_t s = 0; s < std::min (end, samples[p]); ++s)
        {
            if (s == 0 || cutoff[p][s] != cutoff[p][s - 1])
                EXPECT_TRUE (alone[l].setParameters (cutoff[p][s], resonance[p], driveDb[p]));
            out.push_back (alone[l].processCore (input[l][s]));
        }
        return out;
    }
};

// The held ladders of a chunk, run in settled spans where they can, step as each filter alone: a
// cutoff that moves, a voice that ends early, and a non-finite input that stops every voice there
// and clears the pair of the filter it faulted, at each width and build. Noise lanes stepped along
// the spans (none, part of a group, several groups) end as their sources stepped alone as often as
// the lanes count.
TEST (HeldLaddersTest, ChunksStepAsEachFilterAlone)
{
    testing::WidestAgain widestAgain; // also after a failed assertion
    for (const auto width : testing::widthsThisCpuRuns ({ lanes::Width::avx512, lanes::Width::avx2, lanes::Width::baseline }))
        for (const auto& [fault, sources] : { std::pair { false, std::size_t { 37 } }, std::pair { false, std::size_t { 0 } },
                                              std::pair { true, std::size_t { 3 } } })
        {
            lanes::widthLimit = width;
            SCOPED_TRACE ("width " + std::to_string (static_cast<int> (width)) + (fault ? ", fault" : "") + ", "
                          + std::to_string (sources) + " noise sources");
            Lanes fixture (fault);
            std::vector<NoiseSource> noises (sources), alone;
            std::vector<NoiseSource*> pointers;
            for (std::size_t i = 0; i < sources; ++i)
            {
                ASSERT_TRUE (noises[i].prepare (kRate));
                noises[i].seed (0x9E3779B97F4A7C15ull * (i + 1));
                for (std::size_t k = 0; k < i; ++k)
                    noises[i].step();
                pointers.push_back (&noises[i]);
            }
            alone = noises;
            auto noise = std::make_unique<NoiseLanes>();
            noise->gather (pointers.data(), sources);
            auto held = std::make_unique<HeldLadders>();
            held->stepAlong (noise.get());
            for (std::size_t p = 0; p < kPaths; ++p)
                for (int c = 0; c < 2; ++c)
                    ASSERT_EQ (held->add (*fixture.paths[p], c, fixture.input[2 * p + static_cast<std::size_t> (c)], fixture.cutoff[p],
                                          fixture.samples[p], fixture.resonance[p], fixture.driveDb[p]),
                               2 * p + static_cast<std::size_t> (c));
            held->pad();
            const auto reached = held->run (kChunk);
            ASSERT_EQ (reached, fault ? kFault : kChunk);
            if (fault)
                held->fail (reached);
            const auto cleared = [fault] (std::size_t l) { return fault && (l == kFaultyLane || l == kFaultyLane - 1); };
            for (std::size_t l = 0; l < 2 * kPaths; ++l)
            {
                const auto alone = fixture.stepAlone (l, reached + 1);
                const auto& ladder = fixture.paths[l / 2]->getLadder (static_cast<int> (l % 2));
                for (std::size_t s = 0; s < alone.size(); ++s)
                {
                    const auto want = s == kFault && cleared (l) ? 0.0 : alone[s];
                    ASSERT_EQ (held->output (l)[s], want) << "lane " << l << " sample " << s;
                }
                if (cleared (l))
                    EXPECT_FALSE (ladder.isCoreReady()) << "lane " << l;
                else
                    EXPECT_TRUE (ladder.hasSameCore (fixture.alone[l])) << "lane " << l;
            }
            EXPECT_GT (noise->stepped, 0u);
            EXPECT_LE (noise->stepped, fault ? reached + 1 : kChunk);
            noise->scatter (0, sources);
            for (std::size_t i = 0; i < sources; ++i)
            {
                for (std::uint64_t t = 0; t < noise->stepped; ++t)
                    alone[i].step();
                ASSERT_EQ (noises[i].getWhite(), alone[i].getWhite()) << "source " << i;
                ASSERT_EQ (noises[i].getPink(), alone[i].getPink()) << "source " << i;
            }
            // The stepped count as steps of the noise: a further sample of each source agrees too.
            for (std::size_t i = 0; i < sources; ++i)
            {
                noises[i].step();
                alone[i].step();
                ASSERT_EQ (noises[i].getPink(), alone[i].getPink()) << "source " << i;
            }
        }
}
} // namespace
} // namespace tarvelo::dsp
