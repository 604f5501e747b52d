/*
 * Builds an effects page measurement from fixed tables and arithmetic, and holds the helpers that
 * move and name measured controls. syntheticEffectsMeasurement fills one module per engine through
 * moduleOf, then appends the rail rotaries from railRotary. movedTo and chassisSourceId work on
 * any measurement, since they read only the bounds and ids it carries.
 */
#include "tools/skinkit/EffectsPageMeasurement.h"

#include "skin/effects/package/EffectsSkinPackage.h"

namespace tarvelo::skin::kit
{
namespace
{
using Kind = MeasuredControl::Kind;

constexpr int kModuleY = 129, kModuleWidth = 240, kModuleHeight = 333;
// The housing starts 14 below the module's top and shares its bottom edge: 143 + 319 = 129 + 333 =
// 462.
constexpr int kHousingY = 143, kHousingHeight = 319;
constexpr int kKnobSide = 60, kKnobPitchX = 70, kKnobPitchY = 75, kKnobsPerRow = 3, kKnobLeft = 20, kKnobTop = 210;

struct PedalRow
{
    const char* name; // the parameter prefix
    int knobs;
    const char* housingRef;
    const char* titleRef;
    const char* ledRef;
    const char* selectorRef; // null without a selector
    const char* selectorParameter;
};

// By engine index.
constexpr std::array<PedalRow, 5> kPedals { {
    { "delay", 6, "PN-081", "MENU-160", "LED-014", "TAB-022", "delay.sync" },
    { "reverb", 6, "PN-082", "MENU-161", "LED-015", "MENU-156", "reverb.mode" },
    { "sat", 4, "PN-078", "MENU-157", "LED-011", "TAB-021", "sat.type" },
    { "lofi", 5, "PN-079", "MENU-158", "LED-012", nullptr, nullptr },
    { "mod", 6, "PN-080", "MENU-159", "LED-013", "MENU-155", "mod.type" },
} };

constexpr int kRailRotaries = 4;
constexpr int kRailLeft = 250, kRailPitch = 120, kRailY = 650, kRailSide = 64;

juce::String syntheticId (const juce::String& what) { return "r40-synthetic-" + what; }

// Every x is an offset from the engine's default place, so the whole pedal can later be shifted by
// one difference.
EffectsModule moduleOf (int engine)
{
    const auto& row = kPedals[std::size_t (engine)];
    const auto x = skin::native::kDefaultPedalPlacement[std::size_t (engine)];
    const juce::String name (row.name);
    EffectsModule module;
    module.bounds = { x, kModuleY, kModuleWidth, kModuleHeight };
    module.housing = { syntheticId (name + "-housing"), row.housingRef, { x, kHousingY, kModuleWidth, kHousingHeight }, {}, Kind::other };
    module.controls.push_back ({ syntheticId (name + "-title"), row.titleRef, { x + 19, 161, 202, 29 }, {}, Kind::button });
    module.controls.push_back ({ syntheticId (name + "-led"), row.ledRef, { x + 165, 421, 10, 10 }, { name + ".active" }, Kind::other });
    // The "lofi" row has null here, and testing it first keeps its null selectorParameter from
    // being turned into a string.
    if (row.selectorRef != nullptr)
        module.controls.push_back (
            { syntheticId (name + "-selector"), row.selectorRef, { x + 53, 368, 134, 24 }, { row.selectorParameter }, Kind::button });
    for (int k = 0; k < row.knobs; ++k)
    {
        // Knobs fill rows of three: k = 4 is column 1 of row 1, so it lies at x + 90, y 285.
        const juce::Rectangle<int> knob { x + kKnobLeft + kKnobPitchX * (k % kKnobsPerRow), kKnobTop + kKnobPitchY * (k / kKnobsPerRow),
                                          kKnobSide, kKnobSide };
        // Ten numbers per engine keep the refs distinct: engine 1, knob 2 is "KN-712", and the
        // highest, "KN-745", stays below the rail's "KN-790".
        const auto ref = "KN-" + juce::String (700 + 10 * engine + k);
        module.controls.push_back ({ syntheticId (name + "-knob-" + juce::String (k)), ref, knob,
                                     { name + ".knob" + juce::String (k + 1) }, Kind::rotary });
    }
    return module;
}

// For i = 3 this gives x 610, ref "KN-793" and parameter "master.rail4"; parameters count from 1,
// ids and refs from 0.
ChassisControl railRotary (int i)
{
    const auto index = juce::String (i);
    return { { "r49-synthetic-rail-" + index, "KN-79" + index, { kRailLeft + kRailPitch * i, kRailY, kRailSide, kRailSide },
               { "master.rail" + juce::String (i + 1) }, Kind::rotary },
             "r34-" + juce::String::repeatedString ("0", 23) + index };
}
} // namespace

// Keeps the offset within the module: with the module at 128, a knob at x 148 moved to native x
// 388 lands at 408, its y unchanged.
juce::Rectangle<int> movedTo (juce::Rectangle<int> pageBounds, const EffectsModule& module, int nativeX) noexcept
{
    return pageBounds.translated (nativeX - module.bounds.getX(), 0);
}

juce::String chassisSourceId (const ChassisControl& control, ChassisNaming naming)
{
    switch (naming)
    {
        case ChassisNaming::effectsPage: return control.control.sourceId;
        case ChassisNaming::mainPage: return control.mainPageNodeId;
        case ChassisNaming::iconAlias: return "r54-icon-" + control.mainPageNodeId;
        case ChassisNaming::glyphAlias: return "r62-glyph-" + control.mainPageNodeId;
    }
    // Reached only by a value outside the enumerators; it falls back to the effects page's id.
    return control.control.sourceId;
}

// The embedded list stays empty here.
EffectsPageMeasurement syntheticEffectsMeasurement()
{
    EffectsPageMeasurement measurement;
    for (int engine = 0; engine < int (kPedals.size()); ++engine)
        measurement.modules[std::size_t (engine)] = moduleOf (engine);
    for (int i = 0; i < kRailRotaries; ++i)
        measurement.chassis.push_back (railRotary (i));
    return measurement;
}
} // namespace tarvelo::skin::kit
