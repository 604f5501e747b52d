#pragma once

#include "engine/voice/LadderFilter.h"

#include <cstddef>

// The runs of settled vintage filters (vintage on, its fade done) stepped side by side in vector
// lanes, up to kMaxLanes at a time: each filter's four-pole engine is one long chain of dependent
// steps, so lock step across filters is what fills the vector units. Cutoff changes, new
// coefficients and the drive's shaping are computed lane by lane within the step; a sample at which
// a filter refuses its parameters or faults before its cascade is stepped filter by filter. The
// other runs go through processVintageRun. [audio]
namespace tarvelo::dsp
{
class VintageLanes
{
public:
    static constexpr std::size_t kMaxLanes = 16;

    // Every run, bit for bit as processVintageRun steps each alone.
    static void process (LadderRun* runs, std::size_t count) noexcept;

private:
    struct Stop
    {
        std::size_t next = 0; // the first sample not stepped
        unsigned faulted = 0; // lanes that faulted at sample next - 1
        bool event = false;   // sample next steps each filter alone
    };

    [[nodiscard]] static bool isSettled (const LadderRun& run) noexcept;
    void add (LadderRun& run) noexcept;
    void runAll() noexcept;
    void load (std::size_t lane) noexcept;
    void store (std::size_t lane) const noexcept;
    [[nodiscard]] bool lives (std::size_t lane) const noexcept { return (alive >> lane & 1U) != 0; }
    void retire (std::size_t lane) noexcept;
    void clearLane (std::size_t lane) noexcept;
    void stepAlone (std::size_t s) noexcept;
    void finishFaults (const Stop& stop) noexcept;
    [[nodiscard]] std::size_t firstEnd() const noexcept;
    bool setCutoffs (std::size_t s) noexcept;
    bool prepareLanes (unsigned shaped, unsigned moved, const double* drive, const double* x, double* in,
                       const double* log) noexcept;
    Stop run (std::size_t from, std::size_t to) noexcept;
    Stop runBaseline (std::size_t from, std::size_t to) noexcept;
    Stop runAvx2 (std::size_t from, std::size_t to) noexcept;
    template <std::size_t W>
    Stop runWidth (std::size_t from, std::size_t to) noexcept;
    template <std::size_t N, std::size_t W>
    Stop runPadded (std::size_t from, std::size_t to) noexcept;

    // Storage stays uninitialised: only the lanes added since the last runAll, and those it pads,
    // are read.
    LadderRun* runs[kMaxLanes];
    std::size_t count = 0;
    unsigned alive = 0;
    // Each lane's engine and drive state; every coefficient is held through the kernel's samples.
    alignas (32) double s1[kMaxLanes];
    alignas (32) double s2[kMaxLanes];
    alignas (32) double s3[kMaxLanes];
    alignas (32) double s4[kMaxLanes];
    alignas (32) double logCutoff[kMaxLanes];
    alignas (32) double logCutoffTarget[kMaxLanes];
    alignas (32) double cutoffSmoothing[kMaxLanes];
    alignas (32) double coefficientLogCutoff[kMaxLanes];
    alignas (32) double resonance[kMaxLanes];
    alignas (32) double resonanceTarget[kMaxLanes];
    alignas (32) double resonanceSmoothing[kMaxLanes];
    alignas (32) double g[kMaxLanes];
    alignas (32) double h[kMaxLanes];
    alignas (32) double driveGain[kMaxLanes];
    alignas (32) double driveTarget[kMaxLanes];
    alignas (32) double driveSmoothing[kMaxLanes];
};
} // namespace tarvelo::dsp
