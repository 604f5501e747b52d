/*
 * Checks the test for free disk space before an install, including the exact text of its refusal.
 * A scoped probe stands in for the volume's answer, so the limits can be tested to the byte. Only
 * the last test asks the real volume.
 */
#include "content/FreeSpaceCheck.h"

#include "content/ContentLibrary.h"
#include "support/FailureText.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace tarvelo::state
{
namespace
{
using test::failureOf;

constexpr juce::int64 kMiB = 1048576;

// Replaces the free-space probe for one scope and records the file it was asked about.
class ScopedProbe
{
public:
    // The lambda stores into this object through its captured this pointer, so the probe must stay
    // at one address while installed. That is why copying is deleted and the destructor puts the
    // previous probe back.
    explicit ScopedProbe (juce::int64 answer)
        : previous (std::exchange (ContentLibrary::freeSpaceProbe(), [this, answer] (const juce::File& file) {
              asked = file;
              return answer;
          }))
    {
    }
    ~ScopedProbe() { ContentLibrary::freeSpaceProbe() = previous; }
    ScopedProbe (const ScopedProbe&) = delete;
    ScopedProbe& operator= (const ScopedProbe&) = delete;

    juce::File asked;

private:
    ContentLibrary::FreeSpaceProbe previous;
};
} // namespace

TEST (FreeSpaceCheck, AnUnknownAmountNeverFailsAndTheMarginCounts)
{
    const juce::File location ("/data/QUORVANE Content");
    for (const juce::int64 unknown : { juce::int64 (0), juce::int64 (-1) })
    {
        ScopedProbe probe (unknown);
        // The largest 64-bit request also shows that adding the margin does not overflow into a
        // failure when the free amount is unknown.
        EXPECT_EQ (failureOf ([&] { checkFreeSpace (location, std::numeric_limits<std::int64_t>::max()); }), "");
        EXPECT_EQ (probe.asked, location);
    }

    // The margin is 64 MiB: 100 + 64 = 164, which just fits. One byte more fails, though the
    // message rounds both sizes to 164.0 MB.
    ScopedProbe tight (164 * kMiB);
    EXPECT_EQ (failureOf ([&] { checkFreeSpace (location, 100 * kMiB); }), "");
    EXPECT_EQ (failureOf ([&] { checkFreeSpace (location, 100 * kMiB + 1); }),
               "Not enough free disk space. This needs about 164.0 MB free; 164.0 MB is available. Nothing was installed.");
}

TEST (FreeSpaceCheck, TheMessageGivesBothSizesInTheFrameworksUnits)
{
    ScopedProbe probe (10 * kMiB);
    EXPECT_EQ (failureOf ([] { checkFreeSpace (juce::File ("/data"), 100 * kMiB); }),
               "Not enough free disk space. This needs about 164.0 MB free; 10.0 MB is available. Nothing was installed.");

    // 1024 + 64 = 1088 MiB is 1.0625 GB, shown as 1.1 GB, and a single byte gets the singular
    // unit.
    ScopedProbe tiny (1);
    EXPECT_EQ (failureOf ([] { checkFreeSpace (juce::File ("/data"), 1024 * kMiB); }),
               "Not enough free disk space. This needs about 1.1 GB free; 1 byte is available. Nothing was installed.");
}

TEST (FreeSpaceCheck, TheDefaultProbeAsksTheVolume)
{
    // Other processes write to the volume between the two readings.
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    const auto probed = ContentLibrary::freeSpaceProbe() (temp);
    EXPECT_GT (probed, 0);
    EXPECT_NEAR ((double) probed, (double) temp.getBytesFreeOnVolume(), 256.0 * 1024 * 1024);
}
} // namespace tarvelo::state
