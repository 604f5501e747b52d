/*
 * Refuses an installation when the probe reports a known amount of free space below the content
 * size plus the margin.
 */
#include "content/FreeSpaceCheck.h"

#include "content/ContentLibrary.h"
#include "content/integrity/ContentTexts.h"

#include <limits>
#include <stdexcept>

namespace tarvelo::state
{
void checkFreeSpace (const juce::File& location, std::int64_t neededBytes)
{
    const auto freeBytes = ContentLibrary::freeSpaceProbe() (location);
    if (freeBytes <= 0)
        return;

    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    // Compared by subtraction because the sum could overflow; 100000000 needed bytes require
    // 167108864, and a huge request stops at the largest value.
    const auto required = neededBytes > largest - kFreeSpaceMarginBytes ? largest : neededBytes + kFreeSpaceMarginBytes;
    if (freeBytes < required)
        throw std::runtime_error (contentText::notEnoughFreeSpace (required, freeBytes).toStdString());
}
} // namespace tarvelo::state
