#pragma once

#include <array>
#include <cstdint>

// The settings of one LFO for a block, as the per-block parameter sync builds them. The engine
// clamps them on the way in (LfoEngine::setSettings).
namespace tarvelo::dsp
{
// Quarter notes per cycle of the sync divisions "1/32" .. "4/1".
constexpr std::array<double, 8> kLfoDivisionBeats { 0.125, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 16.0 };

struct LfoSettings
{
    float rateHz = 2.0f;
    float depthPercent = 0.0f;
    std::int32_t shape = 0;        // 0..5 built-in, 6 the LFO's editable shape
    std::int32_t destination = 0;  // modulation destination 0..109
    bool sync = false;
    std::int32_t division = 3;     // index into kLfoDivisionBeats
    std::int32_t phaseMode = 0;    // 0 free, 1 restart at every note-on
    float phasePositionDegrees = 0.0f;

    bool operator== (const LfoSettings& other) const noexcept
    {
        return rateHz == other.rateHz && depthPercent == other.depthPercent && shape == other.shape
               && destination == other.destination && sync == other.sync && division == other.division
               && phaseMode == other.phaseMode && phasePositionDegrees == other.phasePositionDegrees;
    }
    bool operator!= (const LfoSettings& other) const noexcept { return ! (*this == other); }
};
} // namespace tarvelo::dsp
