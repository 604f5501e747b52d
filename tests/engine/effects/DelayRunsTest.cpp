/*
 * Renders the same noise through two delay effects, one of them set to the reference loop, and
 * compares the outputs bit for bit. Each case is a list of phases that change the settings or
 * trigger an event while the delays keep their state. The comparison cuts the phases into blocks
 * of changing length, makes the same calls on both delays and stops a case at the first
 * difference. The test repeats the whole list for three lane widths through one global limit,
 * which it sets back at the end.
 */
#include "engine/effects/DelayEffect.h"
#include "engine/voice/LaneKernels.h"

#include "tests/engine/effects/EffectTestSignals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
// One stretch of a render: the settings it runs at, its length and what happens at its start.
struct Phase
{
    DelayChainSettings settings;
    std::size_t samples;
    // An event takes effect once, with the first block of its phase. The settings are applied
    // again before every block.
    enum class Event
    {
        none,
        clear,      // requestClear
        nan,        // a NaN in the first block: the delay faults until the next clear
        overflow,   // input so loud that the line's next sample overflows
        tiny,       // input below the line's flush threshold
        tempo,      // host tempo 137 bpm
    } event = Event::none;
};

struct RunCase
{
    const char* name;
    double sampleRate;
    std::vector<Phase> phases;
};

// Leaves active, sync and division at their defaults. off and synced change those on a copy, so
// settled can be reused in many phases.
DelayChainSettings at (float timeMs, float feedback, float mix, float drift = 0.0f, float color = 0.0f)
{
    DelayChainSettings s;
    s.timeMs = timeMs;
    s.feedback = feedback;
    s.mix = mix;
    s.drift = drift;
    s.color = color;
    return s;
}

DelayChainSettings off (DelayChainSettings s)
{
    s.active = false;
    return s;
}

// Has an effect only once the delay knows a tempo, and preparing forgets it. That is why the tempo
// case sends its event in the first phase, after the prepare.
DelayChainSettings synced (DelayChainSettings s, std::int32_t division)
{
    s.sync = true;
    s.division = division;
    return s;
}

using Event = Phase::Event;

// The sample rate sets the delay in samples: at 1000 Hz, 20 ms is 20 samples and 21.5 ms falls
// between two. 2000 ms at 44100 Hz is 88200 samples, so 200000 are needed to hear the second
// repeat.
std::vector<RunCase> cases()
{
    const auto settled = at (375.0f, 35.0f, 20.0f);
    return {
        { "default", 48000.0, { { settled, 60000 } } },
        { "long delay, full feedback", 44100.0, { { at (2000.0f, 100.0f, 100.0f), 200000 } } },
        { "feedback 0 and 50", 96000.0, { { at (500.0f, 0.0f, 50.0f), 60000 }, { at (500.0f, 50.0f, 70.0f), 60000 } } },
        { "shortest delay", 44100.0, { { at (20.0f, 90.0f, 100.0f), 30000 }, { at (20.0f, 50.0f, 30.0f), 20000 } } },
        // 20 and 40 samples of delay: runs shorter than a block, or none
        { "delay shorter than a run", 1000.0, { { at (20.0f, 90.0f, 60.0f), 5000 }, { at (40.0f, 80.0f, 100.0f), 5000 },
                                                { at (21.5f, 60.0f, 40.0f), 5000 } } },
        { "time changes mid-block", 48000.0,
          { { settled, 20000 }, { at (113.7f, 60.0f, 20.0f), 300 }, { at (800.0f, 60.0f, 20.0f), 700 },
            { at (1234.5f, 60.0f, 20.0f), 30000 }, { at (33.3f, 70.0f, 0.0f), 20000 } } },
        { "tempo sync", 48000.0,
          { { synced (settled, 2), 10000, Event::tempo }, { synced (settled, 9), 20000 }, { synced (settled, 7), 20000 },
            { settled, 10000 } } },
        { "drift and colour moving", 48000.0,
          { { settled, 20000 }, { at (375.0f, 50.0f, 40.0f, 40.0f, 30.0f), 20000 }, { at (375.0f, 50.0f, 40.0f), 30000 },
            { at (375.0f, 50.0f, 40.0f, 0.0f, 60.0f), 9000 }, { at (375.0f, 50.0f, 40.0f), 20000 },
            { at (375.0f, 50.0f, 40.0f, 100.0f, 0.0f), 8000 }, { at (375.0f, 50.0f, 40.0f), 30000 } } },
        { "mix and feedback ramps", 96000.0,
          { { settled, 20000 }, { at (375.0f, 90.0f, 100.0f), 500 }, { at (375.0f, 10.0f, 0.0f), 3000 },
            { at (375.0f, 60.0f, 55.0f), 20000 } } },
        { "switched off, rung out, on again", 48000.0,
          { { at (20.0f, 50.0f, 50.0f), 10000 }, { off (at (20.0f, 50.0f, 50.0f)), 30000 }, { at (25.0f, 40.0f, 50.0f), 10000 },
            { off (at (300.0f, 90.0f, 100.0f)), 30000 }, { at (300.0f, 40.0f, 50.0f), 10000 } } },
        { "faults and clears", 48000.0,
          { { settled, 10000 }, { settled, 5000, Event::nan }, { settled, 10000, Event::clear },
            { at (100.0f, 90.0f, 100.0f), 10000, Event::overflow }, { settled, 10000, Event::clear },
            { settled, 20000, Event::tiny } } },
    };
}

