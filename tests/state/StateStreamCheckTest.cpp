#include "state/StateStreamCheck.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tarvelo::state
{
namespace
{
juce::MemoryBlock sample()
{
    juce::ValueTree root ("ROOT");
    root.setProperty ("i", 1, nullptr);
    root.setProperty ("l", juce::int64 (1) << 40, nullptr);
    root.setProperty ("d", 0.5, nullptr);
    root.setProperty ("b", true, nullptr);
    root.setProperty ("s", "text", nullptr);
    root.setProperty ("m", juce::MemoryBlock ("abc", 3), nullptr);
    root.setProperty ("a", juce::Array<juce::var> { 1, "x", juce::Array<juce::var> { 2.0 } }, nullptr);
    juce::ValueTree child ("CHILD");
    child.appendChild (juce::ValueTree ("GRANDCHILD"), nullptr);
    root.appendChild (child, nullptr);
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    root.writeToStream (out);
    out.flush();
    return block;
}

std::optional<std::size_t> check (const juce::MemoryBlock& block)
{
    return checkValueTreeStream (block.getData(), block.getSize());
}

// Hand-written stream bytes: each entry a compressed count (int), a zero-terminated text
// (const char*) or raw bytes ({...}).
struct Piece
{
    Piece (int count) { juce::MemoryOutputStream (block, false).writeCompressedInt (count); }
    Piece (const char* text) { block.append (text, std::strlen (text) + 1); }
    Piece (std::initializer_list<int> raw)
    {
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
    EXPECT_EQ (check (block), length);
    block.append ("QRVVIEW1", 8);
    EXPECT_EQ (check (block), length);

    std::size_t end = 0;
    const auto tree = readCheckedValueTree (block.getData(), block.getSize(), &end);
    EXPECT_EQ (end, length);
    EXPECT_EQ (tree.getChild (0).getChild (0).getType().toString(), "GRANDCHILD");
    EXPECT_EQ (tree["a"][2][0], juce::var (2.0));
}

TEST (StateStreamCheck, RefusesEveryTruncation)
{
    const auto block = sample();
    for (std::size_t n = 0; n < block.getSize(); ++n)
        EXPECT_FALSE (checkValueTreeStream (block.getData(), n).has_value()) << n;
}

TEST (StateStreamCheck, RefusesCountsBeyondTheBytesLeftAndDeepNesting)
{
    // type | properties (name, size, marker, body) | children
    EXPECT_TRUE (check (bytes ({ "T", 0, 0 })).has_value());
    EXPECT_FALSE (check (bytes ({ "T", 0x7fffffff, 0 })).has_value());                 // 2^31-1 properties
    EXPECT_FALSE (check (bytes ({ "T", 0, 1 << 28 })).has_value());                    // 2^28 children
    EXPECT_FALSE (check (bytes ({ "T", -1, 0 })).has_value());                         // negative count
    EXPECT_FALSE (check (bytes ({ "T", { 5, 1, 0, 0, 0, 0 }, 0 })).has_value());       // 5-byte count
    EXPECT_FALSE (check (bytes ({ "T", 1, "p", 65535, { 8 }, 0 })).has_value());       // binary of 65534
    EXPECT_FALSE (check (bytes ({ "T", 1, "p", 2, { 1, 0 }, 0 })).has_value());        // int with 1 byte
    EXPECT_TRUE (check (bytes ({ "T", 1, "p", 5, { 1, 0, 0, 0, 0 }, 0 })).has_value()); // int
    EXPECT_FALSE (check (bytes ({ "T", 1, "p", 1, { 42 }, 0 })).has_value());          // unknown marker
    EXPECT_FALSE (check (bytes ({ "", 0, 0 })).has_value());                           // empty type
    EXPECT_FALSE (check (bytes ({ "T", 1, "", 1, { 2 }, 0 })).has_value());            // empty name
    EXPECT_TRUE (check (bytes ({ "T", 1, "p", 3, { 5, 'a', 0 }, 0 })).has_value());     // string "a"
    EXPECT_FALSE (check (bytes ({ "T", 1, "p", 3, { 5, 0xf0, 0 }, 0 })).has_value());  // string cut in a sequence
    EXPECT_FALSE (check (bytes ({ "T", 1, { 0xc3, 0 }, 1, { 2 }, 0 })).has_value());   // property name cut
    EXPECT_FALSE (check (bytes ({ { 0xe2, 0x82, 0 }, 0, 0 })).has_value());            // type cut
    EXPECT_FALSE (check (bytes ({ "T", 1, "p", 4, { 7, 1, 1 }, 0 })).has_value());     // array longer than its size

    juce::MemoryBlock deep;
    for (int i = 0; i <= kMaxValueTreeDepth + 1; ++i)
        deep.append ("T\0\0\1", 4);
    deep.append ("T\0\0\0", 4);
    EXPECT_FALSE (check (deep).has_value());

    juce::ValueTree root ("T");
    auto node = root;
    for (int i = 0; i < kMaxValueTreeDepth; ++i)
    {
        juce::ValueTree child ("T");
        node.appendChild (child, nullptr);
        node = child;
    }
    juce::MemoryBlock ok;
    {
        juce::MemoryOutputStream out (ok, false);
        root.writeToStream (out);
    }
    EXPECT_TRUE (check (ok).has_value());
}
} // namespace tarvelo::state
