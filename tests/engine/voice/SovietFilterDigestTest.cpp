#include "engine/voice/SovietFilter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

// The filter's outputs over a table of settings, pinned by digests recorded once: a change to any
// bit the filter computes, in its kernels or in what feeds them, fails here. A change meant to
// alter the sound records the digests again.
namespace tarvelo::dsp
{
namespace
{
constexpr std::size_t kPairs = 3;
constexpr int kSamples = 3000;

struct DigestCase
{
    std::string name;
    std::uint32_t factor;
    double resonance;
    double driveDb;
    bool bandpass;
    bool switchesMode; // to the other mode halfway
    std::uint64_t digest;
};

std::uint64_t fold (std::uint64_t digest, double value)
{
    unsigned char bytes[sizeof value];
    std::memcpy (bytes, &value, sizeof value);
    for (const auto b : bytes)
        digest = (digest ^ b) * 0x100000001b3ull;
    return digest;
}

// Three stereo pairs through one batch, then one filter alone, over a cutoff sweep; each channel
// gets its own mix of saws, loud enough to reach the saturations.
std::uint64_t render (const DigestCase& c)
{
    std::array<SovietFilter, 2 * kPairs + 1> filters;
    for (auto& f : filters)
    {
        EXPECT_TRUE (f.prepare (48000.0, c.factor));
        EXPECT_TRUE (f.setParameters ({ 300.0, c.resonance, c.driveDb, c.bandpass }));
        f.reset();
    }
    std::array<SovietFilter*, kPairs> left, right;
    for (std::size_t p = 0; p < kPairs; ++p)
    {
        left[p] = &filters[2 * p];
        right[p] = &filters[2 * p + 1];
    }
    std::uint64_t digest = 0xcbf29ce484222325ull;
    for (int n = 0; n < kSamples; ++n)
    {
        if (n % 16 == 0)
        {
            const double cutoff = 300.0 * std::pow (2.0, 5.0 * n / kSamples);
            const bool bandpass = c.switchesMode && n >= kSamples / 2 ? ! c.bandpass : c.bandpass;
            for (auto& f : filters)
                EXPECT_TRUE (f.setParameters ({ cutoff, c.resonance, c.driveDb, bandpass }));
        }
        std::array<double, kPairs> inL, inR, outL, outR;
        for (std::size_t p = 0; p < kPairs; ++p)
        {
            const double t = n / 48000.0;
            inL[p] = 1.5 * std::fmod (t * (110.0 + 37.0 * p), 1.0) - 0.75;
            inR[p] = 1.2 * std::fmod (t * (165.0 + 23.0 * p), 1.0) - 0.6 + 0.3 * inL[p];
        }
        EXPECT_TRUE (SovietFilter::processStereo (left.data(), right.data(), inL.data(), inR.data(), outL.data(),
                                                  outR.data(), kPairs));
        for (std::size_t p = 0; p < kPairs; ++p)
            digest = fold (fold (digest, outL[p]), outR[p]);
        digest = fold (digest, filters.back().processSample (inL[0] - inR[1]));
    }
    return digest;
}
} // namespace

TEST (SovietFilterDigest, OutputsKeepTheirRecordedBits)
{
    const DigestCase cases[] {
        { "LP, factor 4", 4, 0.5, 0.0, false, false, 0x7edf2179dab9a99bull },
        { "BP near self-oscillation, factor 4", 4, 0.97, 6.0, true, false, 0xf0bd2d1c3fced66full },
        { "LP to BP, factor 2", 2, 0.8, -12.0, false, true, 0x3123a41822664c22ull },
        { "BP to LP, factor 8", 8, 0.3, 12.0, true, true, 0xafd1edf31af29092ull },
        { "LP at full resonance, factor 8", 8, 1.0, 3.0, false, false, 0x80b1bd0165315a24ull },
    };
    for (const auto& c : cases)
        EXPECT_EQ (render (c), c.digest) << c.name << ": 0x" << std::hex << render (c) << "ull";
}
} // namespace tarvelo::dsp
