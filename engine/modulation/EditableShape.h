#pragma once

#include <array>
#include <cstdint>

// One editable LFO shape: up to 33 breakpoints with per-segment curves, the editor's grids and
// a built-in baseline shape. Plain data of 139 32-bit words, so it can be mirrored word by word
// to the audio thread.
namespace tarvelo::dsp::mod
{
struct EditableShape
{
    static constexpr std::uint32_t kMaxPoints = 33;
    static constexpr std::uint32_t kMinPoints = 2;
    static constexpr int kMaxGrid = 64;
    static constexpr int kNumBaselineShapes = 6;
    static constexpr float kMinSmoothing = 1.0e-9f;
    static constexpr float kMaxSmoothing = 0.49f;
    static constexpr float kMinInteriorGap = 1.0e-6f;
    static constexpr float kInteriorLimit = 0.999999f;

    struct Point
    {
        float x = 0.0f;     // 0..1
        float y = 0.0f;     // -1..1
        float curve = 0.0f; // -1..1
        std::int32_t kind = 0;

        bool operator== (const Point& other) const noexcept
        {
            return x == other.x && y == other.y && curve == other.curve && kind == other.kind;
        }
    };

    std::array<Point, kMaxPoints> points { { { 0.0f, 0.0f, 0.0f, 0 },
                                             { 0.25f, 1.0f, 0.0f, 0 },
                                             { 0.75f, -1.0f, 0.0f, 0 },
                                             { 1.0f, 0.0f, 0.0f, 0 } } };
    std::uint32_t count = 4;
    std::int32_t timeGrid = 16;
    std::int32_t valueGrid = 0;
    std::int32_t baselineShape = 0; // 0 none, 1..6 built-in baselines (the LFO evaluates 6 as baselineValue)
    std::uint32_t baselineFlags = 0; // 2 bits, kept as given
    float baselineValue = 0.0f;
    float smoothing = 0.01f;

    // Clamps every field, sorts the points, pins the ends to 0 and 1 and drops interior points
    // that crowd their neighbour; the result satisfies every invariant of the record.
    [[nodiscard]] static EditableShape sanitize (const EditableShape& shape) noexcept;

    bool operator== (const EditableShape& other) const noexcept;
    bool operator!= (const EditableShape& other) const noexcept { return ! (*this == other); }
};

constexpr std::size_t kEditableShapeWords = 139;
static_assert (sizeof (EditableShape) == kEditableShapeWords * 4, "the shape is mirrored word by word");
} // namespace tarvelo::dsp::mod
