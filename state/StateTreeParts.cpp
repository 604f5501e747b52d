/*
 * Builds and parses the pieces of the state tree, from the versioned root and its parameter
 * children to the rack order text and the final bytes. What is built here has to stay within
 * kStateTreeFormat, or checkValueTreeStream refuses it on reading.
 */
#include "state/StateTreeParts.h"

#include "parameters/ParameterLookup.h"

namespace tarvelo::state
{
juce::ValueTree createStateRoot()
{
    juce::ValueTree root (ids::stateType);
    root.setProperty (ids::schemaVersion, kCurrentSchemaVersion, nullptr);
    root.setProperty (ids::productVersion, kCurrentProductVersion, nullptr);
    return root;
}

juce::String rackOrderText (const dsp::RackOrder& order)
{
    juce::StringArray entries;
    for (auto effect : order)
        entries.add (juce::String (int (effect)));
    return entries.joinIntoString (",");
}

bool parseRackOrderText (const juce::var& value, dsp::RackOrder& order)
{
    if (! value.isString())
        return false;
    const auto text = value.toString();
    if (text.getNumBytesAsUTF8() != 9) // any other character than the nine ASCII ones fails below
        return false;

    // Parsed into a local so that a failure halfway leaves the caller's order alone. For
    // "2,3,4,0,1", i = 4 is the digit 4 and lands in slot 2.
    dsp::RackOrder read {};
    for (int i = 0; i < 9; ++i)
    {
        const auto c = text[i];
        if (i % 2 == 1 ? c != ',' : (c < '0' || c > '9'))
            return false;
        if (i % 2 == 0)
            read[size_t (i / 2)] = std::uint8_t (c - '0');
    }
    if (! dsp::isValidRackOrder (read))
        return false;
    order = read;
    return true;
}

juce::ValueTree createParameterNode (int index, double plainValue)
{
    juce::ValueTree node (ids::param);
    node.setProperty (ids::id, parameterIdText (index), nullptr);
    node.setProperty (ids::value, plainValue, nullptr);
    return node;
}

juce::MemoryBlock serialiseTree (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    {
        // The inner scope ends the stream before the block is returned, because its destructor
        // trims the block to the bytes written.
        juce::MemoryOutputStream out (block, false);
        tree.writeToStream (out);
    }
    return block;
}
} // namespace tarvelo::state
