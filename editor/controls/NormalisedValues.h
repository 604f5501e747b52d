#pragma once

// The two rules by which the editor turns a model value into what a control shows: the clamp of a
// normalised value and the rounding of a choice index. Every control that rounds a value uses them.
namespace tarvelo::ui
{
// value clamped to 0..1; a value that is not finite reads as 0.
[[nodiscard]] float clampNormalised (float value) noexcept;

// The choice 0..count-1 that a normalised value selects: value x (count - 1), rounded to nearest
// with halves to even, clamped. 0 when count <= 1; the value is clamped by clampNormalised first.
[[nodiscard]] int choiceIndexFor (float normalised, int count) noexcept;
} // namespace tarvelo::ui
