/*
 * Maps a row-local x to its column and a column to its cell, both from the shared column table.
 */
#include "pages/matrix/MatrixColumns.h"

namespace tarvelo::ui
{
int matrixColumnAt (int x) noexcept
{
    // A negative x wraps to a huge value (-1 to 4294967295) and so matches no column.
    const auto position = (unsigned) x;
    for (int column = 0; column < kNoMatrixColumn; ++column)
    {
        const auto& c = kMatrixColumns[(size_t) column];
        if (position >= (unsigned) c.x && position < (unsigned) (c.x + c.width))
            return column;
    }
    return kNoMatrixColumn;
}

juce::Rectangle<float> matrixCell (int column, const MatrixLayout& layout) noexcept
{
    // Out-of-range columns are clamped, so kNoMatrixColumn gives the clear cell.
    const auto& c = kMatrixColumns[(size_t) juce::jlimit (0, kNoMatrixColumn - 1, column)];
    return { float (c.x), float (layout.rowHeight - layout.cellHeight) * 0.5f, float (c.width), float (layout.cellHeight) };
}
} // namespace tarvelo::ui
