/*
 * Runs validateEffectsProjection over a table of small JSON projections and compares the sentence
 * of each refusal. Every case starts from a control that passes and sets a few keys over it, so
 * the named fault is the one that decides. The string constants hold the presentation metadata,
 * whose outcome also depends on the control's ref and on whether metadata is allowed.
 */
#include "skin/effects/EffectsProjectionChecks.h"
#include "support/FailureText.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvelo::skin::native
{
namespace
{
// The plain control's corners reach 50 and lie well inside; the case with x = 650 lies 50 past the
// width.
constexpr int kCanvasWidth = 600, kCanvasHeight = 700;

// A measured 40 × 40 control with the given keys set over it; a null value removes a key.
juce::var control (const char* sourceId, const char* ref, const char* keys = "{}")
{
    // The corners go round the square in order and match the 40 x 40 frame, so this control passes
    // as it stands.
    auto result = juce::JSON::parse (R"({ "frameNativeDocument": { "x": 0, "y": 0, "width": 40, "height": 40 },
                                          "sourcePlaneQuadFullPixels": [[10, 10], [50, 10], [50, 50], [10, 50]] })");
    result.getDynamicObject()->setProperty ("sourceId", sourceId);
    result.getDynamicObject()->setProperty ("ref", ref);
    const auto overrides = juce::JSON::parse (keys);
    // Replaces whole values at the top level. An override of frameNativeDocument with only width
    // and height leaves no x or y behind. The parsed overrides are held in a variable because the
    // loop refers to properties inside them.
    for (const auto& [key, value] : overrides.getDynamicObject()->getProperties())
    {
        // Removed first: setProperty keeps a value that var's loose equality calls equal ([50, "10"] and [50, 10]).
        result.getDynamicObject()->removeProperty (key);
        // JSON null parses to a void var, so the key stays removed.
        if (! value.isVoid())
            result.getDynamicObject()->setProperty (key, value);
    }
    return result;
}

juce::var projectionOf (std::vector<juce::var> controls)
{
    auto result = juce::JSON::parse ("{}");
    // The Array constructor copies the given number of elements from the pointer, and takes that
    // number as int.
    result.getDynamicObject()->setProperty ("controls", juce::Array<juce::var> (controls.data(), (int) controls.size()));
    return result;
}

std::vector<juce::var> manyControls (int count)
{
    std::vector<juce::var> result;
    // Ids run c0, c1, c2 and so on, so that only the count can fail. The ref is the same for all
    // of them and may repeat. The temporary string lives until the call ends, by which time the id
    // has been copied.
    for (int i = 0; i < count; ++i)
        result.push_back (control (juce::String ("c" + juce::String (i)).toRawUTF8(), "KN-001"));
    return result;
}

// Passes for TAB-021 but not for TAB-023: the ref decides which selector a parameter may belong
// to.
constexpr auto kSelector = R"({ "parameterIds": ["sat.type"], "r17Presentation": { "mode": "live-selector" } })";
// The first id is the right one, so it is the second that makes this fail.
constexpr auto kTwoSelectorIds
    = R"({ "parameterIds": ["sat.type", "sat.mix"], "r17Presentation": { "mode": "live-selector" } })";
// Exactly these three keys pass for LED-013; the next three constants each differ in one point.
constexpr auto kLed = R"({ "r17Presentation": { "mode": "live-led", "parameterId": "mod.active", "offOpacity": 0.35 } })";
// An opacity of 1 when off would leave the LED looking as if it were on.
constexpr auto kLedFullyOn = R"({ "r17Presentation": { "mode": "live-led", "parameterId": "mod.active", "offOpacity": 1 } })";
// The three known values are right, and the presence of a further key is enough for refusal.
constexpr auto kLedFourKeys
    = R"({ "r17Presentation": { "mode": "live-led", "parameterId": "mod.active", "offOpacity": 0.35, "tint": 1 } })";
// The parameter is checked against the ref: LED-013 passes with mod.active only.
constexpr auto kLedOtherParameter
    = R"({ "r17Presentation": { "mode": "live-led", "parameterId": "sat.active", "offOpacity": 0.35 } })";
// Accepted for the TXT and MENU refs below and refused for a knob, which has to stay live.
constexpr auto kBaked = R"({ "r17Presentation": { "mode": "baked-static" } })";
// The mode must stand alone, even on a text that passes without the second key.
constexpr auto kBakedExtraKey = R"({ "r17Presentation": { "mode": "baked-static", "parameterId": "sat.type" } })";
// Refused only where metadata is allowed; otherwise the presentation is not looked at and the
// control passes.
constexpr auto kUnknownMode = R"({ "r17Presentation": { "mode": "live-meter" } })";
// An object without a mode and a plain text share one sentence, since neither gives a mode to
// check.
constexpr auto kNoMode = R"({ "r17Presentation": { "parameterId": "sat.type" } })";
constexpr auto kNotAnObject = R"({ "r17Presentation": "baked-static" })";
} // namespace

