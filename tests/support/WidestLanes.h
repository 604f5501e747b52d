#pragma once

#include "engine/voice/LaneKernels.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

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

// Why this CPU cannot run the builds of a width (a printed skip reason), or null when it can.
inline const char* missingCpuFeatures (lanes::Width width)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (width == lanes::Width::avx512
        && ! (__builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512dq") && __builtin_cpu_supports ("avx512vl")))
        return "this CPU reports no AVX-512F, DQ and VL: the AVX-512 builds are not run here";
    if (width >= lanes::Width::avx2 && ! __builtin_cpu_supports ("avx2"))
        return "this CPU reports no AVX2: the AVX2 builds are not run here";
    return nullptr;
#else
    return width == lanes::Width::baseline ? nullptr : "not an x86-64 build: only the baseline builds exist";
#endif
}


// The widths of the list this CPU can run; each one it cannot is named with the reason in the
// test's output, so a check that cannot run here says so.
inline std::vector<lanes::Width> widthsThisCpuRuns (std::initializer_list<lanes::Width> widths)
{
    std::vector<lanes::Width> runs;
    for (const auto width : widths)
        if (const char* missing = missingCpuFeatures (width))
            std::printf ("[  SKIPPED ] the %s builds: %s\n", widthName (width), missing);
        else
            runs.push_back (width);
    return runs;
}
} // namespace tarvelo::dsp::testing
