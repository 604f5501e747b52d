/*
 * Inspects a chosen file or folder and returns a plan of what an import would bring in, without
 * installing it. inspect() fingerprints the source, copies or extracts it into a stage, and lets
 * the package reader fill the plan from that copy. It then checks the items, resolves preset
 * dependencies and fingerprints the source again. Broken rules throw, while clashes with installed
 * content are recorded in the plan as a blocker, conflicts or notes.
 */
#include "content/ContentLibrary.h"

#include "content/ContentCopy.h"
#include "content/ContentFolderScan.h"
#include "content/ContentPaths.h"
#include "content/integrity/ContentTexts.h"
#include "content/FreeSpaceCheck.h"
#include "content/import/ImportConflicts.h"
#include "content/ImportPlan.h"
#include "content/ImportStage.h"
#include "content/InstalledInventory.h"
#include "content/InstalledReceipts.h"
#include "content/ReceiptItems.h"
#include "content/import/PackageFolderReader.h"
#include "content/import/PresetInstallDocument.h"
#include "content/SkinVersionConflict.h"
#include "content/SourceFingerprint.h"
#include "content/StagingCleanup.h"
#include "content/ZipArchiveCheck.h"

#include <set>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
using Plan = ContentLibrary::Plan;
using Item = ContentLibrary::Item;

constexpr const char* kArchiveExtensions = "zip;quorvanebank;quorvanelibrary;quorvaneskin";
constexpr int kMaxPlanItems = 4096;
constexpr juce::int64 kMaxSelectedBytes = 1073741824;
constexpr int kMaxPlanNameCharacters = 160;

[[noreturn]] void fail (const char* sentence)
{
    throw std::runtime_error (sentence);
}

// Index into the plan's conflict lists; presets and values not named here share slot 0.
std::size_t kindSlot (int kind)
{
    switch (kind)
    {
        case int (ContentKind::skins): return 1;
        case int (ContentKind::oneShots): return 2;
        case int (ContentKind::wavetables): return 3;
        default: return 0;
    }
}

// Starting values for sources without a library descriptor; LibraryReader::readIdentity() replaces
// id, version and name but leaves the digest. Because the id contains the digest, importing the
// same bytes again gives the same id, and compareWithInstalledVersions() can recognise it.
std::shared_ptr<Plan> newPlan (const juce::File& source, const CancelCheck& cancel)
{
    auto plan = std::make_shared<Plan>();
    plan->source = source;
    plan->fingerprint = sourceFingerprint (source, cancel);
    plan->digest = plan->fingerprint;
    plan->id = "import-" + plan->digest;
    plan->packageVersion = "1";
    plan->name = source.getFileNameWithoutExtension().substring (0, kMaxPlanNameCharacters);
    return plan;
}

juce::File safeContentRoot (const juce::File& base)
{
    const auto root = contentLibraryRoot (base);
    // Both the root and its parent are tested before anything is created, since creating through a
    // link would place the folder elsewhere.
    if (root.isSymbolicLink() || root.getParentDirectory().isSymbolicLink())
        fail (contentText::kContentFolderUnsafe);
    if (! root.isDirectory())
        root.createDirectory(); // fails when another inspection creates it first; checked below
    if (! root.isDirectory() || root.isSymbolicLink())
        fail (contentText::kContentFolderUnsafe);
    return root;
}

std::shared_ptr<ContentLibrary::Stage> newInspectionStage (const juce::File& root)
{
    std::shared_ptr<ContentLibrary::Stage> stage;
    // Only a runtime error is turned into the user's sentence; other exceptions pass through
    // unchanged.
    try
    {
        stage = ContentLibrary::Stage::create (root, ContentLibrary::Stage::Purpose::inspect);
    }
    catch (const std::runtime_error&)
    {
        fail (contentText::kInspectionFolderFailed);
    }
    if (! stage->input().isDirectory() || stage->input().isSymbolicLink())
        fail (contentText::kInspectionInputFailed);
    return stage;
}

// Requires room for the copy and the reading of it, then starts the copying stage.
void beginCopying (const juce::File& input, juce::int64 bytes)
{
    checkFreeSpace (input, 2 * bytes);
    beginProgressStage (contentText::kStageCopying, bytes);
}

juce::int64 totalSize (const std::vector<juce::File>& files)
{
    juce::int64 total = 0;
    for (const auto& file : files)
        total += file.getSize();
    return total;
}

