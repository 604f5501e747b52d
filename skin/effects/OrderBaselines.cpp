/*
 * Checks the order backgrounds an effects descriptor lists and stores them in the package in the
 * listed order. The correction's name and frame are checked first, then the entries are read, and
 * last the optional archive is opened and matched against those entries position by position, so
 * they must already be in place. The package is filled as the reading goes on, so a throw leaves
 * in it what was stored before. Its root, canvas size and presentation are read here and must be
 * set beforehand.
 */
#include "skin/effects/OrderBaselines.h"

#include "skin/art/SkinValueReaders.h"
#include "skin/effects/DestinationCatalogueTexts.h"
#include "skin/effects/EffectsDescriptorValues.h"
#include "skin/effects/FxPackagePaths.h"

#include <set>
#include <vector>

namespace tarvelo::skin::native
{
namespace
{
constexpr int kBaselineFrame = 32;
constexpr const char* kCorrection = "display-rgb-additive-v1";
constexpr const char* kSharedStorage = "shared-pedals";

// Five integers that lie in 0 to 4 without a repeat can only be a permutation, so no further test
// is needed: [4, 0, 1, 2, 3] passes, while [0, 1, 2, 3, 3] throws at the last 3, whose insert
// reports a duplicate.
std::array<int, kPedalCount> readEngineOrder (const juce::var& entry)
{
    const auto& order = exactArray (entry["engineOrder"], int (kPedalCount), fxText::kBaselineOrderMissing);
    std::array<int, kPedalCount> engines {};
    std::set<int> seen;
    for (std::size_t p = 0; p < kPedalCount; ++p)
    {
        const auto& engine = order.getReference (int (p));
        // The range is tested on the 64-bit value before it is narrowed to int; otherwise
        // 4294967296 would be cut down to 0 and pass.
        throwUnless (isJsonInteger (engine) && juce::int64 (engine) >= 0 && juce::int64 (engine) < juce::int64 (kPedalCount)
                         && seen.insert (int (engine)).second,
                     fxText::kBaselineOrder);
        engines[p] = int (engine);
    }
    return engines;
}

void readCorrection (EffectsSkinPackage& package, const juce::var& baselines)
{
    const auto& frame = baselines["baselineFrame"];
    throwUnless (isJsonInteger (frame) && juce::int64 (frame) == kBaselineFrame && baselines["correction"].isString()
                     && baselines["correction"].toString() == kCorrection,
                 fxText::kBaselineCorrection);
    static const juce::Identifier railKey ("correctRailControls");
    // Without the key the package keeps the flag it came with; a value that is present must be a
    // JSON boolean, so the number 1 throws. The pointer is not null because readOrderBaselines has
    // checked it.
    if (const auto* object = baselines.getDynamicObject(); object->hasProperty (railKey))
    {
        throwUnless (baselines[railKey].isBool(), fxText::kRailCorrectionFlag);
        package.correctRailControls = bool (baselines[railKey]);
    }
}

void readEntries (EffectsSkinPackage& package, const juce::var& baselines)
{
    // Since 5! = 120, a list of exactly 120 permutations without a repeat leaves no order out.
    const auto& entries = exactArray (baselines["entries"], kOrderPermutations, fxText::kAllPermutations);
    std::set<std::array<int, kPedalCount>> orders;
    for (const auto& entry : entries)
    {
        EffectsSkinPackage::OrderBaseline baseline;
        baseline.engineOrder = readEngineOrder (entry);
        throwUnless (orders.insert (baseline.engineOrder).second, fxText::kDuplicateBaseline);
        baseline.png = resolveFxPackagePath (package.packageRoot, entry["path"].toString());
        baseline.pngSha256 = entry["sha256"].toString();
        throwUnless (isSha256Hex (baseline.pngSha256), fxText::kBaselineHash);
        package.orderBaselines.push_back (baseline);
    }
}

// The folder the archive lies in: the pedal root with shared storage, else the package root.
juce::File archiveRoot (const EffectsSkinPackage& package, const juce::var& reference, const juce::File& pedalRoot)
{
    static const juce::Identifier storageKey ("storage");
    // readArchive has proved the reference to be an object before it calls this.
    if (! reference.getDynamicObject()->hasProperty (storageKey))
        return package.packageRoot;
    // Shared storage is accepted only when the pedals come from another folder; with pedalRoot
    // equal to packageRoot the key throws.
    throwUnless (reference[storageKey].isString() && reference[storageKey].toString() == kSharedStorage && pedalRoot != package.packageRoot,
                 fxText::kArchiveStorage);
    return pedalRoot;
}

// The "skin" text of the reference, empty when absent.
juce::String archiveSkin (const juce::var& reference, const juce::String& family)
{
    static const juce::Identifier skinKey ("skin");
    if (! reference.getDynamicObject()->hasProperty (skinKey))
        return {};
    throwUnless (reference[skinKey].isString() && reference[skinKey].toString() == family, fxText::kArchiveSkin);
    return family;
}

// Each baseline's image: the archive's entries of the skin, in order, one per baseline.
void matchArchive (EffectsSkinPackage& package, const juce::String& skin)
{
    const auto& entries = package.orderArchive->entries;
    // An empty skin selects the entries whose own skin text is empty, not the whole archive.
    std::vector<std::size_t> selected;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].skin == skin)
            selected.push_back (i);
    throwUnless (selected.size() == package.orderBaselines.size(), fxText::kArchiveCoverage);
    for (std::size_t b = 0; b < selected.size(); ++b)
    {
        // Both lists are walked in step, so the archive must keep the descriptor's order: the same
        // images listed in another order throw.
        auto& baseline = package.orderBaselines[b];
        const auto& entry = entries[selected[b]];
        throwUnless (entry.engineOrder == baseline.engineOrder && entry.sourceSha256 == baseline.pngSha256, fxText::kArchiveIdentity);
        // The index counts the whole archive, not the selection: if a skin's entries start at
        // position 120, its baseline 0 gets 120.
        baseline.archiveImage = std::uint64_t (selected[b]);
    }
}

