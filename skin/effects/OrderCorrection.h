#pragma once

#include "content/integrity/ContentCancellation.h"
#include "skin/package/Package.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>

// The order correction "display-rgb-additive-v1" with baseline frame 32: a skin package's rotary
// frames shifted by the light of one order background, so that the frame at 0.25 (frame 32 of
// 129) equals the background pixel for pixel. The corrected package carries the source's id,
// canvas, controls and proof flag, everything else as a default package; a control whose frame 32 already
// matches keeps the source's images, the others get new RGB images. [a loading worker thread]
namespace tarvelo::skin::native
{
// A placement snapshot's decoded artwork, the size of a skin load's budget.
inline constexpr std::uint64_t kPlacementDecodedBudget = Package::kDecodedBudget;

// The storage of a software RGB image: rows of 3-byte pixels padded to whole 4-byte words.
constexpr std::uint64_t rgbImageBytes (int width, int height) noexcept
{
    return std::uint64_t (height) * ((std::uint64_t (width) * 3 + 3) / 4 * 4);
}

// The source placed at origin on the background; each new image is charged to decodedBytes
// before it is made, against the budget (lowered by tests only). Every frame image of a control
// has the control's size, as Package::load ensures. Throws std::runtime_error: "Obsolete FX order
// correction" (polled before each control and each frame), "Order correction requires normalized
// frame032", "FX correction crop escapes order baseline", "Order correction requires fully opaque
// rotary support", "FX corrected views exceed memory budget", "Order correction state has
// transparent rotary support", "FX frame032 correction differs from baseline".
std::shared_ptr<const Package> applyOrderCorrection (const Package& source, const juce::Image& background, int originX, int originY,
                                                     std::uint64_t& decodedBytes, const state::CancelCheck& cancel,
                                                     std::uint64_t budget = kPlacementDecodedBudget);
} // namespace tarvelo::skin::native
