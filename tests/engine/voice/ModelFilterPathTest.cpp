/*
 * Drives ModelFilterPath, which mixes a ladder and a Soviet filter, one sample at a time through a
 * FilterBatch. Each sample follows the same order: clear the batch, enqueue the frame with both
 * inputs, run the batch, then add the path's output to l and r. The tests compare the results with
 * a lone SovietFilter or with a second path that reached the same point by another route. Most
 * comparisons are exact, so a change that merely reorders floating-point work can fail them.
 * Filter state lives in the path between samples, which is why resets, first uses and channel
 * sharing get tests of their own.
 */
#include "engine/voice/ModelFilterPath.h"

#include "engine/voice/FilterBatch.h"
#include "engine/voice/VoiceMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr double kRate = 48000.0;

// A pure function of n, so two paths can be given the same signal at different times. It stays
// within 0.5 and moves by less than 0.04 per sample.
double input (int n)
{
    return 0.4 * std::sin (0.031 * n) + 0.1 * std::sin (0.27 * n);
}

TEST (ModelFilterPathTest, FullySovietPathIsScaledSovietOutput)
{
    auto path = std::make_unique<ModelFilterPath>();
    ASSERT_TRUE (path->prepare (kRate));
    auto reference = std::make_unique<SovietFilter>();
    ASSERT_TRUE (reference->prepare (kRate, ModelFilterPath::kOversampling));
    // The last value is the model position: 0 is all ladder, 1 is all Soviet and values between
    // blend the two. At 1 the ladder has nothing to add, hence the zero ladder jobs below.
    const ModelPathFrame frame { 1500.0, 0.5, 9.0, 1, false, 1.0 };
    ASSERT_TRUE (reference->setParameters ({ 1500.0, 0.5, voicemath::sovietDriveDb (9.0), false }));
    reference->reset();
    FilterBatch batch;
    for (int n = 0; n < 400; ++n)
    {
        // Clearing for each sample makes the job counts below refer to this sample alone.
        batch.clear();
        ASSERT_TRUE (path->enqueue (frame, input (n), input (n), batch));
        EXPECT_EQ (batch.ladderJobs(), 0u);
        EXPECT_EQ (batch.sovietJobs(), 1u); // identical channels run once
        ASSERT_TRUE (batch.run());
        double l = 0.0, r = 0.0;
        path->addOutput (1.0, l, r);
        const auto expected = ModelFilterPath::kSovietGain * reference->processSample (input (n));
        // Exact equality holds because the reference gets the same parameters, oversampling and
        // input, and the gain is applied in the same way.
        ASSERT_EQ (l, expected) << n;
        ASSERT_EQ (r, expected) << n;
    }
}

TEST (ModelFilterPathTest, ChannelsSplitFromSharedStateAndHalfwayBlendsBothModels)
{
    auto path = std::make_unique<ModelFilterPath>();
    ASSERT_TRUE (path->prepare (kRate));
    ModelPathFrame frame { 1200.0, 0.3, 0.0, 1, false, 0.5 };
    FilterBatch batch;
    double l = 0.0, r = 0.0;
    for (int n = 0; n < 200; ++n)
    {
        batch.clear();
        ASSERT_TRUE (path->enqueue (frame, input (n), input (n), batch));
        ASSERT_TRUE (batch.run());
        l = r = 0.0;
        path->addOutput (frame.model, l, r);
        EXPECT_EQ (l, r);
    }
    // While both inputs have been identical since the start, the right channel has no state of its
    // own and copies the left.
    EXPECT_EQ (path->getLadderShare(), ModelFilterPath::followsLeft);
    EXPECT_EQ (path->getSovietShare(), ModelFilterPath::followsLeft);
    batch.clear();
    // A difference of 0.001 between the inputs is enough to split the channels. At model 0.5 both
    // filters are needed, so two channels make two ladder jobs and two Soviet jobs.
    ASSERT_TRUE (path->enqueue (frame, input (200), input (200) + 1e-3, batch));
    EXPECT_EQ (batch.ladderJobs(), 2u);
    EXPECT_EQ (batch.sovietJobs(), 2u);
    ASSERT_TRUE (batch.run());
    double l2 = 0.0, r2 = 0.0;
    path->addOutput (frame.model, l2, r2);
    // The right channel must go on from the state it shared with the left. Starting from an empty
    // filter would set it apart from the left by far more than the tiny input difference.
    EXPECT_NEAR (l2, r2, 0.01);
    EXPECT_NEAR (l2, l, 0.05); // continues without a jump
    EXPECT_EQ (path->getLadderShare(), ModelFilterPath::independent);
}