void applyEvent (Event event, DelayEffect& delay, test::StereoBuffer& in)
{
    // For a block of 256 this is sample 128, so there is ordinary signal on both sides of the bad
    // value.
    const std::size_t middle = in.size() / 2;
    switch (event)
    {
        case Event::clear:
            delay.requestClear();
            break;
        case Event::nan:
            in.left[middle] = std::numeric_limits<float>::quiet_NaN();
            break;
        case Event::overflow:
            in.left[middle] = in.right[middle] = 3.0e38f;
            break;
        case Event::tiny:
            // Gives a repeating pattern from 0 to 6e-21. It depends on i alone, so the second
            // call, for the other delay, writes the same values again.
            for (std::size_t i = 0; i < in.size(); ++i)
                in.left[i] = in.right[i] = 1.0e-21f * static_cast<float> (i % 7);
            break;
        case Event::tempo:
            delay.setHostTempo (137.0);
            break;
        case Event::none:
            break;
    }
}

// Renders a case through a delay in blocks of 1..1024, fast and reference side by side.
void compareRuns (const RunCase& c)
{
    DelayEffect fast, reference;
    reference.setReferenceLoop (true);
    for (auto* delay : { &fast, &reference })
    {
        // Applied before preparing, so both delays begin settled at the first phase and not on a
        // ramp from the defaults.
        delay->applyChainSettings (c.phases.front().settings);
        ASSERT_TRUE (delay->prepareToPlay (c.sampleRate, 1024));
    }
    // Lengths just below, at and above powers of two, such as 15, 16, 64, 77 and 129, make the
    // block ends fall at many offsets. None may exceed the 1024 given to prepareToPlay.
    const std::size_t blocks[] { 256, 1, 1024, 77, 64, 15, 300, 129, 16, 512 };
    std::size_t done = 0, b = 0;
    for (const auto& phase : c.phases)
    {
        for (std::size_t inPhase = 0; inPhase < phase.samples; ++b)
        {
            const auto n = std::min (blocks[b % std::size (blocks)], phase.samples - inPhase);
            auto in = test::noise (n, 0.5f, static_cast<std::uint32_t> (done + 1));
            for (auto* delay : { &fast, &reference })
            {
                // The event may change the input, so both delays must have had it before the input
                // is copied below.
                if (inPhase == 0)
                    applyEvent (phase.event, *delay, in);
                delay->applyChainSettings (phase.settings);
            }
            auto out = in;
            fast.process (out.left.data(), out.right.data(), n);
            reference.process (in.left.data(), in.right.data(), n);
            for (std::size_t i = 0; i < n; ++i)
            {
                // The sample number counts from the start of the case and not of the phase, so it
                // can be found again in a full render.
                ASSERT_EQ (std::memcmp (&out.left[i], &in.left[i], sizeof (float)), 0)
                    << c.name << ": left, sample " << done + i << " of block " << b;
                ASSERT_EQ (std::memcmp (&out.right[i], &in.right[i], sizeof (float)), 0)
                    << c.name << ": right, sample " << done + i << " of block " << b;
            }
            inPhase += n;
            done += n;
        }
    }
}
} // namespace

// The delay's runs against its sample loop, bit for bit, in the widest lanes and the narrower builds.
TEST (DelayRunsTest, RunsMatchTheSampleLoopBitForBit)
{
    // The limit is global and would otherwise stay narrow for later tests. A destructor sets it
    // back even when an exception leaves the loop.
    struct WidestAgain
    {
        ~WidestAgain() { lanes::widthLimit = lanes::Width::avx512; }
    } restore;
    for (const auto width : { lanes::Width::avx512, lanes::Width::avx2, lanes::Width::baseline })
    {
        // Takes effect for both delays, so the reference is rendered under the same limit as the
        // fast one.
        lanes::widthLimit = width;
        for (const auto& c : cases())
        {
            SCOPED_TRACE (static_cast<int> (width));
            compareRuns (c);
        }
    }
}
} // namespace tarvelo::dsp
