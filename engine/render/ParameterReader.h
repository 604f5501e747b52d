#pragma once

#include "parameters/ModulationRouteJoin.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <string_view>

// Reads host parameters on the audio thread through the processor's atomic value cache: a
// missing pointer or a non-finite value gives the caller's fallback. Ids are resolved to
// parameter indices once, on the message thread, never while rendering.
namespace tarvelo::dsp
{
class ParameterReader
{
public:
    explicit ParameterReader (const state::RawParameterValues& valuesToRead) noexcept : values (valuesToRead) {}

    // [message] The index of a parameter id, -1 when there is none.
    [[nodiscard]] static int indexOf (std::string_view id) noexcept;

    [[nodiscard]] float read (int index, float fallback) const noexcept
    {
        const auto* p = (index >= 0 && index < state::kNumParameters) ? values[static_cast<std::size_t> (index)] : nullptr;
        if (p == nullptr)
            return fallback;
        const float v = p->load (std::memory_order_relaxed);
        return std::isfinite (v) ? v : fallback;
    }
    [[nodiscard]] float clamped (int index, float fallback, float low, float high) const noexcept
    {
        return std::fmin (std::fmax (read (index, fallback), low), high);
    }
    [[nodiscard]] std::int32_t rounded (int index, float fallback, std::int32_t low, std::int32_t high) const noexcept
    {
        const auto r = static_cast<std::int32_t> (std::lroundf (read (index, fallback)));
        return r < low ? low : (r > high ? high : r);
    }
    [[nodiscard]] std::int32_t roundedUnclamped (int index, float fallback) const noexcept
    {
        return static_cast<std::int32_t> (std::lroundf (read (index, fallback)));
    }
    // Switches are on at 0.5 and above; a missing switch takes fallbackOn.
    [[nodiscard]] bool isOn (int index, bool fallbackOn) const noexcept
    {
        return read (index, fallbackOn ? 1.0f : 0.0f) >= 0.5f;
    }

    [[nodiscard]] const state::RawParameterValues& raw() const noexcept { return values; }

private:
    const state::RawParameterValues& values;
};
} // namespace tarvelo::dsp