TEST (ModelFilterPathTest, LadderRefusalFailsTheEnqueueWhileTheSovietMappingClamps)
{
    auto path = std::make_unique<ModelFilterPath>();
    ASSERT_TRUE (path->prepare (kRate));
    FilterBatch batch;
    // 25000 Hz lies above half the 48 kHz rate, and the ladder side refuses it. The next call uses
    // the same path and batch, so a refusal must not stop later frames from being accepted.
    EXPECT_FALSE (path->enqueue ({ 25000.0, 0.3, 0.0, 0, false, 0.0 }, 0.1, 0.1, batch));
    EXPECT_TRUE (path->enqueue ({ 25000.0, 2.0, 40.0, 1, false, 1.0 }, 0.1, 0.1, batch));
    // The Soviet side pulls each value to its limit instead: cutoff 25000 to 20000 Hz, resonance 2
    // to 1, and the drive to 12 dB.
    EXPECT_EQ (path->getSoviet (0).getParameters().cutoffHz, 20000.0);
    EXPECT_EQ (path->getSoviet (0).getParameters().resonance, 1.0);
    EXPECT_EQ (path->getSoviet (0).getParameters().driveDb, 12.0);
}

// Renders n samples of a stereo input through the path and returns the outputs in order.
std::vector<double> renderPath (ModelFilterPath& path, const ModelPathFrame& frame, int n, int offset)
{
    std::vector<double> out;
    FilterBatch batch;
    for (int i = 0; i < n; ++i)
    {
        batch.clear();
        // The right input is scaled and five samples ahead, so the channels differ and sharing
        // does not hide a fault in one of them. EXPECT is used because ASSERT needs a function
        // that returns void.
        EXPECT_TRUE (path.enqueue (frame, input (i + offset), 0.7 * input (i + offset + 5), batch));
        EXPECT_TRUE (batch.run());
        double l = 0.0, r = 0.0;
        path.addOutput (frame.model, l, r);
        out.push_back (l);
        out.push_back (r);
    }
    return out;
}

TEST (ModelFilterPathTest, ResetPathRendersWhatAFreshPathRenders)
{
    struct Use
    {
        ModelPathFrame before, after;
    };
    // The rows cross from ladder to ladder with vintage switched off, from ladder to Soviet and
    // back, between two blends, and between identical settings. State left by the first use would
    // show in whichever filter the second use needs.
    const Use uses[] = {
        { { 900.0, 0.9, 12.0, 0, true, 0.0 }, { 1500.0, 0.5, 6.0, 0, false, 0.0 } },
        { { 900.0, 0.9, 12.0, 0, false, 0.0 }, { 1500.0, 0.5, 6.0, 1, false, 1.0 } },
        { { 700.0, 0.8, 20.0, 2, false, 1.0 }, { 2500.0, 0.4, 3.0, 0, true, 0.0 } },
        { { 700.0, 0.8, 20.0, 1, true, 0.4 }, { 2500.0, 0.4, 3.0, 2, true, 0.7 } },
        { { 1500.0, 0.5, 6.0, 1, true, 0.5 }, { 1500.0, 0.5, 6.0, 1, true, 0.5 } },
    };
    for (const auto& use : uses)
    {
        auto fresh = std::make_unique<ModelFilterPath>();
        auto reused = std::make_unique<ModelFilterPath>();
        ASSERT_TRUE (fresh->prepare (kRate));
        ASSERT_TRUE (reused->prepare (kRate));
        // The offset of 17 gives the earlier use a different signal from the one compared later,
        // and its output is dropped.
        renderPath (*reused, use.before, 300, 17);
        reused->reset();
        // Each vector holds 600 values, left and right in turn, and they must match exactly. A
        // reset that left a smoother part of the way to its target would show in the first
        // samples.
        EXPECT_EQ (renderPath (*reused, use.after, 300, 0), renderPath (*fresh, use.after, 300, 0)) << use.before.model;
    }
}

