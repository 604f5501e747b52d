// The state reader: version pair, root properties, PARAM children, migration and payloads.
#include "state/ProcessorStateReader.h"

#include "parameters/ParameterLookup.h"
#include "phrases/OneNoteEngine.h"
#include "state/ArpeggiatorStateText.h"
#include "state/PresetSelection.h"
#include "state/StateMigration.h"
#include "state/StateTreeParts.h"

#include <cmath>
#include <iterator>

namespace
{
namespace ids = tarvelo::state::ids;

// A schema and product version that belong together. Neither is unique by itself: schema 3 appears
// with two product versions, and "0.4.2" with schemas 7 and 8. That is why the two are matched as
// a pair.
struct Release
{
    int schemaVersion;
    const char* productVersion;
};

// A pair missing from this table makes releaseOf return 0 and the whole tree is rejected, so a new
// schema or product version needs its row here before its states can be read.
constexpr Release kReleases[] {
    { 1, "0.1.0" }, { 2, "0.2.0" }, { 3, "0.3.0" }, { 3, "0.3.1" }, { 4, "0.4.0" }, { 5, "0.4.1" },
    { 6, "0.5.0" }, { 7, "0.4.2" }, { 8, "0.4.2" }, { 9, "0.4.4" }, { 10, "0.4.6" }, { 11, "0.4.7" },
    { 12, "0.4.8" }, { 13, "0.4.9" }, { 14, "0.4.10" }, { 15, "0.4.11" }, { 16, "0.4.13" }, { 17, "0.4.14" },
};

// Bit flags, tested with `&`: a property marked kHost (1) in a preset tree (2) gives 0 and is
// refused, while kBoth (3) passes in either mode.
enum Modes : int { kHost = 1, kPreset = 2, kBoth = 3 };

using Check = bool (*) (const juce::var& value, int version);

// One row of the root property rules. A property found in a tree older than `fromVersion` rejects
// that tree: macroNamesV1 in a schema 16 state is an error, not an extra to skip. `accepts` also
// receives the schema version, for values whose form changed over time.
struct RootProperty
{
    const char* name;
    int fromVersion;
    int modes;
    Check accepts;
};

bool isString (const juce::var& v, int) { return v.isString(); }
bool isBool (const juce::var& v, int) { return v.isBool(); }
bool isRackOrder (const juce::var& v, int)
{
    auto order = tarvelo::dsp::defaultRackOrder();
    return tarvelo::state::parseRackOrderText (v, order);
}
// Schema 9 must hold format 1 and later schemas format 2. Earlier versions do not get here,
// because the table and readTree both start at 9.
bool isShapes (const juce::var& v, int version)
{
    tarvelo::state::EditableShapes shapes;
    return tarvelo::state::readEditableShapes (v, shapes, version == 9 ? 1 : 2);
}
// Decodes the whole selection, including its reference tree, only to judge it; the result is
// dropped, and the restore code decodes it again for use.
bool isSelection (const juce::var& v, int)
{
    tarvelo::state::PresetSelection scratch;
    return tarvelo::state::decodePresetSelection (v, scratch);
}
bool isPerformance (const juce::var& v, int)
{
    return v.isString() && tarvelo::onenote::Engine::isValidPerformanceJson (v.toString());
}
bool isArpeggiator (const juce::var& v, int)
{
    std::uint32_t word = 0;
    return v.isString() && tarvelo::state::readArpeggiatorState (v.toString(), word);
}
// Integers are accepted beside doubles, so a wheel at rest or fully up may be stored as 0 or 1.
bool isModWheel (const juce::var& v, int)
{
    return (v.isDouble() || v.isInt()) && std::isfinite (double (v)) && double (v) >= 0.0 && double (v) <= 1.0;
}
// The string test is needed because readMacroNames answers true for a void value, which is right
// for a missing property but not for one that is present.
bool isMacroNames (const juce::var& v, int)
{
    tarvelo::state::MacroNames names;
    return v.isString() && tarvelo::state::readMacroNames (v, names);
}

// Every root property a tree may carry besides the version pair; schema 17 is the newest.
constexpr RootProperty kRootProperties[] {
    { "rackOrder", 3, kBoth, isRackOrder },
    { "editableShapes", 9, kBoth, isShapes },
    { "presetSelection", 9, kHost, isSelection },
    { "lightCpuMode", 1, kHost, isBool },
    { "oneNoteV13", 11, kHost, isPerformance },
    { "arpeggiator", 11, kBoth, isArpeggiator },
    { "oneNoteRoleRouting", 11, kBoth, isBool },
    { "performanceModWheel", 15, kHost, isModWheel },
    { "oneShotsV1", 16, kBoth, isString },
    { "macroNamesV1", 17, kBoth, isMacroNames },
    { "customWavetablesV1", 17, kBoth, isString },
    { "name", 1, kPreset, isString },
    { "category", 1, kPreset, isString },
    { "author", 1, kPreset, isString },
    { "bank", 1, kPreset, isString },
    { "comment", 1, kPreset, isString },
};

// The 2 counts the schema and product version, which rootPropertiesAccepted skips and which
// therefore have no row. Adding a row means raising kRootPropertyCount as well.
static_assert (std::size (kRootProperties) + 2 == tarvelo::state::kRootPropertyCount,
               "the stream check bounds a root by the properties read here");

// The schema version of an accepted version pair, else 0.
int releaseOf (const juce::ValueTree& tree)
{
    const auto& schema = tree[ids::schemaVersion];
    const auto& product = tree[ids::productVersion];
    if (! schema.isInt() || ! product.isString())
        return 0;
    for (const auto& release : kReleases)
        if (int (schema) == release.schemaVersion && product.toString() == release.productVersion)
            return release.schemaVersion;
    return 0;
}

// Walks the properties the tree has, so it catches unknown, too new, wrong-mode and malformed
// ones, but not a missing one. Properties that a version requires are checked in readTree.
bool rootPropertiesAccepted (const juce::ValueTree& tree, int version, bool presetMode)
{
    const int mode = presetMode ? kPreset : kHost;
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        if (name == ids::schemaVersion || name == ids::productVersion)
            continue;
        const auto* found = std::find_if (std::begin (kRootProperties), std::end (kRootProperties),
                                          [&] (const RootProperty& p) { return name.toString() == p.name; });
        if (found == std::end (kRootProperties) || version < found->fromVersion || (found->modes & mode) == 0
            || ! found->accepts (tree[name], version))
            return false;
    }
    return true;
}

