/*
 * Draws one effect recipe from a random state the caller owns, so the order of the draws is part
 * of the result. The division index selects its beat length from a table, and two palettes then
 * adjust the finished values.
 */
#include "phrases/FxRecipeBuilder.h"

#include "phrases/RandomStreams.h"

#include <algorithm>
#include <array>

namespace tarvelo::onenote
{
namespace
{
constexpr std::array<float, 6> kTimeBeatsByDivision { 0.5f, 0.75f, 1.0f, 1.5f, 1.0f / 3.0f, 0.25f };
constexpr int kRedrawnTonePalette = 5;
constexpr int kReducedAmountPalette = 3;
constexpr float kRedrawnToneAmountCMax = 0.72f;
} // namespace

FxRecipe buildFxRecipe (int palette, std::uint64_t& state) noexcept
{
    FxRecipe fx;
    fx.division = static_cast<std::int32_t> (boundedRandom (state, static_cast<std::uint32_t> (kTimeBeatsByDivision.size())));
    fx.timeBeats = kTimeBeatsByDivision[static_cast<std::size_t> (fx.division)];
    fx.amountA = uniformRandom (state, 0.25f, 0.32f);
    fx.toneHz = uniformRandom (state, 1200.0f, 6500.0f);
    fx.amountB = uniformRandom (state, 0.35f, 0.65f);
    fx.amountC = uniformRandom (state, 0.58f, 0.23f);
    fx.amountD = uniformRandom (state, 0.35f, 0.5f);
    fx.scale = uniformRandom (state, 0.65f, 0.8f);

    if (palette == kRedrawnTonePalette)
    {
        // Replaces the tone drawn above only after the other draws, so for a given state the
        // remaining drawn values do not depend on the palette.
        fx.toneHz = uniformRandom (state, 2200.0f, 7000.0f);
        fx.amountC = std::min (fx.amountC, kRedrawnToneAmountCMax);
    }
    else if (palette == kReducedAmountPalette)
    {
        fx.amountA = fx.amountA * 0.8f;
    }
    return fx;
}
} // namespace tarvelo::onenote
