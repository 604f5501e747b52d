#pragma once

#include <array>
#include <string_view>

// The 110 destinations that the LFO routes and the matrix rows address by index: what each one
// modulates, how an amount scales it, its bounds in engine units and the ModulationValues slots
// it changes. Constant data, readable from any thread.
namespace tarvelo::state
{
enum class ScaleKind : int
{
    linear = 0,
    octaves = 1,
    pitch = 2,
    gain = 3,
    resonance = 4
};

struct ModulationDestination
{
    std::string_view label;
    // "osc*" stands for the same parameter of all three oscillators.
    std::string_view parameterId;
    bool voiceLevel;
    ScaleKind scaleKind;
    // Contribution of a full-depth route from a full-scale source, in the kind's unit.
    float span;
    float minimum, maximum;
    // Entries of ModulationValues, -1 for none.
    std::array<int, 3> slots;
};

constexpr int kNumModulationDestinations = 110;
constexpr int kNumBaseDestinations = 61;          // 0..60, the .dest choice lists
constexpr int kFirstWavetableDestination = 61;    // 61..63
constexpr int kFirstFilterCDestination = 64;      // 64..67
constexpr int kFirstSemitoneDestination = 68;     // 68..70
constexpr int kFirstModulatorDestination = 71;    // 71..108
constexpr int kLastModulatorDestination = 108;
constexpr int kAftertouchDestination = 109;
constexpr int kNumModulationValueSlots = 107;

extern const std::array<ModulationDestination, kNumModulationDestinations> kModulationDestinations;

// The first ModulationValues slot of the first destination that modulates parameterId; -1 when
// no destination does. A linear search: resolve it once, not per block.
[[nodiscard]] int modulationSlotOf (std::string_view parameterId) noexcept;
} // namespace tarvelo::state
