#pragma once

// How far a press on a matrix source (a row's source cell or a palette tile) moves, rounded to
// whole units, before it becomes a drag of the source. [any]
namespace tarvelo::ui
{
inline constexpr int kSourceDragDistance = 4;
} // namespace tarvelo::ui
