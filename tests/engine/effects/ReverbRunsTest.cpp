#include "engine/effects/ReverbEffect.h"
#include "engine/voice/LaneKernels.h"
#include "support/WidestLanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
// A stretch of a case: the settings that hold through it, and what happens at its start.
struct Phase
{
    ReverbParams params;
    std::size_t samples;
    bool clear = false;
    bool badInput = false; // NaN, infinite and huge samples mixed in
};

struct Case
{
    const char* name;
    double rate;
    std::uint64_t maxBlock;
    std::vector<Phase> phases;
};

ReverbParams params (int mode, float size, float predelayMs, float drift = 0.0f)
{
    ReverbParams p;
    p.mode = mode;
    p.mixPercent = 70.0f;
    p.sizePercent = size;
    p.predelayMs = predelayMs;
    p.driftPercent = drift;
    p.decaySeconds = 6.0f;
    return p;
}

std::vector<Case> cases()
{
    return {
        // The smallest mode at its smallest size at 8 kHz: diffusers shorter than a run.
        { "ShortLinesAt8k", 8000.0, 512, { { params (7, 0.0f, 0.0f), 6000 }, { params (7, 100.0f, 3.0f), 9000 } } },
        // Past the time every line has wrapped, with the sizes gliding between modes.
        { "ModesAt48k", 48000.0, 1024,
          { { params (19, 100.0f, 250.0f), 20000 }, { params (3, 10.0f, 0.0f), 40000 }, { params (14, 60.0f, 40.0f, 60.0f), 30000 } } },
        { "ClearAndBadInputAt44k", 44100.0, 256,
          { { params (10, 75.0f, 20.0f), 30000 }, { params (10, 75.0f, 20.0f), 20000, true, true }, { params (0, 30.0f, 5.0f), 30000, true } } },
        { "LargeAt192k", 192000.0, 300, { { params (20, 100.0f, 100.0f), 60000 }, { params (1, 0.0f, 0.0f), 30000 } } },
    };
}

float inputAt (std::size_t t, bool bad)
{
    if (bad && t % 97 == 0)
        return t % 3 == 0 ? std::numeric_limits<float>::quiet_NaN() : (t % 3 == 1 ? std::numeric_limits<float>::infinity() : 3e38f);
    return 0.6f * std::sin (0.0131f * static_cast<float> (t % 5000)) * (t % 7000 < 3000 ? 1.0f : 0.0f)
           + 0.2f * std::sin (0.37f * static_cast<float> (t % 3001));
}

// Renders a case in blocks of 1 up to the largest block, the runs in the given width and the sample
// loop in the baseline side by side.
void compareRuns (const Case& c, lanes::Width width)
{
    ReverbEffect fast, reference;
    reference.setReferenceLoop (true);
    for (auto* reverb : { &fast, &reference })
    {
        reverb->setParams (c.phases.front().params);
        ASSERT_TRUE (reverb->prepare (c.rate, c.maxBlock));
    }
    const std::size_t blocks[] { 256, 1, 1024, 77, 64, 65, 15, 300, 129, 63, 512 };
    std::size_t done = 0, b = 0;
    for (const auto& phase : c.phases)
    {
        for (auto* reverb : { &fast, &reference })
        {
            reverb->setParams (phase.params);
            if (phase.clear)
                reverb->clear();
        }
        for (std::size_t inPhase = 0; inPhase < phase.samples; ++b)
        {
            const auto n = std::min ({ blocks[b % std::size (blocks)], phase.samples - inPhase, static_cast<std::size_t> (c.maxBlock) });
            std::vector<float> left (n), right (n);
            for (std::size_t i = 0; i < n; ++i)
            {
                left[i] = inputAt (done + i, phase.badInput);
                right[i] = -0.5f * inputAt (done + i + 11, false);
            }
            auto outLeft = left, outRight = right;
            lanes::widthLimit = width;
            fast.process (outLeft.data(), outRight.data(), n);
            lanes::widthLimit = lanes::Width::baseline;
            reference.process (left.data(), right.data(), n);
            for (std::size_t i = 0; i < n; ++i)
            {
                ASSERT_EQ (std::memcmp (&outLeft[i], &left[i], sizeof (float)), 0)
                    << c.name << ": left, sample " << done + i << ": " << outLeft[i] << " vs " << left[i];
                ASSERT_EQ (std::memcmp (&outRight[i], &right[i], sizeof (float)), 0)
                    << c.name << ": right, sample " << done + i << ": " << outRight[i] << " vs " << right[i];
            }
            ASSERT_EQ (fast.isSilent(), reference.isSilent()) << c.name << ", sample " << done;
            inPhase += n;
            done += n;
        }
    }
}
} // namespace

// The reverb's runs, in the widest lanes and in the baseline, against its sample loop in the
// baseline, bit for bit.
TEST (ReverbRunsTest, RunsMatchTheSampleLoopBitForBit)
{
    testing::WidestAgain restore;
    for (const auto width : testing::widthsThisCpuRuns ({ lanes::Width::avx512, lanes::Width::baseline }))
        for (const auto& c : cases())
        {
            SCOPED_TRACE (static_cast<int> (width));
            compareRuns (c, width);
        }
}
} // namespace tarvelo::dsp
