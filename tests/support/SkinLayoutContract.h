/*
 * Builds a main and an effects manifest from JSON text, parsing anew on each call so that a test
 * can edit its tree without touching another's. The repeated parts of the effects manifest are
 * generated by loops and spliced between literal pieces before parsing. Expansions can be derived
 * by copying a tree through text and changing the copy.
 */
#pragma once

#include <juce_core/juce_core.h>

// A small synthetic built-in layout contract: "silver-console" main, keyboard, projection and
// effects manifests (five pedals of five views, five order baselines), as JSON texts, and deep
// copies to derive expansions from.
namespace tarvelo::test
{
inline juce::var parsedJson (const juce::String& text)
{
    // Malformed text yields a void var and no error, so a slip in a manifest shows up later as
    // missing properties.
    return juce::JSON::parse (text);
}

inline juce::var deepCopy (const juce::var& value)
{
    // Copying a juce::var that holds an object or array shares it; the round trip through text
    // gives a tree with no shared nodes.
    return parsedJson (juce::JSON::toString (value, true));
}

inline juce::var builtInMainManifest()
{
    // The two controls differ on purpose of coverage: one has art and three frames, the other two
    // frames and no art. The quad repeats the corners of the plane's bounds, so a change to one
    // needs the other.
    return parsedJson (R"({
        "schema": "quorvane-native-skin-package/v1", "id": "silver-console",
        "canvas": { "width": 2016, "height": 1206 },
        "requiredControlIds": [ "cutoff", "resonance" ],
        "displays": [ { "id": "scope", "bounds": [ 10, 10, 200, 80 ] } ],
        "controls": [
            { "id": "cutoff", "ref": "knob-a", "parameterIds": [ "filterCutoff" ], "bounds": [ 100, 200, 64, 64 ],
              "art": "controls/cutoff.png", "frames": [ { "value": 0.0 }, { "value": 0.5 }, { "value": 1.0 } ] },
            { "id": "resonance", "ref": "knob-b", "parameterIds": [ "filterResonance" ], "bounds": [ 180, 200, 64, 64 ],
              "frames": [ { "value": 0.0 }, { "value": 1.0 } ] } ],
        "optics": { "planes": [ { "id": "glass", "ref": "plane-a", "bounds": [ 0, 0, 300, 100 ],
                                  "emissionPlaneQuad": [ 0, 0, 300, 0, 300, 100, 0, 100 ] } ] },
        "keyboard": { "path": "keyboard/keyboard.json" },
        "projectionFile": "projection.json",
        "proofOnly": false })");
}

inline juce::var builtInEffectsManifest()
{
    juce::String pedals;
    for (int p = 0; p < 5; ++p)
    {
        juce::String views;
        // The comma goes before each element but the first, which keeps the array valid JSON. View
        // 0 starts at 128 and view 2 at 128 + 260 * 2 = 648, the same for each pedal.
        for (int v = 0; v < 5; ++v)
            views << (v > 0 ? "," : "") << "{ \"destinationSlot\": " << v << ", \"nativeOriginX\": " << (128 + 260 * v)
                  << ", \"rasterOrigin\": [ " << (128 + 260 * v) << ", 40 ], \"projection\": { \"scale\": 1.0 } }";
        pedals << (p > 0 ? "," : "") << "{ \"engineSlot\": " << p << ", \"views\": [ " << views << " ] }";
    }
    juce::String entries;
    // Only the first number varies, which keeps the orders distinct: 0 gives [ 0, 1, 2, 3, 4 ]
    // with image 0.
    for (int e = 0; e < 5; ++e)
        entries << (e > 0 ? "," : "") << "{ \"engineOrder\": [ " << e << ", 1, 2, 3, 4 ], \"image\": " << e << " }";
    // The spliced strings hold bare elements; their enclosing brackets are in the literals around
    // them.
    return parsedJson (R"({ "id": "silver-console", "schema": "quorvane-native-effects-skin/v3",
        "canvas": { "width": 1300, "height": 400 }, "reorderPresentation": "slide", "translationPerNativeX": 1.0,
        "orderBaselines": { "archive": { "path": "orders.qrvtile" }, "baselineFrame": 3, "correction": [ 0, 0 ],
                            "correctRailControls": true, "entries": [ )" + entries + R"( ] },
        "chassis": { "projection": { "scale": 1.0 }, "manifest": "chassis/chassis.json" },
        "pedals": [ )" + pedals + R"( ], "proofOnly": false })");
}
} // namespace tarvelo::test