// A path's first use set up ahead of its first sample (as the held ladder lanes need it) renders
// what a path enqueued at its first use renders, and takes the channels it was counted for.
TEST (ModelFilterPathTest, AFirstUseStartedAheadRendersAsOneStartedByEnqueue)
{
    enum class Before
    {
        reset,
        inUse,
        referenceKernels
    };
    struct Start
    {
        const char* name;
        ModelPathFrame frame;
        double firstLeft, firstRight; // the first sample's inputs
        bool mono;
        Before before;
        int counted; // startingLadderChannels
        int held;    // bareLadderChannels after the start
    };
    const ModelPathFrame bare { 1300.0, 0.6, 6.0, 0, false, 0.0 };
    // A count of 0 means the path does not qualify for an early start: vintage, a blend, a refused
    // cutoff, a path in use or the reference kernels. In "stereo from silence" two channels are
    // counted, but both first inputs are 0.0, so the right one still follows the left and one is
    // held.
    const Start starts[] = {
        { "mono", bare, 0.25, 0.25, true, Before::reset, 1, 1 },
        { "stereo", bare, 0.25, -0.1, false, Before::reset, 2, 2 },
        { "stereo from silence", bare, 0.0, 0.0, false, Before::reset, 2, 1 },
        { "vintage", { 1300.0, 0.6, 6.0, 0, true, 0.0 }, 0.25, 0.25, true, Before::reset, 0, 0 },
        { "model blend", { 1300.0, 0.6, 6.0, 1, false, 0.5 }, 0.25, 0.25, true, Before::reset, 0, 0 },
        { "cutoff out of range", { 25000.0, 0.6, 6.0, 0, false, 0.0 }, 0.25, 0.25, true, Before::reset, 0, 0 },
        { "path in use", bare, 0.25, 0.25, true, Before::inUse, 0, 0 },
        { "reference kernels", bare, 0.25, 0.25, true, Before::referenceKernels, 0, 0 },
    };
    ReferenceKernels reference;
    reference.ladder = true;
    for (const auto& start : starts)
    {
        SCOPED_TRACE (start.name);
        auto ahead = std::make_unique<ModelFilterPath>();
        auto enqueued = std::make_unique<ModelFilterPath>();
        for (auto* path : { ahead.get(), enqueued.get() })
        {
            ASSERT_TRUE (path->prepare (kRate));
            if (start.before == Before::referenceKernels)
                path->useReferenceKernels (reference);
            // Both paths get the same history, so the reset has something to clear. The "path in
            // use" row skips that reset and must therefore count 0.
            renderPath (*path, { 700.0, 0.9, 20.0, 0, true, 0.0 }, 50, 3); // a previous note's state
            if (start.before != Before::inUse)
                path->reset();
        }
        // The count is asked before anything starts, since it depends on the path being unused.
        // Rows that count 0 end here and startLadders is not called for them.
        ASSERT_EQ (ahead->startingLadderChannels (start.frame, start.mono), start.counted);
        if (start.counted == 0)
            continue;
        ahead->startLadders (start.frame, start.firstLeft, start.firstRight);
        EXPECT_FALSE (ahead->isUnused());
        EXPECT_EQ (ahead->bareLadderChannels (start.frame), start.held);
        // One batch per path lets the two run separately while receiving the same first sample.
        FilterBatch batch[2];
        double first[2][2] {};
        ModelFilterPath* paths[2] { ahead.get(), enqueued.get() };
        for (int k = 0; k < 2; ++k)
        {
            // The path started ahead is still enqueued with the same first inputs. Starting sets
            // up the ladders; this call renders the sample.
            ASSERT_TRUE (paths[k]->enqueue (start.frame, start.firstLeft, start.firstRight, batch[k]));
            ASSERT_TRUE (batch[k].run());
            paths[k]->addOutput (0.0, first[k][0], first[k][1]);
        }
        EXPECT_EQ (first[0][0], first[1][0]);
        EXPECT_EQ (first[0][1], first[1][1]);
        EXPECT_EQ (renderPath (*ahead, start.frame, 200, 9), renderPath (*enqueued, start.frame, 200, 9));
        // Equal output is not enough, as a difference in the ladder's state might be heard only
        // later, so the cores are compared too.
        for (int c = 0; c < 2; ++c)
            EXPECT_TRUE (ahead->getLadder (c).hasSameCore (enqueued->getLadder (c))) << c;
    }
}

