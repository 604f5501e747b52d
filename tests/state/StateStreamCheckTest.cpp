/*
 * Checks the validator that walks a serialised ValueTree before the framework parses it. Trees
 * written by JUCE cover the accepted form, truncation and the shape limits, while hand-built bytes
 * reach counts, markers and texts that the framework would not write. The validator returns the
 * length of the tree or nothing, and readCheckedValueTree must agree with it by returning a valid
 * or an invalid tree.
 */
#include "state/StateStreamCheck.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tarvelo::state
{
namespace
{
// A format for the sample: six root properties with binary data, up to two children that each
// hold one property and up to two grandchildren, five nodes in all.
constexpr NodeShape kGrandchild { "GRANDCHILD", 0, false, nullptr, 0 };
// The fields are type, most properties, whether binary data is allowed, the shape of the children
// and the most children.
constexpr NodeShape kChild { "CHILD", 1, false, &kGrandchild, 2 };
constexpr NodeShape kRoot { "ROOT", 6, true, &kChild, 2 };
// The node limit is tighter than the shapes: they would allow 1 + 2 + 4 = 7 nodes, but only five
// may occur.
constexpr TreeFormat kFormat { kRoot, 5 };

// Any number of "T" nodes below each other, for the byte-level cases.
extern const NodeShape kAnyT;
// The shape is its own child shape, so depth is not limited by it. With limits of 2^30, a count of
// 2^28 children passes the format and has to be refused for lack of bytes.
constexpr NodeShape kAnyT { "T", 1 << 30, true, &kAnyT, 1 << 30 };
constexpr TreeFormat kAnyFormat { kAnyT, 1 << 30 };

juce::MemoryBlock serialise (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    tree.writeToStream (out);
    // Trims the block to the bytes written; the stream may have grown it further, and the length
    // is compared exactly.
    out.flush();
    return block;
}

// Uses all six root properties that kRoot allows, each of another var type, and three of the five
// nodes.
juce::ValueTree sampleTree()
{
    juce::ValueTree root ("ROOT");
    root.setProperty ("i", 1, nullptr);
    root.setProperty ("l", juce::int64 (1) << 40, nullptr);
    root.setProperty ("d", 0.5, nullptr);
    root.setProperty ("b", true, nullptr);
    root.setProperty ("s", "text", nullptr);
    root.setProperty ("m", juce::MemoryBlock ("abc", 3), nullptr);
    juce::ValueTree child ("CHILD");
    child.setProperty ("c", 2, nullptr);
    child.appendChild (juce::ValueTree ("GRANDCHILD"), nullptr);
    root.appendChild (child, nullptr);
    return root;
}

juce::MemoryBlock sample() { return serialise (sampleTree()); }

juce::ValueTree withProperty (juce::ValueTree tree, const char* name, const juce::var& value)
{
    tree.setProperty (name, value, nullptr);
    return tree;
}

// A ROOT with children of the type, each holding `grandchildren` GRANDCHILD nodes.
juce::ValueTree family (int children, int grandchildren, const char* childType = "CHILD")
{
    juce::ValueTree root ("ROOT");
    for (int i = 0; i < children; ++i)
    {
        juce::ValueTree child (childType);
        for (int k = 0; k < grandchildren; ++k)
            child.appendChild (juce::ValueTree ("GRANDCHILD"), nullptr);
        root.appendChild (child, nullptr);
    }
    return root;
}

std::optional<std::size_t> check (const juce::MemoryBlock& block, const TreeFormat& format = kAnyFormat)
{
    return checkValueTreeStream (block.getData(), block.getSize(), format);
}

// Hand-written stream bytes: each entry a compressed count (int), a zero-terminated text
// (const char*) or raw bytes ({...}).
struct Piece
{
    // The temporary stream ends with the statement, which trims the block to the bytes of the
    // count.
    Piece (int count) { juce::MemoryOutputStream (block, false).writeCompressedInt (count); }
    Piece (const char* text) { block.append (text, std::strlen (text) + 1); }
    // Braces select this constructor even for one value, so { 8 } is a single raw byte, while a
    // bare 8 is a compressed count.
    Piece (std::initializer_list<int> raw)
    {
        // Copies the first byte of each int in memory, which is its value on a little-endian
        // machine.
        for (auto b : raw)
            block.append (&b, 1);
    }
    juce::MemoryBlock block;
};

juce::MemoryBlock bytes (std::initializer_list<Piece> pieces)
{
    juce::MemoryBlock block;
    for (const auto& p : pieces)
        block.append (p.block.getData(), p.block.getSize());
    return block;
}
} // namespace

TEST (StateStreamCheck, AcceptsWhatTheFrameworkWritesAndFindsItsEnd)
{
    auto block = sample();
    const auto length = block.getSize();
    EXPECT_EQ (check (block, kFormat), length);
    // Bytes after the tree must neither cause a refusal nor count towards the length, since the
    // view trailer is stored there.
    block.append ("QRVVIEW1", 8);
    EXPECT_EQ (check (block, kFormat), length);

    std::size_t end = 0;
    const auto tree = readCheckedValueTree (block.getData(), block.getSize(), kFormat, &end);
    EXPECT_EQ (end, length);
    EXPECT_EQ (tree.getChild (0).getChild (0).getType().toString(), "GRANDCHILD");
    EXPECT_EQ (tree["m"], juce::var (juce::MemoryBlock ("abc", 3)));
}

TEST (StateStreamCheck, RefusesEveryTruncation)
{
    const auto block = sample();
    // Passes a shorter size over the whole block, so the validator has to stop at the size it is
    // given, zero included.
    for (std::size_t n = 0; n < block.getSize(); ++n)
        EXPECT_FALSE (checkValueTreeStream (block.getData(), n, kFormat).has_value()) << n;
}

TEST (StateStreamCheck, RefusesCountsBeyondTheBytesLeft)
{
    // type | properties (name, size, marker, body) | children
    EXPECT_TRUE (check (bytes ({ "T", 0, 0 })).has_value());
    EXPECT_FALSE (check (bytes ({ "T", 0x7fffffff, 0 })).has_value());                 // 2^31-1 properties
    EXPECT_FALSE (check (bytes ({ "T", 0, 1 << 28 })).has_value());                    // 2^28 children
    EXPECT_FALSE (check (bytes ({ "T", -1, 0 })).has_value());                         // negative count
    EXPECT_FALSE (check (bytes ({ "T", { 5, 1, 0, 0, 0, 0 }, 0 })).has_value());       // 5-byte count
    EXPECT_FALSE (check (bytes ({ "T", 1, "p", 65535, { 8 }, 0 })).has_value());       // binary of 65534
    EXPECT_FALSE (check (bytes ({ "T", 1, "p", 2, { 1, 0 }, 0 })).has_value());        // int with 1 byte
    // The size counts the marker as well: 5 is the marker and four bytes of int, where the size 2
    // above leaves only one byte.
    EXPECT_TRUE (check (bytes ({ "T", 1, "p", 5, { 1, 0, 0, 0, 0 }, 0 })).has_value()); // int
    EXPECT_FALSE (check (bytes ({ "T", 1, "p", 1, { 42 }, 0 })).has_value());          // unknown marker
    EXPECT_FALSE (check (bytes ({ "", 0, 0 })).has_value());                           // empty type
    EXPECT_FALSE (check (bytes ({ "T", 1, "", 1, { 2 }, 0 })).has_value());            // empty name
    EXPECT_TRUE (check (bytes ({ "T", 1, "p", 3, { 5, 'a', 0 }, 0 })).has_value());     // string "a"
    // 0xf0 opens a four-byte UTF-8 sequence, but the terminating zero follows at once.
    EXPECT_FALSE (check (bytes ({ "T", 1, "p", 3, { 5, 0xf0, 0 }, 0 })).has_value());  // string cut in a sequence
    EXPECT_FALSE (check (bytes ({ "T", 1, { 0xc3, 0 }, 1, { 2 }, 0 })).has_value());   // property name cut
    // 0xe2 0x82 are two bytes of a three-byte sequence. Types, names and string values are thus
    // all held to whole sequences.
    EXPECT_FALSE (check (bytes ({ { 0xe2, 0x82, 0 }, 0, 0 })).has_value());            // type cut
    EXPECT_FALSE (check (bytes ({ "T", 1, "p", 2, { 7, 0 }, 0 })).has_value());        // an empty var array
}

TEST (StateStreamCheck, RefusesShapesTheFormatDoesNotHold)
{
    auto leafWithChild = family (1, 1);
    // A ValueTree is a handle to shared data, so appending through getChild changes leafWithChild
    // itself.
    leafWithChild.getChild (0).getChild (0).appendChild (juce::ValueTree ("GRANDCHILD"), nullptr);
    auto binaryInChild = family (1, 0);
    binaryInChild.getChild (0).setProperty ("c", juce::MemoryBlock (4), nullptr);

    struct Case
    {
        const char* what;
        juce::ValueTree tree;
        bool accepted;
    };
    // Most refusals break one limit only. Three empty children make four nodes, within the total
    // but over the two allowed; three grandchildren under one child make exactly five nodes and
    // fail on their own count. The seven-node tree keeps every count per node and fails on the
    // total.
    const Case cases[] {
        { "two children with a grandchild each: five nodes", family (2, 1), true },
        { "two children of two grandchildren each: seven nodes", family (2, 2), false },
        { "another root type", juce::ValueTree ("TOOR"), false },
        { "another child type", family (1, 0, "CHILDREN"), false },
        { "a child more", family (3, 0), false },
        { "a grandchild more", family (1, 3), false },
        { "a child below a leaf", leafWithChild, false },
        { "a property more", withProperty (sampleTree(), "x", 1), false },
        { "a var array", withProperty (juce::ValueTree ("ROOT"), "a", juce::Array<juce::var> { 1 }), false },
        { "binary data where none is stored", binaryInChild, false },
        { "binary data on the root", withProperty (juce::ValueTree ("ROOT"), "m", juce::MemoryBlock (4)), true },
    };
    for (const auto& c : cases)
    {
        const auto block = serialise (c.tree);
        EXPECT_EQ (check (block, kFormat).has_value(), c.accepted) << c.what;
        // The reader must give the same verdict as the validator for each tree.
        EXPECT_EQ (readCheckedValueTree (block.getData(), block.getSize(), kFormat).isValid(), c.accepted) << c.what;
    }
}
} // namespace tarvelo::state
