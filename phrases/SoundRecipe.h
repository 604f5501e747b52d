#pragma once

#include "phrases/SceneLimits.h"

#include <array>
#include <cstdint>
#include <tuple>

// The synthesis recipe of one scene part, with its blank values and the ranges a valid scene
// keeps. Flags are bytes (0 false, anything else true) so that every bit pattern is a value.
namespace tarvelo::onenote
{
struct ModulationRoute
{
    std::uint32_t source = 0;      // 0..4
    std::uint32_t destination = 0; // 0..3
    float amount = 0.0f;           // -24..24
    std::uint8_t routeFlag = 1;

    [[nodiscard]] auto fields() const noexcept { return std::tie (source, destination, amount, routeFlag); }
};

struct SoundRecipe
{
    std::uint32_t waveform = 0;      // 0..3
    float attack = 0.01f;            // seconds
    float decay = 0.2f;              // seconds
    float sustain = 0.6f;
    float release = 0.3f;            // seconds
    float cutoff = 3500.0f;          // Hz
    float resonance = 0.1f;
    float filterEnvAmount = 1.0f;
    float filterEnvDecay = 0.3f;     // seconds
    float auxOscLevel = 0.0f;
    float shiftAmount = 0.0f;
    float shiftTime = 0.05f;         // seconds
    float oscLevel = 0.2f;
    float oscBipolar = 0.0f;
    float rateHz = 0.3f;
    float depth = 0.1f;
    float blend = 0.12f;
    float detune = 0.0f;
    std::uint32_t mode = 0;          // 0..3
    float modeAmount = 0.0f;
    float gain = 1.0f;               // linear
    std::uint8_t monophonic = 0;
    std::int32_t routeCount = 0;     // 0..8; only these routes count
    std::array<ModulationRoute, kMaxModulationRoutes> routes {};

    [[nodiscard]] auto fields() const noexcept
    {
        return std::tie (waveform, attack, decay, sustain, release, cutoff, resonance, filterEnvAmount,
                         filterEnvDecay, auxOscLevel, shiftAmount, shiftTime, oscLevel, oscBipolar, rateHz, depth,
                         blend, detune, mode, modeAmount, gain, monophonic, routeCount, routes);
    }

    // Appends a route; a full table is left as it is.
    void addRoute (const ModulationRoute& route) noexcept;
    // The routes that count: routeCount limited to 0..8.
    [[nodiscard]] int usedRouteCount() const noexcept;
};

inline bool operator== (const ModulationRoute& a, const ModulationRoute& b) noexcept { return a.fields() == b.fields(); }
inline bool operator!= (const ModulationRoute& a, const ModulationRoute& b) noexcept { return ! (a == b); }
inline bool operator== (const SoundRecipe& a, const SoundRecipe& b) noexcept { return a.fields() == b.fields(); }
inline bool operator!= (const SoundRecipe& a, const SoundRecipe& b) noexcept { return ! (a == b); }
} // namespace tarvelo::onenote
