/*
 * Tests the two stored forms of the editor's view: a packed word, and a trailer of an eight-byte
 * tag and a small tree written after the state root. Reading the trailer first has to get past the
 * root, so the helpers build whole blocks. Invalid input in either form must yield the default
 * view, not a partly filled one.
 */
#include "state/ViewState.h"

#include "state/StateTreeParts.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
// Builds the trailer by hand, independently of writeViewState, so tests can use a wrong tag or bad
// values.
juce::MemoryBlock stateWith (const juce::ValueTree& view, const char* tag = "QRVVIEW1")
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    createStateRoot().writeToStream (out);
    out.write (tag, 8);
    view.writeToStream (out);
    out.flush();
    return block;
}

// A valid view equal to { 1, 2, 1, 1000, false, true }. The property order matters, because the
// round trip compares bytes.
juce::ValueTree viewTree()
{
    juce::ValueTree v ("QUORVANE_VIEW");
    v.setProperty ("version", 1, nullptr);
    v.setProperty ("page", 1, nullptr);
    v.setProperty ("envelopeBank", 2, nullptr);
    v.setProperty ("lfoBank", 1, nullptr);
    v.setProperty ("editorWidth", 1000, nullptr);
    v.setProperty ("randomizePattern", false, nullptr);
    v.setProperty ("randomizeSound", true, nullptr);
    return v;
}

bool readsFrom (const juce::MemoryBlock& block, ViewState& view)
{
    return readViewState (block.getData(), block.getSize(), view);
}

juce::ValueTree viewWith (const char* name, const juce::var& value)
{
    auto v = viewTree();
    v.setProperty (name, value, nullptr);
    return v;
}
} // namespace

TEST (ViewState, PacksAndUnpacksTheWord)
{
    EXPECT_EQ (packViewState ({}), kDefaultViewWord);
    const ViewState v { 3, 5, 2, 2304, false, true };
    EXPECT_EQ (unpackViewState (packViewState (v)), v);
    // The shifts show the layout: the envelope bank starts at bit 2, the LFO bank at bit 5 and the
    // width at bit 9. One bad field discards the whole word.
    EXPECT_EQ (unpackViewState (6u << 2), ViewState {});            // envelope bank 6
    EXPECT_EQ (unpackViewState ((3u << 5) | 128u), ViewState {});   // LFO bank 3
    EXPECT_EQ (unpackViewState ((700u << 9) | 128u), ViewState {}); // width 700
    EXPECT_EQ (unpackViewState (1u), ViewState {});                 // no dice option
}

TEST (ViewState, TrailerRoundTripsAndDefaultsWriteNothing)
{
    juce::MemoryOutputStream none;
    writeViewState ({}, none);
    writeViewState ({ 0, 0, 0, 0, false, false }, none);
    EXPECT_EQ (none.getDataSize(), 0u);

    juce::MemoryBlock block;
    {
        // The inner scope destroys the stream, which trims the block to its real size before it is
        // read.
        juce::MemoryOutputStream out (block, false);
        createStateRoot().writeToStream (out);
        writeViewState ({ 1, 2, 1, 1000, false, true }, out);
    }
    ViewState read;
    ASSERT_TRUE (readsFrom (block, read));
    EXPECT_EQ (read, (ViewState { 1, 2, 1, 1000, false, true }));
    // Fixes the stored format byte for byte, tag and property order included.
    EXPECT_EQ (block, stateWith (viewTree()));
}

TEST (ViewState, IgnoresInvalidTrailers)
{
    ViewState read;
    // A higher version is still read, while version 0 below is refused. Likewise width 0 is
    // accepted although 700 is not.
    EXPECT_TRUE (readsFrom (stateWith (viewWith ("version", 2)), read));
    EXPECT_TRUE (readsFrom (stateWith (viewWith ("editorWidth", 0)), read));
    // The type counts as well as the value: "1" as text, 1.0 as a double and 1 for a bool are
    // refused. Turning randomizeSound off leaves both options off, which is refused too.
    const std::pair<const char*, juce::var> bad[] {
        { "editorWidth", 700 }, { "editorWidth", 2400 }, { "version", 0 }, { "version", "1" }, { "page", 1.0 },
        { "page", 4 }, { "lfoBank", 3 }, { "randomizeSound", false }, { "randomizePattern", 1 },
    };
    for (const auto& [name, value] : bad)
    {
        // Clears what an earlier accepted read left, so the comparison below sees only this read.
        read = {};
        EXPECT_FALSE (readsFrom (stateWith (viewWith (name, value)), read)) << name;
        EXPECT_EQ (read, ViewState {});
    }
    EXPECT_FALSE (readsFrom (stateWith (viewTree(), "QRVVIEW2"), read));
    auto cut = stateWith (viewTree());
    // Removes the last ten bytes, which ends the block inside the name of the final property,
    // after "randomize".
    cut.setSize (cut.getSize() - 10);
    EXPECT_FALSE (readsFrom (cut, read));
    EXPECT_FALSE (readViewState (nullptr, 10, read));
}
} // namespace tarvelo::state