// Reads child `index` and insists that its id is that of parameter `index`, so reordered or
// duplicated children are refused. `out` is written only on success.
bool parameterValueOf (const juce::ValueTree& child, int index, float& out)
{
    if (! child.hasType (ids::param) || child.getNumProperties() != 2)
        return false;
    const auto& id = child[ids::id];
    const auto& value = child[ids::value];
    if (! id.isString() || id.toString() != tarvelo::state::parameterIdText (index)
        || ! (value.isInt() || value.isInt64() || value.isDouble() || value.isBool()))
        return false;

    const double v = value.isBool() ? (bool (value) ? 1.0 : 0.0) : double (value);
    const auto i = size_t (index);
    // The range is checked on the single-precision value that is stored: a minimum such as 0.2
    // is a float a little above the decimal text "0.2" a document holds.
    if (! std::isfinite (v) || float (v) < tarvelo::state::kParameterMinima[i]
        || float (v) > tarvelo::state::kParameterMaxima[i])
        return false;
    // A stepped parameter must lie on its grid, counted from the minimum. With minimum 0 and step
    // 0.5, the value 1.5 gives k = 3 and passes, while 1.25 gives k = 2.5 and fails. The tolerance
    // of a thousandth of a step absorbs decimal rounding; a step of 0 skips the test.
    if (const double step = tarvelo::state::kParameterSteps[i]; step > 0.0)
    {
        const double k = (v - double (tarvelo::state::kParameterMinima[i])) / step;
        if (std::abs (k - std::round (k)) > 0.001)
            return false;
    }
    out = float (v);
    return true;
}

// Both payloads must read before either holder is assigned. After a true result a holder that was
// passed in is therefore not null, which setStateInformation relies on when it dereferences the
// one-shot bundle. Null holders mean that the payloads are checked and dropped.
bool readPayloads (const juce::ValueTree& tree, tarvelo::state::SharedOneShotBundle* oneShots,
                   tarvelo::state::SharedOneShotBundle* wavetables)
{
    juce::String error;
    auto samples = tarvelo::state::readOneShotPayload (tree[ids::oneShots].toString(), error);
    auto tables = tarvelo::state::readCustomWavetablePayload (tree[ids::customWavetables].toString(), error);
    if (samples == nullptr || tables == nullptr)
        return false;
    if (oneShots != nullptr)
        *oneShots = std::move (samples);
    if (wavetables != nullptr)
        *wavetables = std::move (tables);
    return true;
}

bool readTree (const juce::ValueTree& tree, std::array<float, tarvelo::state::kNumParameters>& values,
               tarvelo::dsp::RackOrder& order, bool presetMode, tarvelo::state::SharedOneShotBundle* oneShots,
               tarvelo::state::SharedOneShotBundle* wavetables)
{
    if (! tree.isValid() || ! tree.hasType (ids::stateType))
        return false;
    const int version = releaseOf (tree);
    const int count = tarvelo::state::parameterCountForVersion (version);
    if (version == 0 || tree.getNumChildren() != count || ! rootPropertiesAccepted (tree, version, presetMode))
        return false;
    // Trees before schema 3 cannot carry an order, so they keep the default that
    // readAndMigrateState set beforehand.
    if (version >= 3 && ! tarvelo::state::parseRackOrderText (tree[ids::rackOrder], order))
        return false;
    // Makes the shapes mandatory from schema 9 on: a missing property reads as void, which
    // readEditableShapes refuses. The property walk above would not have noticed the gap.
    if (version >= 9 && ! isShapes (tree[ids::editableShapes], version))
        return false;

    // An older schema fills only the first `count` entries; the others are still 0 when
    // migrateParameterValues receives the array with the version and count.
    std::array<float, tarvelo::state::kNumParameters> read {};
    for (int i = 0; i < count; ++i)
        if (! parameterValueOf (tree.getChild (i), i, read[size_t (i)]))
            return false;
    tarvelo::state::migrateParameterValues (read, version, count);
    // Payloads come last, so the caller's holders change only when the rest of the tree has been
    // accepted.
    if (! readPayloads (tree, oneShots, wavetables))
        return false;
    values = read;
    return true;
}
} // namespace

bool tarvelo::state::readAndMigrateState (const juce::ValueTree& tree, std::array<float, kNumParameters>& values,
                                          dsp::RackOrder& order, bool presetMode, SharedOneShotBundle* oneShots,
                                          SharedOneShotBundle* wavetables)
{
    order = tarvelo::dsp::defaultRackOrder();
    try
    {
        return readTree (tree, values, order, presetMode, oneShots, wavetables);
    }
    catch (...)
    {
        // Turns an exception, such as a failed allocation while parsing, into an ordinary
        // rejection, so callers need to handle only the bool.
        return false;
    }
}
