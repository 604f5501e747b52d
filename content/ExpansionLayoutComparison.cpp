/*
 * Compares selected properties of an expansion's main and effects manifests with the built-in ones
 * and throws a specific sentence at the first difference. The two public compare functions test
 * the identity of the expansion first, then top-level properties, then lists entry by entry. Lists
 * are paired by index, so the order of entries is part of the contract. Properties that no check
 * names may differ freely, which leaves room for other artwork.
 */
#include "content/ExpansionLayoutComparison.h"

#include "content/integrity/ContentTexts.h"
#include "content/SkinJson.h"

#include <stdexcept>

namespace tarvelo::skin
{
namespace
{
namespace text = layoutText;

[[noreturn]] void fail (const char* message)
{
    throw std::runtime_error (message);
}

// Both values arrays of the same length (of exactly `required` when it is not negative).
int requireParallelArrays (const juce::var& a, const juce::var& b, const char* message, int required = -1)
{
    const auto* first = a.getArray();
    const auto* second = b.getArray();
    // A value that is not an array fails just like a differing length. With required = 5, two
    // arrays of four entries fail although they match each other.
    if (first == nullptr || second == nullptr || first->size() != second->size() || (required >= 0 && first->size() != required))
        fail (message);
    // The count is valid for both arrays, so callers can index either one with it.
    return first->size();
}

juce::var at (const juce::var& value, std::initializer_list<const char*> path)
{
    auto result = value;
    // A missing key or a value that is not an object turns the result void, and it stays void for
    // the rest of the path. Callers need no check of their own on the way down.
    for (const auto* key : path)
        result = result.getProperty (key, {});
    return result;
}

void compareControls (const juce::var& expansion, const juce::var& builtIn)
{
    const auto count = requireParallelArrays (expansion["controls"], builtIn["controls"], text::kControlCoverageDiffers);
    for (int c = 0; c < count; ++c)
    {
        const auto& mine = expansion["controls"][c];
        const auto& theirs = builtIn["controls"][c];
        requireEqualProperties (mine, theirs, { "id", "ref", "parameterIds", "bounds" }, text::kControlIdentityDiffers);
        // Each control needs a "frames" array on both sides, even an empty one; a control without
        // it is refused.
        const auto frames = requireParallelArrays (mine["frames"], theirs["frames"], text::kRotaryStatesDiffer);
        for (int f = 0; f < frames; ++f)
            requireEqualProperties (mine["frames"][f], theirs["frames"][f], { "value" }, text::kRotaryValuesDiffer);
    }
}

void comparePlanes (const juce::var& expansion, const juce::var& builtIn)
{
    // Without "optics" or "planes" the value is void, and requireParallelArrays refuses it.
    const auto mine = at (expansion, { "optics", "planes" });
    const auto theirs = at (builtIn, { "optics", "planes" });
    const auto count = requireParallelArrays (mine, theirs, text::kMaterialCoverageDiffers);
    for (int p = 0; p < count; ++p)
        requireEqualProperties (mine[p], theirs[p], { "id", "ref", "bounds", "emissionPlaneQuad" }, text::kMaterialGeometryDiffers);
}

void compareOrderBaselines (const juce::var& expansion, const juce::var& builtIn)
{
    const auto mine = expansion["orderBaselines"];
    const auto theirs = builtIn["orderBaselines"];
    requireEqualProperties (mine, theirs, { "baselineFrame", "correction", "correctRailControls" }, text::kFxOrderPresentationDiffers);
    const auto count = requireParallelArrays (mine["entries"], theirs["entries"], text::kFxOrderBackgroundsIncomplete);
    // Entries are matched by position, so the same engine orders listed in another sequence are
    // refused.
    for (int e = 0; e < count; ++e)
        requireEqualProperties (mine["entries"][e], theirs["entries"][e], { "engineOrder" }, text::kFxOrderCoverageDiffers);
}

void comparePedals (const juce::var& expansion, const juce::var& builtIn)
{
    constexpr int kModules = 5, kViews = 5;
    // The fixed count makes the loop bounds valid and refuses a shorter list even when both
    // manifests have the same one.
    requireParallelArrays (expansion["pedals"], builtIn["pedals"], text::kFxModulesIncomplete, kModules);
    for (int p = 0; p < kModules; ++p)
    {
        const auto& mine = expansion["pedals"][p];
        const auto& theirs = builtIn["pedals"][p];
        requireEqualProperties (mine, theirs, { "engineSlot" }, text::kFxIdentitiesDiffer);
        // Checked for each pedal before its views are indexed, which makes 5 x 5 = 25 views
        // compared in all.
        requireParallelArrays (mine["views"], theirs["views"], text::kFxViewsIncomplete, kViews);
        for (int v = 0; v < kViews; ++v)
            requireEqualProperties (mine["views"][v], theirs["views"][v], { "destinationSlot", "nativeOriginX", "rasterOrigin", "projection" },
                              text::kFxDestinationGeometryDiffers);
    }
}
} // namespace

void requireEqualProperties (const juce::var& a, const juce::var& b, std::initializer_list<const char*> keys, const char* message)
{
    for (const auto* key : keys)
        if (! jsonEquals (a.getProperty (key, {}), b.getProperty (key, {})))
            fail (message);
}

bool isSilverLayoutId (const juce::String& id)
{
    // The hyphen is part of the prefix: "silver-console-night" is accepted, "silver-consoles" is
    // not.
    return id == "silver-console" || id.startsWith ("silver-console-");
}

void compareMainManifests (const juce::var& expansion, const juce::var& builtIn)
{
    // Both texts are also tested with isString, because toString alone would accept other JSON
    // types. The identity comes before the layout, so a foreign manifest is reported as the wrong
    // package and not as a layout difference.
    if (expansion["schema"].toString() != "quorvane-native-skin-package/v1" || ! expansion["schema"].isString()
        || ! expansion["id"].isString() || ! isSilverLayoutId (expansion["id"].toString()))
        fail (text::kMainPackageRequired);
    requireEqualProperties (expansion, builtIn, { "canvas", "requiredControlIds", "displays" }, text::kMainLayoutDiffers);
    compareControls (expansion, builtIn);
    comparePlanes (expansion, builtIn);
}

void compareEffectsManifests (const juce::var& expansion, const juce::var& builtIn)
{
    if (! expansion["id"].isString() || ! isSilverLayoutId (expansion["id"].toString()))
        fail (text::kFxNotSilverLayout);
    // The source is optional, but once the key is present it must name the built-in
    // silver-console, whatever its value type.
    if (expansion.hasProperty ("pedalAssetSource"))
    {
        const auto source = expansion["pedalAssetSource"];
        if (source["location"].toString() != "builtin" || source["skin"].toString() != "silver-console")
            fail (text::kFxSharedViewsOnlyBuiltIn);
    }
    // Applies with and without shared pedal views. A manifest without an archive passes, because a
    // void value has no properties.
    if (at (expansion, { "orderBaselines", "archive" }).hasProperty ("storage"))
        fail (text::kFxOwnOrderBackgrounds);
    requireEqualProperties (expansion, builtIn, { "schema", "canvas", "reorderPresentation", "translationPerNativeX" }, text::kFxLayoutDiffers);
    // Of the chassis just the projection has to match; its manifest path may be the expansion's
    // own.
    requireEqualProperties (expansion["chassis"], builtIn["chassis"], { "projection" }, text::kFxChassisProjectionDiffers);
    compareOrderBaselines (expansion, builtIn);
    comparePedals (expansion, builtIn);
}
} // namespace tarvelo::skin
