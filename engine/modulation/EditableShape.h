#pragma once

#include <array>
#include <cstdint>

// One editable LFO shape: up to 33 points with per-segment curves and hold flags, an optional
// built-in baseline that the points offset, and the editor's grids. A plain block of 139 32-bit
// words, so it can be mirrored word by word to the audio thread.
namespace tarvelo::dsp::mod
{
struct EditableShape
{
    static constexpr std::uint32_t kMaxPoints = 33;
    static constexpr std::uint32_t kMinPoints = 2;

    struct Point
    {
        float x = 0.0f;
        float y = 0.0f;
        float curve = 0.0f;
        std::int32_t kind = 0; // 1 holds the point's value up to the next point
    };

    std::array<Point, kMaxPoints> points { { { 0.0f, 0.0f, 0.0f, 0 },
                                             { 0.25f, 1.0f, 0.0f, 0 },
                                             { 0.75f, -1.0f, 0.0f, 0 },
                                             { 1.0f, 0.0f, 0.0f, 0 } } };
    std::uint32_t count = 4;
    std::int32_t timeGrid = 16;
    std::int32_t valueGrid = 0;
    std::int32_t baselineShape = 0; // 0 none, 1..5 sine, triangle, saw, ramp, square, 6 constant
    std::uint32_t baselineFlags = 0;
    float baselineValue = 0.0f;
    float smoothing = 0.01f; // the baseline square's edge width

    // Clamps every field, sorts the points, pins the ends to 0 and 1 and drops crowded points.
    [[nodiscard]] static EditableShape sanitize (const EditableShape& shape) noexcept;
};

static_assert (sizeof (EditableShape) == 139 * 4, "EditableShape is mirrored as 139 words");
} // namespace tarvelo::dsp::mod