void countEntry (ImportCounters& counters, juce::int64 bytes)
{
    // Called before the file is copied, so the file that crosses the limit is not written; a total
    // exactly at the limit passes.
    counters.entries += 1;
    counters.expandedBytes += bytes;
    if (counters.expandedBytes > kMaxImportExpandedBytes)
        fail (contentText::kContentExceeds1GiB);
}

void copySourceFolder (const juce::File& source, const juce::File& input, ImportCounters& counters, const CancelCheck& cancel)
{
    // The total has to be known before the first copy, for the free space test and the progress
    // stage, hence a scan of its own.
    beginCopying (input, totalSize (scanContentFolder (source)));
    for (const auto& file : scanContentFolder (source))
    {
        throwIfImportCancelled (cancel);
        countEntry (counters, file.getSize());
        // The path relative to the source is kept, so the paths in a descriptor still lead to
        // their files in the copy.
        copyContentFile (file, input.getChildFile (portableRelativePath (file, source)), cancel);
    }
}

void copySource (const juce::File& source, const juce::File& input, ImportCounters& counters, const CancelCheck& cancel)
{
    // A folder is tested for first, so one whose name ends in ".zip" is still copied as a folder.
    if (source.isDirectory())
        return copySourceFolder (source, input, counters, cancel);
    if (source.hasFileExtension (kArchiveExtensions))
        return validateZipArchive (source, input, counters, cancel);
    const auto bytes = source.getSize();
    beginCopying (input, bytes);
    countEntry (counters, bytes);
    copyContentFile (source, input.getChildFile (source.getFileName()), cancel);
}

// Identities the receipt reader accepts, unique kind and id per item, unique lower-case preset names per category, and the total size.
void checkPackageItems (Plan& plan)
{
    if (plan.items.empty() || plan.items.size() > std::size_t (kMaxPlanItems))
        fail (contentText::kNoSupportedContent);
    std::set<juce::String> identities, presetNames;
    for (const auto& item : plan.items)
    {
        checkItemIdentity (item.id, item.name);
        // Kind and id together form the key, so a one-shot and a wavetable may share an id.
        if (! identities.insert (juce::String (item.kind) + ":" + item.id).second)
            fail (contentText::kDuplicateContentId);
        // Names differing only in case clash within one category: "Warm Pad" and "warm pad" are
        // refused together, but pass in two categories.
        if (item.isKind (ContentKind::presets) && ! presetNames.insert (item.category + ":" + item.name.toLowerCase()).second)
            fail (contentText::kDuplicatePresetNames);
        // Adds to the plan's own field, so a second call on one plan would count the items twice.
        plan.totalBytes += item.bytes;
    }
    if (plan.totalBytes > kMaxSelectedBytes)
        fail (contentText::kSelectionExceeds1GiB);
}

// Proves every preset's sound dependencies resolve; returns the installed inventory.
std::vector<Item> checkSoundDependencies (const Plan& plan, const juce::File& base)
{
    beginProgressStage (contentText::kStageCheckingDependencies, 0);
    const auto inventory = loadInstalledInventory (base);
    // The package's own items stand beside the installed ones, so a preset may use a sound that
    // arrives in the same package.
    auto resolvable = plan.items;
    resolvable.insert (resolvable.end(), inventory.begin(), inventory.end());
    // presetDocumentForInstall() is run for its failure alone; what it returns is dropped, and
    // presets without a dependency array are skipped.
    for (const auto& item : plan.items)
        if (item.isKind (ContentKind::presets) && item.metadata.isArray())
            presetDocumentForInstall (item, resolvable);
    return inventory;
}

// For a plan at version "1.2", an installed "1.1" of the same id only yields the retained-versions
// note. An installed "1.2" with the same digest yields the already-present note; with another
// digest it sets the blocker, which also suppresses that note.
void compareWithInstalledVersions (Plan& plan, const std::vector<InstalledPackage>& receipts)
{
    bool versionPresent = false;
    juce::StringArray otherVersions;
    for (const auto& package : receipts)
    {
        if (package.receipt["id"].toString() != plan.id)
            continue;
        const auto version = package.receipt["packageVersion"].toString();
        if (version != plan.packageVersion)
        {
            otherVersions.addIfNotAlreadyThere (version);
            continue;
        }
        versionPresent = true;
        if (package.receipt["digest"].toString() != plan.digest)
            plan.blocker = contentText::kInstalledWithDifferentBytes;
    }
    if (versionPresent && plan.blocker.isEmpty())
        plan.notes.add (contentText::kVersionAlreadyPresent);
    if (! otherVersions.isEmpty())
        plan.notes.add (contentText::retainedVersionsNote (otherVersions));
}

