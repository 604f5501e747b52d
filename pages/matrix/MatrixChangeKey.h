#pragma once

#include "models/ModMatrixModel.h"

#include <cstdint>

// What a matrix row shows, folded into one number, so that a push repaints only rows whose
// appearance moved. The live level and the depth are quantised to steps of 1/1024. [any]
namespace tarvelo::ui
{
struct MatrixRowLook
{
    bool hovered = false;
    bool dropHover = false;
    bool highlighted = false;
};

// round((value + 2) x 1024) clamped to 0..4095; 0 for a value that is not finite.
[[nodiscard]] int matrixLevelCode (float level) noexcept;
// The same code of depth / 100.
[[nodiscard]] int matrixDepthCode (float depthPercent) noexcept;

// Source from bit 35, destination in bits 28..34, depth code and level code below, then the mode
// and the three look flags in bits 3..0.
[[nodiscard]] std::int64_t matrixChangeKey (const preview::ModMatrixModel::Row& row, float level,
                                            const MatrixRowLook& look) noexcept;
} // namespace tarvelo::ui
