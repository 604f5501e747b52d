#pragma once

#include "engine/voice/LaneKernels.h"

// Tests that lower the lane kernels' width: the widest again when the scope ends, also after a
// failed assertion.
namespace tarvelo::dsp::testing
{
struct WidestAgain
{
    ~WidestAgain() { lanes::widthLimit = lanes::Width::avx512; }
};

// A width's name, for the tests run in each.
inline const char* widthName (lanes::Width width)
{
    constexpr const char* kNames[] { "Baseline", "Avx2", "Avx512" };
    return kNames[static_cast<int> (width)];
}
} // namespace tarvelo::dsp::testing
