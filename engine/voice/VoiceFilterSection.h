#pragma once

#include "engine/voice/BusFilterBank.h"
#include "engine/voice/LightFilterPath.h"

#include <array>
#include <cstdint>

// The filters of one voice for up to three effect buses: per bus the model paths A and B, the
// multimode path C and the light-CPU substitutes of the three paths, with the per-sample inputs the
// oscillator mix fills. With one bus everything runs in bank 0. [audio]
namespace tarvelo::dsp
{
class FilterBatch;

// This sample's settings of paths A and B (model paths) and C (multimode, mode 0..9).
struct FilterFrame
{
    std::array<ModelPathFrame, 2> model {};
    MultiModeParameters pathC {};
};

class VoiceFilterSection
{
public:
    static constexpr int kBuses = 3;
    static constexpr int kPaths = 3;
    static constexpr int kPathC = 2;

    bool prepare (double sampleRate) noexcept;
    void reset() noexcept;
    // Path 0..2 of buses 0..busCount-1: light substitute set to the frame and reset, banks reset.
    void resetPath (int path, const FilterFrame& frame, int busCount) noexcept;
    // Resets the ladder (soviet false) or Soviet pairs of model path 0 or 1 in every bus.
    void resetModel (int path, bool soviet) noexcept;
    void setVintage (int path, bool on, bool instant) noexcept;
    void useReferenceKernels (const ReferenceKernels& kernels) noexcept;

    void clearInputs() noexcept;
    void addInput (int bus, int path, double left, double right) noexcept
    {
        auto& in = inputs[static_cast<std::size_t> (bus)][static_cast<std::size_t> (path)];
        in.left += left;
        in.right += right;
        in.fed = true;
    }

    // A fed path's input replaced, as clearInputs and addInput leave it.
    void setInput (int bus, int path, double left, double right) noexcept
    {
        auto& in = inputs[static_cast<std::size_t> (bus)][static_cast<std::size_t> (path)];
        in.left = 0.0 + left;
        in.right = 0.0 + right;
        in.fed = true;
    }

    // Queues the model-path jobs of the fed paths of buses 0..busCount-1; false on a refusal.
    bool enqueue (const FilterFrame& frame, int busCount, FilterBatch& batch) noexcept;
    // After the batch: each bus's output (paths A, B and C) into outL, outR.
    void collect (const FilterFrame& frame, int busCount, double* outL, double* outR) noexcept;
    // Light-CPU mode: the substitutes of every fed path into outL, outR per bus.
    void processLight (const FilterFrame& frame, int busCount, double* outL, double* outR) noexcept;

    [[nodiscard]] BusFilterBank& bank (int bus) noexcept { return banks[static_cast<std::size_t> (bus)]; }
    [[nodiscard]] const BusFilterBank& bank (int bus) const noexcept { return banks[static_cast<std::size_t> (bus)]; }
    [[nodiscard]] LightFilterPath& light (int bus, int path) noexcept
    {
        return lights[static_cast<std::size_t> (bus)][static_cast<std::size_t> (path)];
    }
    [[nodiscard]] bool isFed (int bus, int path) const noexcept
    {
        return inputs[static_cast<std::size_t> (bus)][static_cast<std::size_t> (path)].fed;
    }

    [[nodiscard]] static LightModel lightModel (const ModelPathFrame& frame) noexcept;

private:
    struct PathInput
    {
        double left = 0.0;
        double right = 0.0;
        bool fed = false;
    };

    std::array<BusFilterBank, kBuses> banks;
    std::array<std::array<LightFilterPath, kPaths>, kBuses> lights;
    std::array<std::array<PathInput, kPaths>, kBuses> inputs {};
};
} // namespace tarvelo::dsp
