/*
 * Compares two loops of the saturation stage, the fast one and the reference one, and demands
 * identical bits. Each case is rendered twice from the same generated input, once per loop, with
 * the same block lengths and amount changes. The signals and amounts are picked to cover silence,
 * hard edges, ordinary material, signed zeros and non-finite samples. A change to the arithmetic
 * in only one of the loops, even to its rounding, can fail here.
 */
#include "engine/output/OutputSaturation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>
#include <xmmintrin.h>

namespace tarvelo::dsp
{
namespace
{
enum class Signal
{
    silent,
    fullScale,
    music,
    zerosAndBadValues,
};

struct Case
{
    double sampleRate;
    std::vector<float> amounts; // one per segment; the stage smooths toward each in turn
    Signal signal;
};

std::vector<float> makeSignal (Signal signal, std::size_t n, double sampleRate, int channel)
{
    std::vector<float> x (n, 0.0f);
    // A fixed seed per channel makes the noise repeatable, so both renders get the same samples
    // while left and right differ.
    std::uint32_t noise = 12345u + static_cast<std::uint32_t> (channel);
    for (std::size_t i = 0; i < n; ++i)
    {
        const auto t = static_cast<double> (i) / sampleRate;
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 give 0 up to just under 2; subtracting 1 yields the
        // range -1 to just under 1.
        const auto white = static_cast<double> (noise >> 8) / 8388608.0 - 1.0;
        switch (signal)
        {
            case Signal::silent: break;
            case Signal::fullScale: x[i] = (i / 37) % 2 == 0 ? 1.0f : -1.0f; break;
            case Signal::music:
                x[i] = static_cast<float> (0.7 * std::sin (2.0 * 3.14159265358979 * (220.0 + 110.0 * channel) * t) + 0.2 * white);
                break;
            case Signal::zerosAndBadValues:
                // Every fifth sample is a zero with alternating sign: +0 at 0, -0 at 5, +0 at 10.
                x[i] = i % 5 == 0 ? (i % 10 == 0 ? 0.0f : -0.0f) : static_cast<float> (1.5 * white);
                break;
        }
    }
    if (signal == Signal::zerosAndBadValues)
    {
        for (std::size_t i = 100; i < n; i += 997)
            x[i] = std::numeric_limits<float>::quiet_NaN();
        // The step is odd, so the sign alternates: +infinity at 300, -infinity at 1799.
        for (std::size_t i = 300; i < n; i += 1499)
            x[i] = (i % 2 == 0 ? 1.0f : -1.0f) * std::numeric_limits<float>::infinity();
        for (std::size_t i = 700; i < n; i += 2003)
            x[i] = 40.0f;
    }
    return x;
}

struct Output
{
    std::vector<float> left, right;
};

// Each amount segment runs 0.15 s in blocks of 1, 2, 3, ... 1024 samples, cycling; the new amount
// is set at a segment start, so the smoothed amount moves inside the blocks that follow.
Output render (const Case& c, bool reference)
{
    OutputSaturation stage;
    stage.setReferenceLoop (reference);
    stage.prepare (c.sampleRate);
    stage.setAmount (c.amounts.front());
    // Makes the first amount take effect at once. Later amounts are only set, so they are
    // approached gradually.
    stage.reset();
    const auto segment = static_cast<std::size_t> (0.15 * c.sampleRate);
    const auto n = segment * c.amounts.size();
    // The buffers start as the input and are overwritten in place by the stage.
    Output out { makeSignal (c.signal, n, c.sampleRate, 0), makeSignal (c.signal, n, c.sampleRate, 1) };
    std::size_t done = 0, block = 1;
    while (done < n)
    {
        const auto segmentIndex = done / segment;
        stage.setAmount (c.amounts[segmentIndex]);
        const auto segmentEnd = (segmentIndex + 1) * segment;
        // Cuts a block at the segment end, so that each amount is set on the first sample of its
        // segment.
        const auto count = std::min ({ block, n - done, segmentEnd - done });
        stage.process (out.left.data() + done, out.right.data() + done, count);
        done += count;
        // Lengths go 1, 3, 7 and so on to 1023 and 2047, then restart at 1. Being odd, they also
        // reach the leftover samples of a loop that works in groups.
        block = block >= 1024 ? 1 : block * 2 + 1;
    }
    return out;
}

// Comparing bytes lets equal NaNs match and tells -0 from +0; the float operator does the opposite
// in both cases.
bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
}
} // namespace

TEST (OutputSaturationReference, FastLoopMatchesTheReferenceLoopBitForBit)
{
    const auto previous = _mm_getcsr();
    // 0x8000 flushes tiny results to zero and 0x0040 reads tiny inputs as zero, which affects the
    // bits of decaying signals.
    _mm_setcsr (previous | 0x8040); // flush-to-zero, as in the processor
    const std::vector<Case> cases {
        { 48000.0, { 0.0f }, Signal::music },
        { 48000.0, { 0.01f }, Signal::music },
        { 48000.0, { 0.25f }, Signal::music },
        { 48000.0, { 0.5f }, Signal::music },
        { 48000.0, { 1.0f }, Signal::music },
        { 44100.0, { 0.5f, 0.5f, 0.9f, 0.3f }, Signal::music },
        { 96000.0, { 1.0f, 0.0f, 0.0f, 0.8f, 0.81f }, Signal::music },
        { 48000.0, { 0.5f, 1.0f, 0.5f }, Signal::fullScale },
        { 44100.0, { 0.25f, 0.85f }, Signal::fullScale },
        { 48000.0, { 0.5f, 0.0f }, Signal::silent },
        { 96000.0, { 1.0f }, Signal::silent },
        { 48000.0, { 0.5f }, Signal::zerosAndBadValues },
        { 44100.0, { 0.01f, 1.0f, 0.25f }, Signal::zerosAndBadValues },
        { 96000.0, { 0.82f, 0.79f }, Signal::zerosAndBadValues },
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const auto fast = render (cases[i], false);
        const auto reference = render (cases[i], true);
        EXPECT_TRUE (sameBits (fast.left, reference.left)) << "case " << i;
        EXPECT_TRUE (sameBits (fast.right, reference.right)) << "case " << i;
    }
    // The mode belongs to the thread and would leak into later tests. EXPECT carries on after a
    // failure, so this line is still reached; an ASSERT above could skip it.
    _mm_setcsr (previous);
}
} // namespace tarvelo::dsp
