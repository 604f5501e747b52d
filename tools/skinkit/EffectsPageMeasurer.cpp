/*
 * Turns a live effects page into a measurement whose pedals stand at their default places,
 * whatever order the page shows. Each engine's module is measured and checked first, and the
 * problems found are gathered in one list that is thrown as a single error. Only a page that
 * passes goes on to the chassis and embedded passes, which read one measurement of the whole page.
 * The embedded pass comes last because it leaves out what the modules and the chassis already
 * hold.
 */
#include "tools/skinkit/EffectsPageMeasurer.h"

#include "pages/r73/EffectsPageTables.h"
#include "parameters/ParameterLookup.h"
#include "skin/effects/DestinationViewChecks.h"
#include "skin/effects/package/MarkerGeometry.h"
#include "tools/skinkit/PedalProjection.h"

#include <set>
#include <stdexcept>

namespace tarvelo::skin::kit
{
namespace
{
// A light edits nothing; it carries the parameter it shows.
juce::StringArray parameterIdsOf (const MeasuredControl& measured)
{
    // The light table is searched first, so a light's own parameter replaces whatever ids were
    // measured for it.
    for (const auto& light : ui::r73::geometry::kEffectsPageLights)
        if (measured.sourceId == light.sourceId)
            return { state::parameterIdText (light.parameterIndex) };
    return measured.parameterIds;
}

// The offset is the origin of the measured component on the page: zero for a measurement of the
// page itself, the module's moved position for one of a module.
EffectsControl effectsControlOf (const MeasuredControl& measured, juce::Point<int> offset)
{
    return { measured.sourceId, measured.ref, measured.pageBounds + offset, parameterIdsOf (measured), measured.kind };
}

// Used in fault messages only; an engine without a title in the table still gets a readable name
// from its index.
juce::String pedalName (int engine)
{
    for (const auto& title : ui::r73::geometry::kEffectsPageTitles)
        if (title.effect == engine)
            return title.text;
    return "pedal " + juce::String (engine);
}

// The module's source components in page coordinates at the engine's default position.
EffectsModule measureModule (const ui::r73::EffectsPage& page, int engine, const juce::AudioProcessorValueTreeState& parameters,
                             juce::StringArray& faults)
{
    EffectsModule module;
    const auto* component = page.getModule (engine);
    if (component == nullptr)
    {
        faults.add (pedalName (engine) + ": no module");
        return module;
    }
    const auto onPage = page.getLocalArea (component, component->getLocalBounds());
    // Only x is corrected. A module standing at 648 whose default is 128 gives -520, so a control
    // 20 from its left edge is recorded at 648 - 520 + 20 = 148.
    const juce::Point<int> toDefault (native::kDefaultPedalPlacement[std::size_t (engine)] - onPage.getX(), 0);
    const auto offset = onPage.getPosition() + toDefault;
    module.bounds = onPage + toDefault;
    int housings = 0;
    for (const auto& measured : measureSourceComponents (*component, parameters))
    {
        if (measured.ref.startsWith ("PN-"))
        {
            // With several housings the last one stays here, but the count then adds a fault, so
            // such a module never leaves measureEffectsPage.
            module.housing = effectsControlOf (measured, offset);
            ++housings;
        }
        else
            module.controls.push_back (effectsControlOf (measured, offset));
    }
    if (housings != 1)
        faults.add (pedalName (engine) + ": " + juce::String (housings) + " \"PN-\" housings, 1 expected");
    return module;
}

// Counts every "KN-" control, including a wrongly bound one, so a bad binding does not also show
// up as a wrong count.
void checkRotaries (const EffectsModule& module, int engine, juce::StringArray& faults)
{
    int rotaries = 0;
    for (const auto& control : module.controls)
    {
        if (! control.ref.startsWith ("KN-"))
            continue;
        ++rotaries;
        if (control.parameterIds.size() != 1)
            faults.add (pedalName (engine) + ": " + control.ref + " is bound to " + juce::String (control.parameterIds.size())
                        + " parameters, 1 expected");
    }
    const auto expected = int (native::kPedalRotaryCounts[std::size_t (engine)]);
    if (rotaries != expected)
        faults.add (pedalName (engine) + ": " + juce::String (rotaries) + " \"KN-\" rotaries, " + juce::String (expected) + " expected");
}

// Tries the housing at each rack position, because a marker that fits at one may not fit the
// canvas at another. Only the thrown exception matters; the computed geometry is dropped. It stops
// at the first failing slot, leaving at most one such fault per engine.
void checkHousing (const EffectsModule& module, int engine, const Profile& profile, juce::StringArray& faults)
{
    for (int slot = 0; slot < int (native::kPedalCount); ++slot)
    {
        try
        {
            native::computeMarkerGeometry (pedalProjection (module, pedalNativeX (slot), profile), profile.canvasWidth(),
                                           profile.canvasHeight());
        }
        catch (const std::exception& e)
        {
            faults.add (pedalName (engine) + " at " + juce::String (pedalNativeX (slot)) + ": " + e.what());
            return;
        }
    }
}

// The result follows the order of the page measurement, not of the alias table. A control must be
// drawn as a strip and have a row in the table, which supplies its main-page node id.
std::vector<ChassisControl> measureChassis (const PageMeasurement& page)
{
    std::vector<ChassisControl> chassis;
    for (const auto& measured : page)
        for (const auto& row : ui::r73::geometry::kEffectsPageStripRemap)
            if (isDrawnAsStrip (measured) && measured.sourceId == row.sourceId)
                chassis.push_back ({ effectsControlOf (measured, {}), row.mainPageSourceId });
    return chassis;
}

std::vector<EffectsControl> measureEmbedded (const PageMeasurement& page, const EffectsPageMeasurement& measurement)
{
    // Ids already taken by modules and chassis are put in beforehand, so those controls are
    // refused below. The refs start empty and are compared among embedded candidates only.
    std::set<juce::String> sourceIds, refs;
    for (const auto& module : measurement.modules)
    {
        sourceIds.insert (module.housing.sourceId);
        for (const auto& control : module.controls)
            sourceIds.insert (control.sourceId);
    }
    for (const auto& row : measurement.chassis)
        sourceIds.insert (row.control.sourceId);
    std::vector<EffectsControl> embedded;
    // The order of the tests matters: the inserts change the sets, so they come last and a hidden,
    // unclickable, unnamed or empty control cannot use up an id or ref that a later one needs. Of
    // duplicates, the first on the page wins.
    for (const auto& measured : page)
        if (measured.takesClicks && measured.visible && measured.ref.isNotEmpty() && ! measured.pageBounds.isEmpty()
            && sourceIds.insert (measured.sourceId).second && refs.insert (measured.ref).second)
            embedded.push_back (effectsControlOf (measured, {}));
    return embedded;
}
} // namespace

EffectsPageMeasurement measureEffectsPage (const ui::r73::EffectsPage& page, const juce::AudioProcessorValueTreeState& parameters,
                                           const Profile& profile)
{
    EffectsPageMeasurement measurement;
    juce::StringArray faults;
    for (int engine = 0; engine < int (native::kPedalCount); ++engine)
    {
        auto& module = measurement.modules[std::size_t (engine)];
        module = measureModule (page, engine, parameters, faults);
        checkRotaries (module, engine, faults);
        // Without a housing there is no marker to compute, and measureModule has already reported
        // the lack.
        if (module.housing.ref.isNotEmpty())
            checkHousing (module, engine, profile, faults);
    }
    // Thrown after the loop, so one run names the faults of all the pedals.
    if (! faults.isEmpty())
        throw std::runtime_error (("The effects page does not measure as a pedal board: " + faults.joinIntoString ("; ")).toStdString());
    const auto measured = measureSourceComponents (page, parameters);
    measurement.chassis = measureChassis (measured);
    measurement.embedded = measureEmbedded (measured, measurement);
    return measurement;
}
} // namespace tarvelo::skin::kit