void readArchive (EffectsSkinPackage& package, const juce::var& reference, const juce::File& pedalRoot, const juce::String& family,
                  const state::CancelCheck& cancel)
{
    throwUnless (reference.getDynamicObject() != nullptr && reference["sha256"].isString() && isSha256Hex (reference["sha256"].toString()),
                 fxText::kArchiveReference);
    const auto root = archiveRoot (package, reference, pedalRoot);
    const auto skin = archiveSkin (reference, family);
    const auto file = resolveFxPackagePath (root, reference["path"].toString());
    package.orderArchive = std::make_shared<const LosslessOrderArchive> (file, reference["indexSha256"].toString(), package.canvasWidth,
                                                                         package.canvasHeight, cancel);
    matchArchive (package, skin);
}
} // namespace

void readOrderBaselines (EffectsSkinPackage& package, const juce::var& baselines, const juce::File& pedalRoot, const juce::String& family,
                         const state::CancelCheck& cancel)
{
    if (! baselines.isVoid())
    {
        throwUnless (baselines.getDynamicObject() != nullptr, fxText::kBaselineCorrection);
        readCorrection (package, baselines);
        readEntries (package, baselines);
        static const juce::Identifier archiveKey ("archive");
        if (baselines.getDynamicObject()->hasProperty (archiveKey))
            readArchive (package, baselines[archiveKey], pedalRoot, family, cancel);
    }
    // Stands outside the branch above so that it also catches a grounded package without any
    // baselines, whose list is still empty.
    throwUnless (package.presentation != ReorderPresentation::groundedMarker
                     || (package.orderBaselines.size() == std::size_t (kOrderPermutations) && package.correctRailControls),
                 fxText::kGroundedNeeds);
}
} // namespace tarvelo::skin::native