// Turning vintage off on ladders that already rest with it off is skipped; the path that always
// sets it (the reference bookkeeping) must hold the same ladders and render the same bits.
TEST (ModelFilterPathTest, SkippedVintageOffLeavesTheLaddersAsSettingIt)
{
    ReferenceKernels always;
    always.bookkeeping = true;
    for (unsigned run = 0; run < 40; ++run)
    {
        auto fast = std::make_unique<ModelFilterPath>();
        auto full = std::make_unique<ModelFilterPath>();
        ASSERT_TRUE (fast->prepare (kRate));
        ASSERT_TRUE (full->prepare (kRate));
        full->useReferenceKernels (always);
        // Each run has its own seed, and run 0 starts at 1. Unsigned arithmetic wraps, so the
        // sequence repeats exactly and a failing run and op can be reproduced.
        unsigned state = run * 2654435761u + 1u;
        const auto next = [&state] (unsigned n) {
            state = state * 1664525u + 1013904223u;
            // The upper 16 bits are used because the low bits of such a generator repeat after
            // short periods. The result lies in 0 to n - 1.
            return (state >> 16) % n;
        };
        ModelPathFrame frame { 1200.0, 0.6, 9.0, 0, false, 0.0 };
        for (int op = 0; op < 120; ++op)
        {
            // The choices are drawn once, before the loop over the paths, so both paths get the
            // same operation. Kinds 4 and 5 change nothing and simply render on.
            const auto kind = next (6);
            const bool on = next (3) == 0, instant = next (2) == 0;
            for (auto* path : { fast.get(), full.get() })
                if (kind == 0)
                    path->setVintage (on, instant);
                else if (kind == 1)
                    path->reset();
                else if (kind == 2)
                    path->resetLadders();
            if (kind == 3)
            {
                // The frame is kept between operations, so a vintage or model change holds until
                // kind 3 is drawn again.
                frame.vintage = on;
                frame.model = next (4) == 0 ? 0.5 : 0.0;
            }
            const auto n = static_cast<int> (1 + next (300));
            const auto seed = static_cast<int> (next (1000));
            // Lengths run from 1 to 300 samples, so the next operation can arrive while a smoother
            // is still moving.
            ASSERT_EQ (renderPath (*fast, frame, n, seed), renderPath (*full, frame, n, seed)) << run << " " << op;
            for (int c = 0; c < 2; ++c)
            {
                const auto& a = fast->getLadder (c);
                const auto& b = full->getLadder (c);
                ASSERT_EQ (a.isVintage(), b.isVintage());
                ASSERT_EQ (a.getVintagePosition(), b.getVintagePosition());
                ASSERT_EQ (a.getSmoothedCutoffHz(), b.getSmoothedCutoffHz());
                ASSERT_TRUE (a.hasSameCore (b)) << run << " " << op << " " << c;
            }
        }
    }
}
} // namespace
} // namespace tarvelo::dsp
