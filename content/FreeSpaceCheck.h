#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// The free-space rule of an installation: the content it writes plus a margin must fit on the
// volume, as far as ContentLibrary::freeSpaceProbe can tell. [content job threads]
namespace tarvelo::state
{
// Room kept free beyond the content itself.
inline constexpr std::int64_t kFreeSpaceMarginBytes = 67108864;

// Throws std::runtime_error "Not enough free disk space. …" when the volume holding the location
// has less than neededBytes plus the margin free; an unknown amount (0 or less) never fails.
void checkFreeSpace (const juce::File& location, std::int64_t neededBytes);
} // namespace tarvelo::state
