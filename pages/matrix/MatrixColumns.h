#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The columns of a matrix row, its heights per layout and the cells they give. Rows, their hit
// zones, the depth bar and the page's headings all read this one table. [any]
namespace tarvelo::ui
{
enum MatrixColumnIndex
{
    kNumberColumn,
    kSourceColumn,
    kAmountColumn,
    kPolarityColumn,
    kDestinationColumn,
    kClearColumn,
    kNoMatrixColumn
};

struct MatrixColumn
{
    const char* heading; // null: no heading
    int x;
    int width;
    bool centredHeading; // in the production layout; else left-aligned
};

inline constexpr std::array<MatrixColumn, kNoMatrixColumn> kMatrixColumns { {
    { nullptr, 0, 32, false },
    { "SOURCE", 40, 240, false },
    { "AMOUNT", 288, 400, true },
    { "POLARITY", 696, 96, true },
    { "DESTINATION", 800, 544, false },
    { "CLEAR", 1352, 88, true },
} };

inline constexpr int kMatrixRowWidth = 1440;

struct MatrixLayout
{
    int rowHeight;
    int cellHeight;
};

inline constexpr MatrixLayout kStandardMatrixLayout { 44, 32 };
inline constexpr MatrixLayout kProductionMatrixLayout { 56, 40 };

constexpr const MatrixLayout& matrixLayout (bool production)
{
    return production ? kProductionMatrixLayout : kStandardMatrixLayout;
}

// The column under a row-local x; kNoMatrixColumn in the gaps, at 1440 and beyond, and left of 0.
[[nodiscard]] int matrixColumnAt (int x) noexcept;

// The column's cell, centred vertically in a row of the layout.
[[nodiscard]] juce::Rectangle<float> matrixCell (int column, const MatrixLayout& layout) noexcept;

// The depth bar's zero line and the travel of a full depth on either side of it.
[[nodiscard]] constexpr float depthBarZero() noexcept
{
    return float (kMatrixColumns[kAmountColumn].x + kMatrixColumns[kAmountColumn].width / 2);
}
[[nodiscard]] constexpr float depthBarSpan() noexcept
{
    return float (kMatrixColumns[kAmountColumn].width / 2 - 2);
}

// A release at or right of this x picks the selector's right half, "BI".
[[nodiscard]] constexpr int bipolarFromX() noexcept
{
    return kMatrixColumns[kPolarityColumn].x + kMatrixColumns[kPolarityColumn].width / 2;
}
} // namespace tarvelo::ui
