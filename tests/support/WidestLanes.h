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
} // namespace tarvelo::dsp::testing
