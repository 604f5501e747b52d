/*
 * Encodes value trees straight into bytes, so a tree with a vast number of nodes or names costs
 * little more than its size to make. A chained builder appends types, counts and values in stream
 * order, and a table of shapes drives it, each scaled to a requested byte size. The table becomes
 * a list of named makers, and a blob is built when its maker is called. The builder checks
 * nothing: announced counts must match what the caller then writes.
 */
#pragma once

#include "state/StateTreeParts.h"

#include <juce_core/juce_core.h>

#include <cstring>
#include <functional>
#include <vector>

// Host blobs of shapes no stored state holds, written byte by byte in the framework's value-tree
// format: the framework itself needs minutes to build a node with a few hundred thousand
// distinct property names. Shared by the restore tests and the benchmark.
namespace tarvelo::state::test
{
class StreamBuilder
{
public:
    // Reserving up front spares a large blob repeated regrowth; a low estimate is harmless, as the
    // stream grows the block.
    explicit StreamBuilder (std::size_t expectedBytes = 0) { block.ensureSize (expectedBytes); }

    // A node's type and its property count; its properties follow, then `children`.
    StreamBuilder& node (const char* type, int properties) { return text (type).count (properties); }
    // Ends the node's own part: exactly n complete nodes must follow, or a reader takes the next
    // bytes for something else.
    StreamBuilder& children (int n) { return count (n); }

    StreamBuilder& intProperty (const juce::String& name, int value)
    {
        // A var's size counts its marker byte and payload: 1 + 4 for an int.
        text (name).count (5);
        out.writeByte (1);
        out.writeInt (value);
        return *this;
    }

    StreamBuilder& stringProperty (const juce::String& name, const juce::String& value)
    {
        // UTF-8 bytes without the terminator. "abc" gives 3, so the size written is 5: marker,
        // three letters and the closing zero.
        const auto bytes = int (value.getNumBytesAsUTF8());
        text (name).count (bytes + 2);
        out.writeByte (5);
        out.write (value.toRawUTF8(), size_t (bytes) + 1);
        return *this;
    }

    StreamBuilder& binaryProperty (const juce::String& name, int bytes)
    {
        text (name).count (bytes + 1);
        out.writeByte (8);
        for (int i = 0; i < bytes; ++i)
            out.writeByte (0);
        return *this;
    }

    // An array of `elements` 32-bit ints, each a var of kArrayElementBytes.
    static constexpr int kArrayElementBytes = 7;
    StreamBuilder& arrayProperty (const juce::String& name, int elements)
    {
        // The element count has a variable length and lies inside the var's declared size, so it
        // is encoded apart first to be measured. Three elements take 2 count bytes, giving 1 + 2 +
        // 21 = 24.
        juce::MemoryOutputStream countBytes;
        countBytes.writeCompressedInt (elements);
        text (name).count (1 + int (countBytes.getDataSize()) + kArrayElementBytes * elements);
        out.writeByte (7);
        out.write (countBytes.getData(), countBytes.getDataSize());
        for (int i = 0; i < elements; ++i)
        {
            // The size 5 takes two bytes here, then the marker and four of data: the 7 of
            // kArrayElementBytes.
            out.writeCompressedInt (5);
            out.writeByte (1);
            out.writeInt (i);
        }
        return *this;
    }

    StreamBuilder& raw (const void* data, std::size_t size)
    {
        out.write (data, size);
        return *this;
    }

    juce::MemoryBlock take()
    {
        // The block may be larger than what was written, from the reservation or growth; flushing
        // trims it to the written length before it is copied out.
        out.flush();
        return block;
    }

private:
    StreamBuilder& text (const juce::String& s)
    {
        // Names and types carry no length, so the terminating zero is what ends them.
        out.write (s.toRawUTF8(), s.getNumBytesAsUTF8() + 1);
        return *this;
    }

    StreamBuilder& count (int n)
    {
        // Zero takes one byte, 1 to 255 take two: a length byte, then the value. The size sums of
        // the shapes rest on this.
        out.writeCompressedInt (n);
        return *this;
    }

