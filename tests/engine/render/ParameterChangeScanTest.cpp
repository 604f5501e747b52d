#include "engine/render/ParameterChangeScan.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvelo::dsp
{
namespace
{
struct ScanRig
{
    std::unique_ptr<std::atomic<float>[]> values = std::make_unique<std::atomic<float>[]> (state::kNumParameters);
    state::RawParameterValues pointers {};
    std::atomic<std::uint32_t> filterModes { 0 }, generation { 0 };

    ScanRig()
    {
        for (std::size_t i = 0; i < pointers.size(); ++i)
            pointers[i] = &values[i];
    }
};
} // namespace

// A scan says "changed" at first and after each kind of change, and "unchanged" otherwise, so an
// idle block really skips its reads.
TEST (ParameterChangeScan, TellsUnchangedBlocksFromChangedOnes)
{
    for (const bool counted : { false, true })
    {
        SCOPED_TRACE (counted ? "by counter" : "by value");
        ScanRig rig;
        ParameterChangeScan scan (rig.pointers, &rig.filterModes, counted ? &rig.generation : nullptr);
        EXPECT_TRUE (scan.takeChanges());
        EXPECT_FALSE (scan.takeChanges());

        rig.filterModes.store (3);
        EXPECT_TRUE (scan.takeChanges());
        EXPECT_FALSE (scan.takeChanges());

        rig.values[state::kNumParameters - 1].store (-0.0f); // bits differ from +0
        if (counted)
        {
            EXPECT_FALSE (scan.takeChanges()) << "a value without a raised counter is not seen";
            rig.generation.fetch_add (1);
        }
        EXPECT_TRUE (scan.takeChanges());
        EXPECT_FALSE (scan.takeChanges());
    }
}
} // namespace tarvelo::dsp
