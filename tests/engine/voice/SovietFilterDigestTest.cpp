#include "engine/voice/SovietFilter.h"

#include "engine/voice/LaneKernels.h"
#include "support/WidestLanes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

// The filter's outputs over a table of settings, pinned by digests recorded once: a change to any
// bit the filter computes, in its kernels or in what feeds them, fails here, in either build. A
// change meant to alter the sound records the digests again. The filter calls the C library's exp,
// log, pow and tanh, whose last bits may differ between its variants: the digests hold for the
// variants an x86-64 with FMA and AVX2 gets from Debian 12's library, and the test skips elsewhere.
namespace tarvelo::dsp
{
namespace
{
constexpr std::size_t kPairs = SovietFilter::kMaxBatchPairs;
constexpr int kSamples = 3000;

struct DigestCase
{
    std::string name;
    std::uint32_t factor;
    double resonance;
    double driveDb;
    bool bandpass;
    bool switchesMode; // to the other mode halfway
    bool mixedFactors; // the pairs at 2, 4 and 8 in turn, the factor given to the filter alone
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

// Eight stereo pairs through one batch, then one filter alone, over a cutoff sweep; each channel
// gets its own mix of saws, loud enough to reach the saturations.
std::uint64_t render (const DigestCase& c)
{
    std::array<SovietFilter, 2 * kPairs + 1> filters;
    for (std::size_t i = 0; i < filters.size(); ++i)
    {
        auto& f = filters[i];
        constexpr std::uint32_t kFactors[] { 2, 4, 8 };
        EXPECT_TRUE (f.prepare (48000.0, c.mixedFactors && i + 1 < filters.size() ? kFactors[i / 2 % 3] : c.factor));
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
    if (! __builtin_cpu_supports ("fma") || ! __builtin_cpu_supports ("avx2"))
        GTEST_SKIP() << "digests recorded with the C library's FMA and AVX2 variants";
    testing::WidestAgain widestAgain;
    const DigestCase cases[] {
        { "LP, factor 4", 4, 0.5, 0.0, false, false, false, 0x35a5fe7071b5a17bull },
        { "BP near self-oscillation, factor 4", 4, 0.97, 6.0, true, false, false, 0x5ce8c63f3f1891edull },
        { "LP to BP, factor 2", 2, 0.8, -12.0, false, true, false, 0x6063916f59105fbcull },
        { "BP to LP, factor 8", 8, 0.3, 12.0, true, true, false, 0x913b036d58af6ad0ull },
        { "LP at full resonance, factor 8", 8, 1.0, 3.0, false, false, false, 0x366775614e60073aull },
        { "LP, factors 2, 4 and 8 in one batch", 4, 0.7, 0.0, false, false, true, 0x36b86d59b7c431b7ull },
    };
    for (const auto width : { lanes::Width::avx2, lanes::Width::baseline })
    {
        lanes::widthLimit = width;
        for (const auto& c : cases)
        {
            const auto digest = render (c);
            EXPECT_EQ (digest, c.digest) << c.name << ", width " << static_cast<int> (width) << ": 0x" << std::hex
                                         << digest << "ull";
        }
    }
}
} // namespace tarvelo::dsp
