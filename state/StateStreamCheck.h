#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <optional>

// A bounded pre-pass over the framework's binary value-tree format. The framework's reader
// trusts every count in the stream (properties, children, value sizes, depth); host bytes go
// through this check first, so a hostile blob can neither make it allocate past the bytes it
// has nor recurse without end. [any]
namespace tarvelo::state
{
constexpr int kMaxValueTreeDepth = 64;

// The length of the well-formed tree that starts the bytes (anything may follow it), or none
// when a count exceeds the bytes left, a string or value is cut short, or nesting passes the cap.
std::optional<std::size_t> checkValueTreeStream (const void* data, std::size_t size) noexcept;

// The tree at the start of the bytes, read only when the check passes (else invalid); `end`
// receives the offset after it.
juce::ValueTree readCheckedValueTree (const void* data, std::size_t size, std::size_t* end = nullptr);
} // namespace tarvelo::state
