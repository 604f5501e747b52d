#pragma once

#include <cstdint>

// One of the 24 modulation matrix rows, joined from its split parameters.
namespace tarvelo::dsp
{
struct MatrixRow
{
    std::int32_t source = 0;      // 0..18, 0 inactive
    std::int32_t destination = 0; // 0..109
    float depth = 0.0f;           // percent, -100..100
    bool bipolar = false;         // matrixNN.mode "BI"

    // Routing equality: the depth alone does not change a route.
    [[nodiscard]] bool sameRoute (const MatrixRow& other) const noexcept
    {
        return source == other.source && destination == other.destination && bipolar == other.bipolar;
    }
};
} // namespace tarvelo::dsp
