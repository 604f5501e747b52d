#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <optional>

// A bounded pre-pass over the framework's binary value-tree format. The framework's reader
// trusts every count in the stream, and its property sets and name pool grow quadratically with
// the distinct names on one node; host bytes go through this check first, so a hostile blob can
// neither make it allocate past the bytes it has nor build a shape no stored format holds. [any]
namespace tarvelo::state
{
// What a stored format lets one node type hold. A node of another type, with more properties or
// children, with a var array, or with binary data where the format stores none is refused.
struct NodeShape
{
    const char* type;
    int maxProperties;
    bool binaryValues;
    const NodeShape* child; // the one child type; null when the node has no children
    int maxChildren;
};

// A stored tree format: its root and the most nodes one tree of it holds, which also bounds how
// deep the check recurses.
struct TreeFormat
{
    const NodeShape& root;
    std::size_t maxNodes;
};

// The length of the tree of this format that starts the bytes (anything may follow it), or none
// when a count exceeds the bytes left or the format's bounds, or a string or value is cut short.
std::optional<std::size_t> checkValueTreeStream (const void* data, std::size_t size, const TreeFormat& format) noexcept;

// The tree at the start of the bytes, read only when the check passes (else invalid); `end`
// receives the offset after it.
juce::ValueTree readCheckedValueTree (const void* data, std::size_t size, const TreeFormat& format,
                                      std::size_t* end = nullptr);
} // namespace tarvelo::state
