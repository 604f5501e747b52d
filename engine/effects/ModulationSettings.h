#pragma once

#include <cstdint>

// The settings of the modulation effect, as an effects chain passes them. clamped() applies the
// ranges; a non-finite value takes the field's default.
namespace tarvelo::dsp
{
struct ModulationSettings
{
    std::int32_t type = 0;    // 1 "PHASER", otherwise "FLUX"
    float rate = 0.5f;        // Hz, 0.05..50
    float depth = 50.0f;      // percent
    float feedback = 0.0f;    // percent, -90..90
    float mix = 50.0f;        // percent
    std::int32_t range = 1;   // 0 "FLANGE", otherwise "CHORUS"
    float time = 50.0f;       // percent
    std::int32_t shape = 0;   // 0..6 "SINE" .. "SMOOTH"; others become 0
    float drive = 0.0f;       // percent
    std::int32_t stereo = 1;  // 1 "QUAD", otherwise "INVERT"
    std::int32_t sync = 0;    // 1 tempo-synced (FLUX only)
    std::int32_t division = 3; // 0..7 "1/32" .. "4/1"; others become 3

    [[nodiscard]] ModulationSettings clamped() const noexcept;

    [[nodiscard]] bool isPhaser() const noexcept { return type == 1; }
    [[nodiscard]] bool isChorus() const noexcept { return range != 0; }
    [[nodiscard]] bool isQuad() const noexcept { return stereo == 1; }
    [[nodiscard]] bool isSynced() const noexcept { return sync == 1; }
};
} // namespace tarvelo::dsp
