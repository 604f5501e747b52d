#pragma once

#include <cstdint>
#include <tuple>

// The effect recipe of a scene, with its blank values. timeBeats is the musical length that
// division selects.
namespace tarvelo::onenote
{
struct FxRecipe
{
    float timeBeats = 0.75f; // 0.125..2
    float amountA = 0.28f;   // 0..0.7
    float toneHz = 6500.0f;  // 200..15000
    float amountB = 1.0f;    // 0..1
    float amountC = 0.73f;   // 0..0.85
    float amountD = 0.65f;   // 0.1..0.95
    float scale = 1.0f;      // 0.5..1.5
    std::int32_t division = 0; // 0..5

    [[nodiscard]] auto fields() const noexcept
    {
        return std::tie (timeBeats, amountA, toneHz, amountB, amountC, amountD, scale, division);
    }
};

inline bool operator== (const FxRecipe& a, const FxRecipe& b) noexcept { return a.fields() == b.fields(); }
inline bool operator!= (const FxRecipe& a, const FxRecipe& b) noexcept { return ! (a == b); }
} // namespace tarvelo::onenote
