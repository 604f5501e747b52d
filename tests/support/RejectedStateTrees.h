/*
 * Builds a table of malformed state trees, each row pairing a name with a function that makes its
 * tree. A row starts from a versionTree of some schema version, often 17, and changes a property,
 * a child or a node type. Rows that test version limits put a property or format of one version
 * into a tree of another.
 */
#pragma once

#include "support/StateTreeFixture.h"

#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace tarvelo::state::test
{
// A juce::ValueTree is a handle to shared data, so taking it by value copies no properties: the
// caller's tree changes too. Pass a freshly built one.
inline juce::ValueTree withProperty (juce::ValueTree tree, const char* name, const juce::var& value)
{
    tree.setProperty (name, value, nullptr);
    return tree;
}

// Each row breaks one rule in an otherwise valid tree; the reader and the processor tests apply them.
inline std::vector<std::pair<const char*, std::function<juce::ValueTree()>>> rejectedStateTrees()
{
    const auto v17 = [] { return versionTree (17); };
    const auto child = [] (int index, const char* name, const juce::var& value)
    {
        auto tree = versionTree (17);
        // getChild returns a handle to the node inside the tree, so setting the property here
        // edits the tree that is returned; the root's own properties stay as they were.
        tree.getChild (index).setProperty (name, value, nullptr);
        return tree;
    };
    // Rows hold functions, so each call builds its own tree; [=] copies the helpers, which end
    // with this call. Keep one fault per row, or a tree could be rejected for the wrong reason.
    // "schema as text" has the right number in the wrong type, and "value NaN" needs its own row
    // because NaN is neither below a minimum nor above a maximum. A node's type is fixed when it
    // is made, so the type rows copy the content into a new node. "one child fewer" needs a child
    // at 505: removeChild ignores an index out of range.
    return {
        { "root type", [] { auto t = versionTree (17); juce::ValueTree other ("TARVELO_ANALOG_M2"); other.copyPropertiesAndChildrenFrom (t, nullptr); return other; } },
        { "schema as text", [=] { return withProperty (v17(), "schemaVersion", "17"); } },
        { "schema 18", [=] { return withProperty (v17(), "schemaVersion", 18); } },
        { "product differs", [=] { return withProperty (v17(), "productVersion", "0.4.14 "); } },
        { "pair not released", [] { return versionTree (16, {}, "0.4.14"); } },
        { "one child fewer", [=] { auto t = v17(); t.removeChild (505, nullptr); return t; } },
        { "one child more", [=] { auto t = v17(); t.appendChild (createParameterNode (0, 1.0), nullptr); return t; } },
        { "child type", [=] { auto t = v17(); juce::ValueTree c ("PARM"); c.copyPropertiesFrom (t.getChild (3), nullptr); t.removeChild (3, nullptr); t.addChild (c, 3, nullptr); return t; } },
        { "third property", [=] { return child (5, "extra", 1); } },
        { "id of another row", [=] { return child (5, "id", "osc1.type"); } },
        { "value as text", [=] { return child (5, "value", "1"); } },
        { "value NaN", [=] { return child (5, "value", std::numeric_limits<double>::quiet_NaN()); } },
        { "value above maximum", [=] { return child (5, "value", 9.0); } },
        { "value off the grid", [=] { return child (49 /* filter.env.amount */, "value", -99.85); } },
        { "unknown property", [=] { return withProperty (v17(), "foo", 1); } },
        { "preset metadata in a host state", [=] { return withProperty (v17(), "name", "Bass"); } },
        { "macro names before 17", [] { return withProperty (versionTree (16), "macroNamesV1", "[\"A\",\"B\",\"C\",\"D\"]"); } },
        { "wavetables before 17", [] { return withProperty (versionTree (16), "customWavetablesV1", ""); } },
        { "repeated effect", [=] { return withProperty (v17(), "rackOrder", "0,1,2,3,3"); } },
        { "effect above 4", [=] { return withProperty (v17(), "rackOrder", "0,1,2,3,5"); } },
        { "effect order layout", [=] { return withProperty (v17(), "rackOrder", "01,2,3,4"); } },
        { "effect order separator", [=] { return withProperty (v17(), "rackOrder", "0;1;2;3;4"); } },
        { "no effect order", [] { auto t = versionTree (3); t.removeProperty ("rackOrder", nullptr); return t; } },
        { "no shapes", [] { auto t = versionTree (9); t.removeProperty ("editableShapes", nullptr); return t; } },
        { "format-2 shapes in 9", [] { return withProperty (versionTree (9), "editableShapes", versionTree (10)["editableShapes"]); } },
        { "format-1 shapes in 10", [] { return withProperty (versionTree (10), "editableShapes", versionTree (9)["editableShapes"]); } },
        { "mod wheel above 1", [=] { return withProperty (v17(), "performanceModWheel", 1.5); } },
        { "mod wheel before 15", [] { return withProperty (versionTree (14), "performanceModWheel", 0.5); } },
        { "arpeggiator extra key", [=] { return withProperty (v17(), "arpeggiator", "{\"version\":1,\"enabled\":false,\"latch\":false,\"mode\":0,\"rate\":2,\"octaves\":2,\"x\":1}"); } },
        { "invalid performance", [=] { return withProperty (v17(), "oneNoteV13", "{\"format\": 7, \"root\": 60}"); } },
        { "long macro name", [=] { return withProperty (v17(), "macroNamesV1", "[\"ABCDEFGHIJKLM\",\"B\",\"C\",\"D\"]"); } },
        { "selection not decodable", [=] { return withProperty (v17(), "presetSelection", juce::MemoryBlock ("xyz", 3)); } },
        { "light CPU as a number", [=] { return withProperty (v17(), "lightCpuMode", 1); } },
        { "payload not readable", [=] { return withProperty (v17(), "oneShotsV1", "garbage"); } },
    };
}

} // namespace tarvelo::state::test
