/*
 * An expansion's main and effects manifests are compared with the built-in ones after one change
 * each, and the failure text is matched against the sentence of the rule concerned. The tables
 * show what an expansion may vary, such as its artwork, and what has to stay the same, such as
 * geometry, counts and identities. The last test pins down the canonical JSON form and the
 * equality that goes with it: key order is ignored, array order is not.
 */
#include "content/integrity/ContentTexts.h"
#include "content/ExpansionLayoutComparison.h"
#include "content/SkinJson.h"
#include "support/FailureText.h"
#include "support/SkinLayoutContract.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace tarvelo;
namespace text = skin::layoutText;

// One change made to a copy of a built-in manifest and the text the comparison should then give.
struct Case
{
    const char* name;
    std::function<void (juce::var&)> change;
    std::string expected; // empty: passes
};

// Gives write access to the object inside a const var. The var has to hold an object, since a null
// pointer would be dereferenced here.
juce::DynamicObject& object (const juce::var& v)
{
    return *v.getDynamicObject();
}

std::string mainFailure (const Case& c)
{
    // A plain copy of a juce::var shares its objects and arrays, so the change would also reach
    // the manifest it is compared with. The deep copy keeps the two sides apart.
    auto expansion = test::deepCopy (test::builtInMainManifest());
    c.change (expansion);
    return test::failureOf ([&] { skin::compareMainManifests (expansion, test::builtInMainManifest()); });
}

std::string effectsFailure (const Case& c)
{
    // As with the main manifest, only the copy is changed, and the built-in one is fetched again
    // as the reference.
    auto expansion = test::deepCopy (test::builtInEffectsManifest());
    c.change (expansion);
    return test::failureOf ([&] { skin::compareEffectsManifests (expansion, test::builtInEffectsManifest()); });
}

TEST (ExpansionLayoutComparison, MainManifestCases)
{
    // Neighbouring rows mark both sides of a rule. Canvas keys in another order pass, but an added
    // key fails. An id ending in "-night" passes while "silver-consoleX" fails, so sharing the
    // first letters is not enough. A removed frame and a frame with another value give different
    // sentences, which shows that coverage and values are told apart.
    const std::vector<Case> cases {
        { "unchanged", [] (juce::var&) {}, "" },
        { "night id and other art", [] (juce::var& m) {
              object (m).setProperty ("id", "silver-console-night");
              object (m["controls"][0]).setProperty ("art", "night/cutoff.png");
              object (m).setProperty ("proofOnly", true);
          }, "" },
        { "silver-consoleX", [] (juce::var& m) { object (m).setProperty ("id", "silver-consoleX"); }, text::kMainPackageRequired },
        { "black-console", [] (juce::var& m) { object (m).setProperty ("id", "black-console"); }, text::kMainPackageRequired },
        { "other schema", [] (juce::var& m) { object (m).setProperty ("schema", "quorvane-native-skin-package/v2"); }, text::kMainPackageRequired },
        { "canvas key order", [] (juce::var& m) { object (m).setProperty ("canvas", test::parsedJson (R"({ "height": 1206, "width": 2016 })")); }, "" },
        { "property added to canvas", [] (juce::var& m) { object (m["canvas"]).setProperty ("scale", 2); }, text::kMainLayoutDiffers },
        { "displays differ", [] (juce::var& m) { object (m).removeProperty ("displays"); }, text::kMainLayoutDiffers },
        { "control removed", [] (juce::var& m) { m["controls"].getArray()->remove (1); }, text::kControlCoverageDiffers },
        { "bounds one pixel off", [] (juce::var& m) { m["controls"][1]["bounds"].getArray()->set (0, 181); }, text::kControlIdentityDiffers },
        { "frame removed", [] (juce::var& m) { m["controls"][0]["frames"].getArray()->remove (2); }, text::kRotaryStatesDiffer },
        { "frame value differs", [] (juce::var& m) { object (m["controls"][0]["frames"][1]).setProperty ("value", 0.25); }, text::kRotaryValuesDiffer },
        { "plane added", [] (juce::var& m) { m["optics"]["planes"].getArray()->add (m["optics"]["planes"][0]); }, text::kMaterialCoverageDiffers },
        { "plane quad differs", [] (juce::var& m) { m["optics"]["planes"][0]["emissionPlaneQuad"].getArray()->set (0, 1); }, text::kMaterialGeometryDiffers },
    };
    for (const auto& c : cases)
        EXPECT_EQ (mainFailure (c), c.expected) << c.name;
}