    // Declared before the stream, which keeps a reference to it.
    juce::MemoryBlock block;
    juce::MemoryOutputStream out { block, false };
};

struct HostileStream
{
    const char* what;
    bool inTrailer; // the shape follows a valid state tree as its view trailer
    std::function<juce::MemoryBlock()> make;
};

// Each shape at most kSlackBytes over `bytes` long; the trailer shapes follow `state`, a valid
// state tree without a trailer.
constexpr std::size_t kSlackBytes = 64;

// The makers outlive this call, so they and the shapes capture by value, each maker with its own
// copy of `state`.
inline std::vector<HostileStream> hostileStateStreams (const juce::MemoryBlock& state, int bytes)
{
    const auto* root = ids::kStateTypeName;
    const auto* param = ids::kParameterTypeName;
    constexpr int kDeepButOnceAllowed = 64; // the nesting the check allowed before formats bounded it

    // Appends n empty nodes; the caller has already written the parent's child count.
    const auto tinyNodes = [] (StreamBuilder& b, const char* type, int n) -> StreamBuilder&
    {
        for (int i = 0; i < n; ++i)
            b.node (type, 0).children (0);
        return b;
    };
    const auto manyNames = [bytes] (StreamBuilder& b, const char* type) -> StreamBuilder&
    {
        const int n = bytes / 17; // "p" and up to eight digits, then an int var
        b.node (type, n);
        for (int i = 0; i < n; ++i)
            b.intProperty ("p" + juce::String (i), i);
        return b.children (0);
    };
    const auto manyChildren = [bytes, tinyNodes] (StreamBuilder& b, const char* type, const char* childType) -> StreamBuilder&
    {
        // For the 13-letter view type a child takes 16 bytes, so 1,600 bytes give 100 children.
        const int n = bytes / int (std::strlen (childType) + 3); // the type, two counts of 0
        return tinyNodes (b.node (type, 0).children (n), childType, n);
    };
    const auto bigArray = [bytes] (StreamBuilder& b, const char* type) -> StreamBuilder&
    {
        // One element fewer than would fit makes room for the node's type, counts and property
        // name.
        return b.node (type, 1).arrayProperty ("a", bytes / StreamBuilder::kArrayElementBytes - 1).children (0);
    };
    const auto deep = [] (StreamBuilder& b, const char* type, const char* childType) -> StreamBuilder&
    {
        // This node, 63 in the loop and the last leaf make 65 nodes, the leaf 64 levels below the
        // top.
        b.node (type, 0).children (1);
        for (int depth = 1; depth < kDeepButOnceAllowed; ++depth)
            b.node (childType, 0).children (1);
        return b.node (childType, 0).children (0);
    };
    const auto* view = "QUORVANE_VIEW";
    // Holds back 4096 bytes for the empty nodes that follow the text, so `bytes` must be larger
    // than that.
    const auto longText = [bytes] { return juce::String::repeatedString ("a", bytes - 4096); };

    using Shape = std::function<StreamBuilder& (StreamBuilder&)>;
    struct Row
    {
        const char* what;
        bool inTrailer;
        Shape shape;
    };
    // The `auto&` return types hand back the builder itself; plain deduction would try to copy it,
    // which its stream member forbids.
    const Row rows[] {
        { "distinct property names on the root", false, [=] (auto& b) -> auto& { return manyNames (b, root); } },
        { "distinct property names on a PARAM", false,
          [=] (auto& b) -> auto& { return manyNames (b.node (root, 0).children (1), param); } },
        { "children below a PARAM", false,
          [=] (auto& b) -> auto& { return manyChildren (b.node (root, 0).children (1), param, param); } },
        { "children beyond the parameters", false, [=] (auto& b) -> auto& { return manyChildren (b, root, param); } },
        { "a var array", false, [=] (auto& b) -> auto& { return bigArray (b, root); } },
        { "binary data in a PARAM", false,
          [=] (auto& b) -> auto& { return b.node (root, 0).children (1).node (param, 1).binaryProperty ("value", bytes).children (0); } },
        { "deep but once allowed nesting", false, [=] (auto& b) -> auto& { return deep (b, root, param); } },
        { "a long text, then a child too many", false,
          [=] (auto& b) -> auto& {
              // The text precedes the child count in the stream, so a reader has gone through all
              // of it before meeting the surplus child.
              b.node (root, 1).stringProperty ("oneShotsV1", longText()).children (kNumParameters + 1);
              return tinyNodes (b, param, kNumParameters + 1);
          } },
        { "view: distinct property names", true, [=] (auto& b) -> auto& { return manyNames (b, view); } },
        { "view: children", true, [=] (auto& b) -> auto& { return manyChildren (b, view, view); } },
        { "view: a var array", true, [=] (auto& b) -> auto& { return bigArray (b, view); } },
        { "view: deep but once allowed nesting", true, [=] (auto& b) -> auto& { return deep (b, view, view); } },
    };

    std::vector<HostileStream> streams;
    for (const auto& row : rows)
        streams.push_back ({ row.what, row.inTrailer, [state, bytes, row]
        {
            // With a 1,000-byte state and `bytes` of 100,000, a trailer shape reserves 1,000 + 8 +
            // 100,000 + 64; the 8 is the tag written between state and view.
            StreamBuilder b ((row.inTrailer ? state.getSize() + 8 : 0) + size_t (bytes) + kSlackBytes);
            if (row.inTrailer)
                b.raw (state.getData(), state.getSize()).raw ("QRVVIEW1", 8);
            return row.shape (b).take();
        } });
    return streams;
}
} // namespace tarvelo::state::test