// Records clashes for the user instead of throwing; the same sentence is kept once, however many
// presets cause it.
void addPresetConflicts (Plan& plan, const Item& preset, const PresetManager::List& users,
                         const std::vector<InstalledPackage>& receipts)
{
    auto& conflicts = plan.conflicts[kindSlot (preset.kind)];
    if (userPresetCollides (users, preset))
        conflicts.addIfNotAlreadyThere (contentText::userPresetExists (preset.name));
    if (otherPackagePresetCollides (receipts, plan.id, preset))
        conflicts.addIfNotAlreadyThere (contentText::otherLibraryPreset (preset.name));
}

void addSkinConflicts (Plan& plan, const Item& skinItem, const juce::File& base, const std::vector<Item>& inventory)
{
    auto& conflicts = plan.conflicts[kindSlot (skinItem.kind)];
    for (const auto& listed : bankSkinsOfOtherArtwork (base, skinItem))
        conflicts.addIfNotAlreadyThere (contentText::skinProvidedByBank (skinItem.name, listed.folder.getParentDirectory().getFileName()));

    // Stays 0 while no installed version passes the conflict test. For a skin at version 3, with 1
    // and 2 installed and no conflict message for either, it ends at 2, and the note names 2 and
    // 3.
    int highestInstalled = 0;
    for (const auto& installed : installedSkinsOfOtherArtwork (inventory, skinItem))
    {
        const auto version = installedSkinVersion (installed.file);
        const auto conflict = skinVersionConflictMessage (skinItem.name, skinItem.version, version);
        if (conflict.isNotEmpty())
            conflicts.addIfNotAlreadyThere (conflict);
        else
            highestInstalled = juce::jmax (highestInstalled, version);
    }
    if (highestInstalled > 0 && conflicts.isEmpty())
        plan.notes.add (contentText::skinUpdateNote (skinItem.name, highestInstalled, skinItem.version));
}

void addFinalNotes (Plan& plan)
{
    plan.notes.add (contentText::kSoundUnchanged);
    // Returns at the first wavetable, so the note is added once.
    for (const auto& item : plan.items)
        if (item.isKind (ContentKind::wavetables))
            return plan.notes.add (contentText::kWavetableNote);
}
} // namespace

// Hands out a reference to one shared clock, so assigning to it changes the timing of later
// inspections too.
ProgressScope::Clock& ContentLibrary::inspectionClock()
{
    static ProgressScope::Clock clock = juce::Time::getMillisecondCounterHiRes;
    return clock;
}

std::shared_ptr<ContentLibrary::Plan> ContentLibrary::inspect (const juce::File& source, const juce::File& base, int audioKind,
                                                               const CancelCheck& cancel, const ProgressCallback& progress)
{
    ProgressScope scope (progress, inspectionClock());
    beginProgressStage (contentText::kStageReading, 0);
    if (audioKind != 0 && audioKind != int (ContentKind::oneShots) && audioKind != int (ContentKind::wavetables))
        fail (contentText::kChooseAudioKind);

    auto plan = newPlan (source, cancel);
    const auto root = safeContentRoot (base);
    removeAbandonedStagingFolders (root);
    plan->stage = newInspectionStage (root);

    ImportCounters counters;
    copySource (source, plan->stage->input(), counters, cancel);

    beginProgressStage (contentText::kStageCheckingContents, 0);
    PackageFolderReader (SkinContext { plan, cancel, inspectionArtworkVerifier() }, counters, audioKind).readPackageFolder (plan->stage->input(), 0);
    checkPackageItems (*plan);
    const auto inventory = checkSoundDependencies (*plan, base);

    // The first fingerprint was taken before the copy. A source edited since then fails here, or
    // the plan's digest could describe other bytes than the stage holds.
    if (sourceFingerprint (source, cancel) != plan->fingerprint)
        fail (contentText::kSourceChangedDuringInspection);

    const auto receipts = readInstalledReceipts (base);
    compareWithInstalledVersions (*plan, receipts);
    const auto users = scanUserPresets (base, cancel);
    for (const auto& item : plan->items)
    {
        if (item.isKind (ContentKind::presets))
            addPresetConflicts (*plan, item, users, receipts);
        else if (item.isKind (ContentKind::skins))
            addSkinConflicts (*plan, item, base, inventory);
    }
    addFinalNotes (*plan);
    return plan;
}
} // namespace tarvelo::state
