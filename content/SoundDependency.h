#pragma once

#include "content/ContentLibrary.h"

#include <vector>

// A preset's sound dependency record {"kind", "id", "sha256", "lane"}: a one-shot sample or a
// wavetable of a package or of the library that fills one oscillator lane. [any]
namespace tarvelo::state
{
struct ResolvedDependency
{
    const ContentLibrary::Item& item; // of kind 4 or 8, an element of the list resolved against
    int lane;                         // 0..2
};

// The first item of the list with the record's kind, id and sha256. Throws std::runtime_error
// with the invalid-dependency sentence for a malformed record, the missing-asset one when no
// item matches.
ResolvedDependency resolveSoundDependency (const juce::var& record, const std::vector<ContentLibrary::Item>& available);
} // namespace tarvelo::state
