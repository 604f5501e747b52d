#pragma once

#include <juce_core/juce_core.h>

// The running counts of one inspection, shared by every archive and folder it reads, nested ones
// included, so that the expansion limits cover the whole import. [the inspection's thread]
namespace tarvelo::state
{
// The most entries and expanded bytes one inspection may read.
inline constexpr juce::int64 kMaxImportEntries = 9216;
inline constexpr juce::int64 kMaxImportExpandedBytes = 1073741824;

struct ImportCounters
{
    juce::int64 expandedBytes = 0;
    juce::int64 entries = 0;
};
} // namespace tarvelo::state
