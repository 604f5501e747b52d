/*
 * Turns the four numbers of a shadow's bounds into a rectangle, checking them as 64-bit values and
 * narrowing them to int only once they are known to fit the canvas.
 */
#include "skin/effects/ShadowBounds.h"

#include "skin/art/SkinValueReaders.h"
#include "skin/effects/DestinationViewTexts.h"
#include "skin/effects/EffectsDescriptorTexts.h"
#include "skin/effects/EffectsDescriptorValues.h"

#include <array>

namespace tarvelo::skin::native
{
namespace
{
// 0 ≤ start, 0 < length and start + length ≤ side, without overflow for any 64-bit value.
bool spanFits (juce::int64 start, juce::int64 length, int side) noexcept
{
    // Subtracting instead of adding avoids the overflow: with side 100 and start 90, length 10
    // fits and length 11 does not.
    return start >= 0 && length > 0 && start <= side && length <= side - start;
}
} // namespace

juce::Rectangle<int> readShadowBounds (const juce::var& shadow, int canvasWidth, int canvasHeight)
{
    const auto& bounds = exactArray (shadow["bounds"], 4, fxText::kShadowBounds);
    std::array<juce::int64, 4> v {};
    for (std::size_t i = 0; i < v.size(); ++i)
    {
        throwUnless (isJsonInteger (bounds[int (i)]), fxText::kShadowBoundsIntegers);
        v[i] = juce::int64 (bounds[int (i)]);
    }
    throwUnless (spanFits (v[0], v[2], canvasWidth) && spanFits (v[1], v[3], canvasHeight), fxText::kShadowEscapes);
    return { int (v[0]), int (v[1]), int (v[2]), int (v[3]) };
}
} // namespace tarvelo::skin::native