TEST (EffectsProjectionChecks, RefuseEachViolationWithItsSentence)
{
    struct Case
    {
        const char* name;
        std::vector<juce::var> controls;
        // Passed on to the validator. The table gives the unknown mode both ways, and 513 controls
        // both ways to show that the limit does not depend on it.
        bool metadataAllowed;
        const char* failure; // empty: the projection passes
    };
    // The limit of 512 is inclusive, and one more gives the same sentence as no controls key at
    // all. A line of height 0 needs no corners, but at height 2 it does, while a knob of width 0
    // is refused as empty. The crossed corners are the plain square's own points with the second
    // and third exchanged, so two edges intersect though all four points lie on the canvas.
    const Case cases[] = {
        { "no controls", {}, true, "" },
        { "512 controls", manyControls (512), false, "" },
        { "513 controls", manyControls (513), false, "FX projection controls missing" },
        { "513 controls with metadata", manyControls (513), true, "FX projection controls missing" },
        { "an empty source id", { control ("", "KN-001") }, true, "Duplicate FX projection identity" },
        { "a repeated source id", { control ("a", "KN-001"), control ("a", "KN-002") }, true,
          "Duplicate FX projection identity" },
        { "a bound selector", { control ("a", "TAB-021", kSelector) }, true, "" },
        { "a selector with two parameters", { control ("a", "TAB-021", kTwoSelectorIds) }, true,
          "R17 selector identity differs" },
        { "a selector without a binding", { control ("a", "TAB-023", kSelector) }, true, "R17 selector identity differs" },
        { "a dimmed LED", { control ("a", "LED-013", kLed) }, true, "" },
        { "an LED never dimmed", { control ("a", "LED-013", kLedFullyOn) }, true, "R17 LED identity or dimming differs" },
        { "an LED with a fourth key", { control ("a", "LED-013", kLedFourKeys) }, true,
          "R17 LED identity or dimming differs" },
        { "an LED bound elsewhere", { control ("a", "LED-013", kLedOtherParameter) }, true,
          "R17 LED identity or dimming differs" },
        { "a baked text", { control ("a", "TXT-126", kBaked) }, true, "" },
        { "a baked menu", { control ("a", "MENU-159", kBaked) }, true, "" },
        { "a baked knob", { control ("a", "KN-001", kBaked) }, true, "R17 baked presentation cannot hide live controls" },
        { "a baked text with an extra key", { control ("a", "TXT-126", kBakedExtraKey) }, true,
          "R17 baked presentation cannot hide live controls" },
        { "an unknown mode", { control ("a", "KN-001", kUnknownMode) }, true, "Unsupported R17 presentation mode" },
        { "an unknown mode, unchecked", { control ("a", "KN-001", kUnknownMode) }, false, "" },
        { "metadata without a mode", { control ("a", "KN-001", kNoMode) }, true, "Invalid R17 presentation metadata" },
        { "metadata as text", { control ("a", "KN-001", kNotAnObject) }, true, "Invalid R17 presentation metadata" },
        { "a line without corners",
          { control ("a", "LN-004", R"({ "frameNativeDocument": { "width": 120, "height": 0 }, "sourcePlaneQuadFullPixels": null })") },
          true, "" },
        { "a thick line without corners",
          { control ("a", "LN-004", R"({ "frameNativeDocument": { "width": 120, "height": 2 }, "sourcePlaneQuadFullPixels": null })") },
          true, "FX control needs measured camera corners" },
        { "a frame of width 0", { control ("a", "KN-001", R"({ "frameNativeDocument": { "width": 0, "height": 40 } })") },
          true, "FX native control frame is empty" },
        { "missing corners", { control ("a", "KN-001", R"({ "sourcePlaneQuadFullPixels": null })") }, true,
          "FX control needs measured camera corners" },
        { "three corners", { control ("a", "KN-001", R"({ "sourcePlaneQuadFullPixels": [[10, 10], [50, 10], [50, 50]] })") },
          true, "FX control needs measured camera corners" },
        { "a corner of three numbers",
          { control ("a", "KN-001", R"({ "sourcePlaneQuadFullPixels": [[10, 10], [50, 10, 0], [50, 50], [10, 50]] })") },
          true, "Invalid FX camera corner" },
        { "a corner of text",
          { control ("a", "KN-001", R"({ "sourcePlaneQuadFullPixels": [[10, 10], [50, "10"], [50, 50], [10, 50]] })") },
          true, "Invalid FX camera corner" },
        { "a corner outside the canvas",
          { control ("a", "KN-001", R"({ "sourcePlaneQuadFullPixels": [[10, 10], [650, 10], [650, 50], [10, 50]] })") },
          true, "Display quad outside canvas" },
        { "crossed corners",
          { control ("a", "KN-001", R"({ "sourcePlaneQuadFullPixels": [[10, 10], [50, 50], [50, 10], [10, 50]] })") },
          true, "Display quad must be convex and ordered" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (test::failureOf ([&] {
                       // The projection is built inside the call, so the validator gets a fresh
                       // one for each case.
                       validateEffectsProjection (projectionOf (c.controls), kCanvasWidth, kCanvasHeight, c.metadataAllowed);
                   }),
                   c.failure)
            << c.name;

    // A missing key is refused, unlike the empty array of the first case, which passes.
    EXPECT_EQ (test::failureOf ([] { validateEffectsProjection (juce::JSON::parse ("{}"), kCanvasWidth, kCanvasHeight, true); }),
               "FX projection controls missing");
}
} // namespace tarvelo::skin::native