TEST (ExpansionLayoutComparison, EffectsManifestCases)
{
    // Taking views from the built-in "silver-console" passes, while any other skin named in the
    // same place is refused. Removing an entry, pedal or view has its own sentence, separate from
    // the one for an entry that is present but differs. The indexes vary from row to row, so a
    // comparison that looked only at the first element would be caught.
    const std::vector<Case> cases {
        { "unchanged", [] (juce::var&) {}, "" },
        { "shares built-in views", [] (juce::var& e) {
              object (e).setProperty ("pedalAssetSource", test::parsedJson (R"({ "location": "builtin", "skin": "silver-console" })"));
          }, "" },
        { "black-console", [] (juce::var& e) { object (e).setProperty ("id", "black-console"); }, text::kFxNotSilverLayout },
        { "shares another skin", [] (juce::var& e) {
              object (e).setProperty ("pedalAssetSource", test::parsedJson (R"({ "location": "builtin", "skin": "gold" })"));
          }, text::kFxSharedViewsOnlyBuiltIn },
        { "archive storage", [] (juce::var& e) { object (e["orderBaselines"]["archive"]).setProperty ("storage", "builtin"); }, text::kFxOwnOrderBackgrounds },
        { "translation differs", [] (juce::var& e) { object (e).setProperty ("translationPerNativeX", 1.5); }, text::kFxLayoutDiffers },
        { "chassis projection", [] (juce::var& e) { object (e["chassis"]["projection"]).setProperty ("scale", 2.0); }, text::kFxChassisProjectionDiffers },
        { "baseline frame", [] (juce::var& e) { object (e["orderBaselines"]).setProperty ("baselineFrame", 4); }, text::kFxOrderPresentationDiffers },
        { "entry removed", [] (juce::var& e) { e["orderBaselines"]["entries"].getArray()->remove (4); }, text::kFxOrderBackgroundsIncomplete },
        { "entry order", [] (juce::var& e) { e["orderBaselines"]["entries"][2]["engineOrder"].getArray()->set (1, 9); }, text::kFxOrderCoverageDiffers },
        { "pedal removed", [] (juce::var& e) { e["pedals"].getArray()->remove (0); }, text::kFxModulesIncomplete },
        { "engine slot", [] (juce::var& e) { object (e["pedals"][3]).setProperty ("engineSlot", 9); }, text::kFxIdentitiesDiffer },
        { "view removed", [] (juce::var& e) { e["pedals"][2]["views"].getArray()->remove (0); }, text::kFxViewsIncomplete },
        { "view origin", [] (juce::var& e) { object (e["pedals"][4]["views"][1]).setProperty ("nativeOriginX", 389); }, text::kFxDestinationGeometryDiffers },
    };
    // The row's name is added to the message, since all rows share this one expectation.
    for (const auto& c : cases)
        EXPECT_EQ (effectsFailure (c), c.expected) << c.name;
}

TEST (SkinJson, CanonicalFormSortsObjectsKeepsArraysAndTreatsMissingAsNull)
{
    // Both texts hold the same data with the keys swapped at two levels, so sorting has to reach
    // nested objects as well. The array [2, 1] is the same in both, because its order counts.
    EXPECT_EQ (skin::canonicalJson (test::parsedJson (R"({ "b": [ 2, 1 ], "a": { "y": 1, "x": null } })")),
               skin::canonicalJson (test::parsedJson (R"({ "a": { "x": null, "y": 1 }, "b": [ 2, 1 ] })")));
    EXPECT_FALSE (skin::jsonEquals (test::parsedJson ("[1, 2]"), test::parsedJson ("[2, 1]")));
    // Reading a property that isn't there gives an empty var, so one missing on both sides
    // compares as equal.
    EXPECT_TRUE (skin::jsonEquals (juce::var(), juce::var()));
    // An object without properties is still a value, so it is not the same as a missing one.
    EXPECT_FALSE (skin::jsonEquals (juce::var(), test::parsedJson ("{}")));
    // Keys are sorted by character code and not alphabetically: "B" is 66 and "a" is 97, so the
    // capital comes first. An order that ignored case would put "a" in front.
    EXPECT_TRUE (skin::canonicalJson (test::parsedJson (R"({ "B": 1, "a": 2 })")).startsWith ("{\"B\""));
}
} // namespace
