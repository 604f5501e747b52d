/*
 * Holds the state of one knob's ring and repaints only when a rounded, packed copy of that state
 * changes. setState stores the state and compares keys, and paint passes the stored state on to
 * the look and feel, which does the drawing.
 */
#include "editor/controls/ModRing.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui
{
namespace
{
constexpr int kFieldBits = 13;
constexpr float kFieldScale = 512.0f;
constexpr float kFieldLimit = 2.0f;
constexpr std::int64_t kFieldOffset = 2048;
constexpr int kExtraBits = 5;
constexpr int kMaxPackedExtra = 31;

std::int64_t field (float x) noexcept
{
    // NaN and infinity count as 0, as rounding NaN to an integer has no defined result. The offset
    // keeps a field positive: 0.5 becomes 256 + 2048 = 2304, and the range 1024..3072 fits 13 bits
    // without touching its neighbours.
    const auto finite = std::isfinite (x) ? x : 0.0f;
    return std::llround (std::clamp (finite, -kFieldLimit, kFieldLimit) * kFieldScale) + kFieldOffset;
}
} // namespace

// The key takes 47 bits and is never negative, so the initial stored key of -1 matches no state
// and the first setState repaints.
std::int64_t changeKey (const ModRingState& s) noexcept
{
    const auto values = (field (s.value) << (2 * kFieldBits)) | (field (s.depth) << kFieldBits) | field (s.modulatedValue);
    const auto flags = (std::int64_t (s.mode) << 2) | (std::int64_t (s.assigned) << 1) | std::int64_t (s.hot);
    return (((values << 3) | flags) << kExtraBits) + std::clamp (s.extraCount, 0, kMaxPackedExtra);
}

ModRing::ModRing (wireframe::QuorvaneLookAndFeel& lookAndFeel, int parameterIndex)
    : look (lookAndFeel), parameter (parameterIndex)
{
    setComponentID ("mod.ring." + juce::String (parameter));
    setInterceptsMouseClicks (false, false);
}

void ModRing::setState (const ModRingState& next)
{
    // Stored even when the key is unchanged, so a later paint for another reason uses the exact
    // latest values.
    ringState = next;
    const auto nextKey = changeKey (next);
    if (nextKey == key)
        return;
    key = nextKey;
    ++repaints;
    repaint();
}

void ModRing::paint (juce::Graphics& g)
{
    const wireframe::RingState ring { ringState.value,    ringState.depth, ringState.modulatedValue, ringState.mode,
                                      ringState.assigned, ringState.hot,   ringState.extraCount };
    look.drawModulationRing (g, getLocalBounds().reduced (kMargin).toFloat(), ring);
}
} // namespace tarvelo::ui
