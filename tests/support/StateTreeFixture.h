/*
 * Builds a state tree for a chosen schema version and turns it into bytes, so loading can be
 * tested against old formats. The version decides which properties are written and how many
 * parameters follow; the caller may replace single values or the product string.
 */
#pragma once

#include "state/EditableShapeText.h"
#include "parameters/ParameterLookup.h"
#include "parameters/ParameterTable.h"
#include "state/StateTreeParts.h"

#include <juce_data_structures/juce_data_structures.h>

#include <utility>
#include <vector>

// Hand-built state trees of any schema version, as older releases wrote them.
namespace tarvelo::state::test
{
struct ReleasePair
{
    int version;
    const char* product;
};

// Neither column is unique: schema 3 has two products, and product 0.4.2 has schemas 7 and 8.
inline const std::vector<ReleasePair>& allReleases()
{
    static const std::vector<ReleasePair> releases {
        { 1, "0.1.0" }, { 2, "0.2.0" }, { 3, "0.3.0" }, { 3, "0.3.1" }, { 4, "0.4.0" }, { 5, "0.4.1" },
        { 6, "0.5.0" }, { 7, "0.4.2" }, { 8, "0.4.2" }, { 9, "0.4.4" }, { 10, "0.4.6" }, { 11, "0.4.7" },
        { 12, "0.4.8" }, { 13, "0.4.9" }, { 14, "0.4.10" }, { 15, "0.4.11" }, { 16, "0.4.13" }, { 17, "0.4.14" },
    };
    return releases;
}

inline juce::String productOf (int version)
{
    // The first match wins, so version 3 gives 0.3.0; a tree for 0.3.1 must pass its product
    // explicitly. An unlisted version gives an empty string.
    for (const auto& r : allReleases())
        if (r.version == version)
            return r.product;
    return {};
}

// A minimal accepted tree: the version pair, the mandatory properties of that version and
// `PARAM` children at their defaults, each overridden by `overrides` {index, value}.
inline juce::ValueTree versionTree (int version, const std::vector<std::pair<int, double>>& overrides = {},
                                    const juce::String& product = {})
{
    juce::ValueTree tree (ids::stateType);
    tree.setProperty (ids::schemaVersion, version, nullptr);
    tree.setProperty (ids::productVersion, product.isEmpty() ? productOf (version) : product, nullptr);
    if (version >= 3)
        tree.setProperty (ids::rackOrder, "2,3,4,0,1", nullptr);
    if (version >= 9)
    {
        const EditableShapes shapes {};
        auto text = writeEditableShapes (shapes);
        // Version 9 has a form of its own: an array of 1 and the first element of the written
        // shape, twice. Later versions take the current writer's text unchanged, so a change to
        // that writer changes their trees too.
        if (version == 9)
        {
            const auto core = writeEditableShape (shapes[0])[0];
            text = juce::JSON::toString (juce::Array<juce::var> { 1, core, core }, true);
        }
        tree.setProperty (ids::editableShapes, text, nullptr);
    }
    const int count = parameterCountForVersion (version);
    for (int i = 0; i < count; ++i)
    {
        // Defaults come from the one current table, whatever the version.
        double value = kParameterDefaults[size_t (i)];
        // The loop runs on after a match, so the last duplicate wins: {4, 0.2} then {4, 0.7}
        // stores 0.7. An index outside this version's count is silently ignored.
        for (const auto& [index, v] : overrides)
            if (index == i)
                value = v;
        tree.appendChild (createParameterNode (i, value), nullptr);
    }
    return tree;
}

inline juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
{
    return serialiseTree (tree);
}
} // namespace tarvelo::state::test
