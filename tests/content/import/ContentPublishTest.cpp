/*
 * Exercises publishing from a reviewed plan to an installed package folder with its receipt, using
 * a fresh content base for each test or table row. A test writes a source package, inspects it
 * into a plan, publishes a selection of content kinds and then compares the receipt, the files on
 * disk and the returned result. Failure tests add a snapshot before and after, to show that a
 * refused publish changed nothing and left no stage behind. Hooks on progress reports and file
 * moves inject trouble at a chosen moment, and child processes hold the library lock for the tests
 * across processes.
 */
#include "content/ContentLibrary.h"

#include "content/integrity/ContentTexts.h"
#include "content/ImportPlan.h"
#include "content/ImportStage.h"
#include "content/InstalledLedger.h"
#include "content/InstalledReceipts.h"
#include "content/LibraryLock.h"
#include "content/PublishTexts.h"
#include "content/SkinVersionConflict.h"
#include "content/VerifiedSkinKeys.h"
#include "platform/FileMoves.h"
#include "skin/package/NativeSkinPackages.h"
#include "support/ContentPublishFixture.h"
#include "support/ContentRootSnapshot.h"
#include "support/ScopedLockFile.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>

#include <sys/stat.h>

namespace tarvelo::state
{
namespace
{
namespace text = publishText;
using test::ContentPublishFixture;

// The four kinds are bits, 1 + 2 + 4 + 8, so a selection is any sum from 1 to 15.
constexpr int kAll = 15;
constexpr int kPresets = int (ContentKind::presets), kSkins = int (ContentKind::skins), kOneShots = int (ContentKind::oneShots),
              kWavetables = int (ContentKind::wavetables);

std::string joined (const juce::StringArray& texts)
{
    return texts.joinIntoString (" | ").toStdString();
}

// Keeps the order in which the object stores its properties, so a comparison of the joined names
// also pins the order of the receipt's fields.
juce::StringArray propertyNames (const juce::var& object)
{
    juce::StringArray names;
    for (const auto& property : object.getDynamicObject()->getProperties())
        names.add (property.name.toString());
    return names;
}

// Size, modification time and inode of every entry below the content root's package folders.
std::map<juce::String, juce::String> fileStats (const juce::File& root)
{
    // With the time and the inode in the text, a file rewritten with identical bytes still shows
    // up as a change, which a digest would not reveal.
    std::map<juce::String, juce::String> stats;
    for (const auto& entry : root.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
    {
        const auto path = entry.getRelativePathFrom (root);
        // The path is relative to the root, so this skips hidden entries at the top and whatever
        // lies inside them.
        if (path.startsWith ("."))
            continue;
        // lstat describes a link itself and not its target, in line with the search above, which
        // does not follow links.
        struct stat status {};
        ::lstat (entry.getFullPathName().toRawUTF8(), &status);
        stats[path] = juce::String (status.st_size) + " " + juce::String (status.st_mtim.tv_sec) + "." + juce::String (status.st_mtim.tv_nsec)
                    + " " + juce::String (juce::int64 (status.st_ino));
    }
    return stats;
}

// Names of the visible folders directly below the root. Hidden ones such as the ".publish-*"
// stages are left out, and the names are sorted because a directory listing has no promised order.
juce::StringArray packageFolders (const juce::File& root)
{
    juce::StringArray names;
    for (const auto& child : root.findChildFiles (juce::File::findDirectories, false))
        if (! child.getFileName().startsWith ("."))
            names.add (child.getFileName());
    names.sort (false);
    return names;
}

// The ids of the catalogue's package items once a rebuild has run.
juce::StringArray catalogueIds (const juce::File& base)
{
    // The refresh runs as a background job. Reading the catalogue before the jobs have finished
    // could return the one from before the publish.
    ContentLibrary::refreshCatalog (base);
    test::waitForContentJobs();
    juce::StringArray ids;
    const auto catalogue = ContentLibrary::catalog (base);
    EXPECT_EQ (catalogue->error, "");
    for (const auto& item : catalogue->items)
        if (! item.factory)
            ids.add (juce::String (item.kind) + " " + item.id);
    return ids;
}

TEST (ContentPublish, AllFourKindsInstallAsOnePackageThatASecondPublishOnlyVerifies)
{
    const test::ScopedFactoryFolder factory (QUORVANE_FACTORY_LIBRARY);
    ContentPublishFixture f;
    const auto package = f.writeFullPackage();
    const auto plan = f.inspect (package.folder);
    const auto result = f.publish (plan);

    EXPECT_EQ (result.message, text::kImported);
    EXPECT_FALSE (result.unchanged);
    EXPECT_EQ (result.counts, (std::array<int, 4> { 1, 1, 1, 1 }));
    EXPECT_EQ (result.skinIds, juce::StringArray ("expansion.night"));
    const auto folder = f.packageFolderOf (*plan, kAll);
    EXPECT_EQ (joined (packageFolders (f.root())), folder.getFileName().toStdString());
    EXPECT_EQ (f.publishStagesLeft(), 0);

    const auto receipt = test::SkinLibraryFixture::receiptOf (folder);
    // Compares names and order together, so a field that is added, dropped or moved fails here.
    EXPECT_EQ (joined (propertyNames (receipt)), "format | version | id | name | packageVersion | digest | selection | items | files");
    EXPECT_EQ (receipt["id"].toString(), "test.package");
    EXPECT_EQ (receipt["packageVersion"].toString(), "1.0.0");
    EXPECT_EQ (receipt["digest"].toString(), plan->digest);
    EXPECT_EQ (receipt["selection"].toString(), ContentPublishFixture::selectionDigestOf (*plan, kAll));

    // The number in each installed path is the item's place in the plan, so "items/2.wav" belongs
    // to plan->items[2]. A skin is installed as a folder and has no single file to digest, which
    // is why its row leaves installedFile empty.
    const struct
    {
        int kind;
        const char* id;
        const char* path;
        juce::String installedFile; // whose digest and size the item records; empty: the reviewed ones
    } items[] = {
        { kPresets, "warm", "items/0.quorvanepreset", "items/0.quorvanepreset" },
        { kSkins, "expansion.night", "items/1-skin", "" },
        { kOneShots, "kick", "items/2.wav", "items/2.wav" },
        { kWavetables, "glass", "items/3.wav", "items/3.wav" },
    };
    ASSERT_EQ (receipt["items"].size(), 4);
    for (int i = 0; i < 4; ++i)
    {
        const auto& expected = items[i];
        const auto& reviewed = plan->items[std::size_t (i)];
        const auto item = receipt["items"][i];
        SCOPED_TRACE (expected.id);
        EXPECT_EQ (int (item["kind"]), expected.kind);
        EXPECT_EQ (item["id"].toString(), expected.id);
        EXPECT_EQ (item["path"].toString(), expected.path);
        // The source digest ties the item to what was reviewed, while sha256 and bytes below
        // describe what now lies in the package folder. For a skin both digests are the reviewed
        // one.
        EXPECT_EQ (item["sourceSHA256"].toString(), reviewed.sha256);
        const auto installed = folder.getChildFile (expected.installedFile);
        EXPECT_EQ (item["sha256"].toString(), expected.installedFile.isEmpty() ? reviewed.sha256 : sha256HexOfFile (installed));
        EXPECT_EQ (juce::int64 (item["bytes"]), expected.installedFile.isEmpty() ? reviewed.bytes : installed.getSize());
        EXPECT_EQ (item.getDynamicObject()->hasProperty ("version"), expected.kind == kSkins);
    }
    EXPECT_EQ (int (receipt["items"][1]["version"]), 2);
    EXPECT_TRUE (folder.getChildFile ("items/1-skin/package.json").existsAsFile());

    // Both lists hold "path bytes digest" lines, one taken from the receipt and one from the disk.
    // Equal lists mean that no installed file is missing from the ledger and no listed file is
    // missing from the folder. The receipt itself is left out because it does not list itself.
    juce::StringArray ledger, files;
    for (const auto& entry : *receipt["files"].getArray())
        ledger.add (entry["path"].toString() + " " + entry["bytes"].toString() + " " + entry["sha256"].toString());
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true))
        if (file.getFileName() != kReceiptFileName)
            files.add (file.getRelativePathFrom (folder) + " " + juce::String (file.getSize()) + " " + sha256HexOfFile (file));
    ledger.sort (false);
    files.sort (false);
    EXPECT_EQ (joined (ledger), joined (files));
    EXPECT_EQ (test::failureOf ([&] { verifyInstalledLedger (folder, receipt, {}); }), "");

    juce::StringArray stages;
    for (const auto& report : f.reports)
    {
        stages.addIfNotAlreadyThere (report.stage);
        if (report.stage == contentText::kStageInstalling)
            EXPECT_EQ (report.total, plan->totalBytes);
    }
    EXPECT_EQ (joined (stages), "Preparing | Installing | Verifying installed files");
    EXPECT_EQ (joined (catalogueIds (f.base)), "1 warm | 2 expansion.night | 4 kick | 8 glass");

    // The second publish may check the files but must not write them, and equal times and inodes
    // show that it did not.
    const auto before = fileStats (f.root());
    const auto again = f.publish (plan);
    EXPECT_EQ (again.message, text::kAlreadyInstalled);
    EXPECT_TRUE (again.unchanged);
    EXPECT_EQ (again.counts, result.counts);
    EXPECT_EQ (fileStats (f.root()), before);

    // One added byte makes the installed copy differ from its receipt. The publish then refuses
    // and leaves the altered file as it is; it does not repair it.
    folder.getChildFile ("items/2.wav").appendText ("x");
    const auto altered = test::snapshotInstalledContent (f.root());
    EXPECT_EQ (f.publishFailure (plan), contentText::kInstalledContentChanged);
    EXPECT_EQ (test::snapshotInstalledContent (f.root()), altered);
}

TEST (ContentPublish, EachSelectionInstallsItsKindsAndTheSamplesItsPresetsNeedInAFolderOfItsOwn)
{
    ContentPublishFixture f;
    test::LibraryPackageBuilder package (f.source ("Sounds"));
    auto lead = package.addPreset ("presets/Lead.quorvanepreset", "lead", "Lead");
    package.addPreset ("presets/Pad.quorvanepreset", "pad", "Pad");
    package.addOneShot ("samples/kick.wav", "kick", "Kick");
    package.addOneShot ("samples/snare.wav", "snare", "Snare");
    package.addWavetable ("tables/glass.wav", "glass", "Glass");
    // Makes the Lead preset depend on the kick, named by its digest. Selecting presets alone
    // therefore installs the kick as well, with counts 2, 0, 1, 0, but not the snare, which
    // nothing needs.
    test::fieldsOf (lead).setProperty ("dependencies",
                                       juce::Array<juce::var> { test::soundDependency ("oneShots", "kick", package.sha256Of ("samples/kick.wav"), 0) });
    package.write();
    const auto plan = f.inspect (package.folder);

    const struct
    {
        int selection;
        std::array<int, 4> counts;
        const char* items;
    } cases[] = {
        { kPresets, { 2, 0, 1, 0 }, "lead | pad | kick" },
        { kOneShots, { 0, 0, 2, 0 }, "kick | snare" },
        { kPresets | kWavetables, { 2, 0, 1, 1 }, "lead | pad | kick | glass" },
        { kAll, { 2, 0, 2, 1 }, "lead | pad | kick | snare | glass" },
    };
    int folders = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.selection);
        const auto result = f.publish (plan, c.selection);
        EXPECT_EQ (result.message, text::kImported);
        EXPECT_EQ (result.counts, c.counts);
        // Each selection of the same plan gets its own folder, so the count goes up by one with
        // every case and the earlier folders stay.
        EXPECT_EQ (packageFolders (f.root()).size(), ++folders);
        // The comparison with c.items holds because the first receipt in the list is that of the
        // package published last.
        const auto installed = readInstalledReceipts (f.base).front();
        EXPECT_EQ (joined (test::SkinLibraryFixture::receiptValues (installed.folder, "items", "id")), c.items);
        EXPECT_EQ (test::failureOf ([&] { verifyInstalledLedger (installed.folder, installed.receipt, {}); }), "");
    }
}

// A package of five items: a preset, a skin, two one-shots and a wavetable.
test::LibraryPackageBuilder writeFiveItemPackage (ContentPublishFixture& f)
{
    // The order matters to the tests: the items are numbered as they are added here, which puts
    // the kick at index 2, the third of five.
    test::LibraryPackageBuilder package (f.source ("Five"));
    package.addPreset ("presets/Warm.quorvanepreset", "warm", "Warm");
    package.addSkin ("skins/Night", f.review.contract.expansion ("expansion.night", "Night"));
    package.addOneShot ("samples/kick.wav", "kick", "Kick");
    package.addOneShot ("samples/snare.wav", "snare", "Snare");
    package.addWavetable ("tables/glass.wav", "glass", "Glass");
    package.write();
    return package;
}

TEST (ContentPublish, RefusalsAndFailuresLeaveEveryReceiptAndPackageFolderAsItWas)
{
    using Plan = ContentLibrary::Plan;
    // Each row prepares one obstacle after the inspection and names the text that the publish must
    // give. Selections 0 and 16 lie just outside the range 1 to 15. "WARM" and "warm" both clash
    // with the preset "Warm", so names are compared without regard to case. One row edits the
    // source folder and another the file that the plan names, and each has a message of its own.
    const struct
    {
        const char* name;
        std::function<void (ContentPublishFixture&, Plan&, int& selection)> setUp;
        std::string failure;
    } cases[] = {
        { "selection 0", [] (auto&, auto&, int& selection) { selection = 0; }, text::kSelectContentType },
        { "selection 16", [] (auto&, auto&, int& selection) { selection = 16; }, text::kSelectContentType },
        { "cancelled", [] (auto& f, auto&, int&) { f.cancelled = true; }, contentText::kImportCancelled },
        { "source edited after review",
          [] (auto& f, auto&, int&) { f.source ("Five/presets/Warm.quorvanepreset").appendText (" "); }, text::kSourceChangedAfterReview },
        { "same id and version with other bytes",
          [] (auto& f, auto&, int&) {
              // Carries the id of the reviewed package but no items, under an unrelated folder
              // name, so the clash is found through the receipt and not through the folder.
              f.writePackage (f.root().getChildFile ("other"), f.receiptFor ("test.package", {}), {});
          },
          text::kExistsWithDifferentBytes },
        { "an unrelated destination",
          [] (auto& f, auto& plan, int&) {
              // Occupies the very folder that this plan and selection would use, with a receipt
              // that belongs to another id.
              f.writePackage (f.packageFolderOf (plan, kAll), f.receiptFor ("other.package", {}), {});
          },
          text::kUnrelatedDestination },
        { "256 packages installed",
          [] (auto& f, auto&, int&) {
              for (int i = 0; i < kMaxInstalledPackages; ++i)
                  f.installPackage ("p" + juce::String (i), "package." + juce::String (i));
          },
          text::kPackageLimit },
        { "a user preset of the name",
          [] (auto& f, auto&, int&) {
              test::writePresetFile (f.base.getChildFile ("Mine/warm.quorvanepreset"), test::presetDocument ("WARM", {}, "PAD"));
          },
          text::userPresetNamed ("Warm").toStdString() },
        { "a preset of the name in another library",
          [] (auto& f, auto&, int&) {
              const std::vector<test::ContentLibraryFixture::PackageItem> items { { 1, "other", "document" } };
              auto receipt = f.receiptFor ("other.package", items);
              receipt.items[0].item.name = "warm";
              receipt.items[0].item.category = "PAD";
              f.writePackage (f.root().getChildFile ("other"), receipt, items);
          },
          text::installedLibraryPresetNamed ("Warm").toStdString() },
        { "a bank skin of the id",
          [] (auto& f, auto&, int&) { f.installBankSkin ("My Bank", test::SkinLibraryFixture::skinWithId ("expansion.night")); },
          text::kBankProvidesSkin },
        { "a newer skin of the id",
          [] (auto& f, auto&, int&) { f.installNightSkin ("night", 5); },
          skinVersionConflictMessage ("Night", 2, 5).toStdString() },
        { "the third of five items changed after review",
          [] (auto&, auto& plan, int&) { plan.items[2].file.appendText ("x"); }, text::kReviewedAudioChanged },
        { "cancelled while installing",
          [] (auto& f, auto&, int&) {
              // The cancel is switched on by the first report of the installing stage, so the
              // publish is already under way when it notices. The stage it had begun must be gone
              // afterwards, which the loop below checks.
              f.onReport = [&f] (const test::ProgressReport& report) { f.cancelled = report.stage == contentText::kStageInstalling; };
          },
          contentText::kImportCancelled },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ContentPublishFixture f;
        const auto package = writeFiveItemPackage (f);
        const auto plan = f.inspect (package.folder);
        // Guards the row that changes items[2]: its expected message is about audio, so that item
        // has to be the kick.
        ASSERT_EQ (plan->items[2].id, "kick");
        int selection = kAll;
        c.setUp (f, *plan, selection);
        // Taken after setUp, because several rows install packages themselves and those must also
        // survive unchanged.
        const auto before = test::snapshotInstalledContent (f.root());
        EXPECT_EQ (f.publishFailure (plan, selection), c.failure);
        EXPECT_EQ (f.publishStagesLeft(), 0);
        EXPECT_EQ (test::snapshotInstalledContent (f.root()), before);
    }
}

TEST (ContentPublish, TheFullLibraryRefusesOnlyASelectionNotInstalledYet)
{
    ContentPublishFixture f;
    const auto plan = f.inspect (f.writeFullPackage().folder);
    ASSERT_EQ (f.publish (plan, kPresets).message, text::kImported);
    // Counting from 1 makes room for the package published above: 1 + (kMaxInstalledPackages - 1)
    // fills the library exactly.
    for (int i = 1; i < kMaxInstalledPackages; ++i)
        f.installPackage ("p" + juce::String (i), "package." + juce::String (i));

    // Publishing an installed selection again needs no further folder, so the limit does not apply
    // to it. The full selection would need one more and is refused.
    EXPECT_EQ (f.publish (plan, kPresets).message, text::kAlreadyInstalled);
    EXPECT_EQ (f.publishFailure (plan, kAll), text::kPackageLimit);
    EXPECT_EQ (packageFolders (f.root()).size(), kMaxInstalledPackages);
}

// The platform's no-replace rename answers EINVAL, as on a file system without the flag.
struct ScopedRenameWithoutFlag
{
    ScopedRenameWithoutFlag()
    {
        // The stored function captures this, so the object has to stay where it is while the hook
        // is installed; that is why copying is deleted.
        platform::fileMoveCalls().renameNoReplace = [this] (const std::string&, const std::string&) {
            ++refusals;
            return EINVAL;
        };
    }
    // Restores the system calls and not whatever was set before, so two of these objects must not
    // be nested.
    ~ScopedRenameWithoutFlag() { platform::fileMoveCalls() = platform::systemFileMoveCalls(); }
    ScopedRenameWithoutFlag (const ScopedRenameWithoutFlag&) = delete;
    ScopedRenameWithoutFlag& operator= (const ScopedRenameWithoutFlag&) = delete;

    // Counts the calls that were turned down, so a test can tell that the flagged rename was tried
    // before the fallback.
    int refusals = 0;
};

TEST (ContentPublish, TheMoveNeverReplacesADestinationThatAppearsAndFallsBackWhereTheFlagIsRefused)
{
    // An empty folder is what a plain rename would silently replace.
    const struct
    {
        // The two rows cover both moments at which another folder can turn up: after the last
        // check and right before the rename, or earlier, while the staged files are still being
        // verified.
        const char* name;
        bool duringMove; // else while the staged files are verified
        bool empty;
    } cases[] = { { "an empty folder just before the move", true, true }, { "a folder while verifying", false, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ContentPublishFixture f;
        test::ScopedContentFileMoves moves;
        const auto plan = f.inspect (f.writeFullPackage().folder);
        const auto destination = f.packageFolderOf (*plan, kAll);
        const auto appear = [&] {
            if (c.empty)
                destination.createDirectory();
            else
                test::ContentLibraryFixture::writeFile (destination.getChildFile ("theirs.txt"), "theirs");
        };
        // The move hook makes the folder and returns 0, which lets the real move go ahead and meet
        // it. The other case acts from the progress report of the verifying stage.
        if (c.duringMove)
            moves.moveThrough ([&] (const juce::File&, const juce::File&) {
                appear();
                return 0;
            });
        else
            f.onReport = [&] (const test::ProgressReport& report) {
                if (report.stage == contentText::kStageVerifying)
                    appear();
            };
        EXPECT_EQ (f.publishFailure (plan), text::kNotPublished);
        EXPECT_EQ (f.publishStagesLeft(), 0);
        // The folder that appeared keeps exactly what it had, nothing or the one file, so the
        // staged package was neither moved over it nor merged into it.
        EXPECT_EQ (destination.findChildFiles (juce::File::findFilesAndDirectories, true).size(), c.empty ? 0 : 1);
        EXPECT_EQ (destination.getChildFile ("theirs.txt").existsAsFile(), ! c.empty);
    }

    ContentPublishFixture f;
    const auto plan = f.inspect (f.writeFullPackage().folder);
    const ScopedRenameWithoutFlag withoutFlag;
    EXPECT_EQ (f.publish (plan).message, text::kImported);
    // Exactly one refusal shows that the flagged rename was tried once and that the package still
    // arrived by the other route.
    EXPECT_EQ (withoutFlag.refusals, 1);
    const auto folder = f.packageFolderOf (*plan, kAll);
    EXPECT_EQ (test::failureOf ([&] { verifyInstalledLedger (folder, test::SkinLibraryFixture::receiptOf (folder), {}); }), "");
    EXPECT_EQ (f.publishStagesLeft(), 0);
}

TEST (ContentPublish, ASkinUpdateRetiresTheOlderCopyOrLeavesItBesideTheNewOneWhenItsReceiptStays)
{
    // Version 1 is installed in the folder "old" and the new package brings version 2. If the old
    // receipt can be rewritten, the skin leaves both that receipt and the folder. If the rewrite
    // fails, both keep it and the inventory lists two copies.
    const struct
    {
        const char* name;
        bool rewriteFails;
        const char* oldItems;
        int copiesListed;
    } cases[] = { { "rewritten", false, "preset.0", 1 }, { "rewrite fails", true, "expansion.night | preset.0", 2 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ContentPublishFixture f;
        test::ScopedContentFileMoves moves;
        const auto old = f.installNightSkin ("old", 1, 1);
        // Lets the replacement of the old receipt fail with an I/O error. The publish still
        // reports the update, because the new package is installed whether or not the older copy
        // can be retired.
        if (c.rewriteFails)
            moves.replaceThrough ([] (const juce::File&, const juce::File&, const juce::File&) { return EIO; });

        const auto plan = f.inspect (f.writeFullPackage ("New", 2).folder);
        const auto result = f.publish (plan);
        EXPECT_EQ (result.message, "Skin updated: Night (version 2). Your current sound is unchanged.");
        EXPECT_EQ (joined (test::SkinLibraryFixture::receiptValues (old, "items", "id")), c.oldItems);
        // The old skin's folder is still there when the rewrite fails, so its receipt does not
        // name files that have been deleted.
        EXPECT_EQ (old.getChildFile ("items/0-skin").isDirectory(), c.rewriteFails);
        int copies = 0;
        for (const auto& item : loadInstalledInventory (f.base))
            copies += item.id == "expansion.night" ? 1 : 0;
        EXPECT_EQ (copies, c.copiesListed);
    }
}

TEST (ContentPublish, TheSoleReviewedSkinIsOfferedForMountingWhenItsInstalledManifestIsTheVerifiedOne)
{
    const struct
    {
        const char* name;
        // A skin is offered when it is the one skin in the plan and its installed manifest has the
        // digest that the verifier reported. A second skin or another digest leaves all the fields
        // of activeSkin empty.
        bool twoSkins, otherManifestDigest, offered;
        bool installedReaders = false; // this build's verifier, with no double
    } cases[] = {
        { "one skin, same manifest", false, false, true },
        { "one skin, another manifest digest", false, true, false },
        { "two skins", true, false, false },
        { "one skin, this build's readers", false, false, true, true },
        { "two skins, this build's readers", true, false, false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ContentPublishFixture f;
        if (c.installedReaders)
            f.review.useInstalledVerifier();
        // Has to come before the inspection, which is where the verifier's digest enters the plan.
        if (c.otherManifestDigest)
            f.review.contract.loaders.main.mainManifestSha256 = sha256HexOfText ("another manifest");
        auto package = f.writeFullPackage();
        if (c.twoSkins)
        {
            package.addSkin ("skins/Day", f.review.expansion ("expansion.day", "Day"));
            package.takeLedger();
            package.write();
        }
        const auto plan = f.inspect (package.folder);
        const auto skinFolder = f.packageFolderOf (*plan, kAll).getChildFile ("items/1-skin");

        // The second round finds the package already installed and only verifies it, and it must
        // offer the same skin as the first.
        for (const auto* publish : { "first", "again" })
        {
            SCOPED_TRACE (publish);
            const auto active = f.publish (plan).activeSkin;
            const auto installed = skin::readExpansionSkin (skinFolder);
            // Computed here from the installed folder, independently of the publish. It matches
            // active.verificationKey only if the publish used the same skin root and the same
            // proof setting.
            const auto key = installed.verificationKey (skin::skinRoot(), skin::allowSkinProof(), {});
            // Holds in the rows without an offer too: the key is remembered even when the skin is
            // not offered for mounting.
            EXPECT_TRUE (skin::isVerifiedSkin (key));
            EXPECT_EQ (active.skinId, c.offered ? "expansion.night" : "");
            EXPECT_EQ (active.verificationKey, c.offered ? key : "");
            EXPECT_EQ (active.manifestSha256, c.offered ? installed.ledgerSha256 (ContentPublishFixture::kMainManifest) : "");
            EXPECT_EQ (active.manifestFile, c.offered ? skinFolder.getChildFile (ContentPublishFixture::kMainManifest) : juce::File());
            EXPECT_EQ (juce::JSON::toString (active.projection), juce::JSON::toString (c.offered ? f.review.contract.view : juce::var()));
            // Compares pointers, so the offered package is the very object that the plan holds and
            // not a second reading of it.
            EXPECT_EQ (active.package, c.offered ? plan->soleSkinPackage : nullptr);
            // The comparison above would also pass with two null pointers, so an offered package
            // is checked for null separately.
            EXPECT_TRUE (! c.offered || active.package != nullptr);
        }
    }
}

// Publishing verifies no artwork of its own: a skin this build's readers refuse stops the package
// at its inspection, with the verifier's text, and nothing is installed.
TEST (ContentPublish, ASkinRefusedByThisBuildsReadersLeavesNothingToPublish)
{
    ContentPublishFixture f;
    f.review.useInstalledVerifier();
    // Set before the package is written and inspected, so that the skin in it is one the readers
    // refuse.
    f.review.contract.effects.getDynamicObject()->setProperty ("proofOnly", true);
    const auto package = f.writeFullPackage();
    const auto before = test::snapshotInstalledContent (f.root());
    EXPECT_EQ (test::failureOf ([&] { f.inspect (package.folder); }), skin::artworkText::kFxProof);
    EXPECT_EQ (test::snapshotInstalledContent (f.root()), before);
    EXPECT_TRUE (packageFolders (f.root()).isEmpty());
}

TEST (ContentPublish, APackageWhoseSkinWasRemovedVerifiesAgainstItsRewrittenLedgerAndKeepsTheSkinOut)
{
    ContentPublishFixture f;
    const auto plan = f.inspect (f.writeFullPackage().folder);
    ASSERT_EQ (f.publish (plan).message, text::kImported);
    // The removal takes the skin out of the folder and rewrites the receipt, and from then on the
    // package is checked against that shorter ledger.
    ASSERT_EQ (ContentLibrary::removeSkin (f.base, "expansion.night", {}).message, contentText::kSkinRemoved);
    const auto folder = f.packageFolderOf (*plan, kAll);

    // The plan still contains the skin, but its selection leads to the same folder. The publish
    // finds that folder in agreement with its own receipt, so it neither fails nor brings the skin
    // back.
    const auto result = f.publish (plan);
    EXPECT_EQ (result.message, text::kAlreadyInstalled);
    EXPECT_TRUE (result.unchanged);
    EXPECT_FALSE (folder.getChildFile ("items/1-skin").exists());
    EXPECT_EQ (joined (test::SkinLibraryFixture::receiptValues (folder, "items", "id")), "warm | kick | glass");
    // With the skin gone from the package there is nothing to mount, although the plan reviewed
    // exactly one skin.
    EXPECT_EQ (result.activeSkin.skinId, "");
}

// The child inspects and publishes the source into the base and holds its publishing move until released.
const test::ChildRole publishSlowly { "publishSlowly", [] (const juce::StringArray& args, const test::Mailbox& mailbox) {
    test::ScopedContentFileMoves moves;
    // Posting "moving" tells the parent that the publish has reached its move and holds the lock.
    // Returning 0 lets the move go on; if no release comes within 30 seconds, EIO makes it fail
    // and the child does not hang.
    moves.moveThrough ([&] (const juce::File&, const juce::File&) {
        mailbox.post ("moving");
        return mailbox.waitFor ("release", 30000) ? 0 : EIO;
    });
    const juce::File base (args[0]);
    const auto failure = test::failureOf ([&] { ContentLibrary::publish (ContentLibrary::inspect (juce::File (args[1]), base, 0, {}, {}), kAll, base, {}, {}); });
    // A result is posted on success and on failure alike, so the parent sees the reason and need
    // not wait for its timeout.
    mailbox.post ("result", failure.empty() ? juce::String ("published") : juce::String (failure));
    return 0;
} };

TEST (ContentPublish, AnotherProcessHoldingTheLockIsReportedAtOnceWithNoStageMade)
{
    ContentPublishFixture f;
    const auto plan = f.inspect (f.writeFullPackage().folder);
    // The lock's name is derived from the path of the base, so parent and child meet on the same
    // lock because both are given the same path.
    const test::ScopedLockFile lockFile (LibraryLock::lockNameFor (f.base.getFullPathName()));
    test::TestChildProcess child ("holdLibraryLock", { f.base.getFullPathName() });
    // The publish below may start only once the child reports that it holds the lock; otherwise
    // the parent could get there first and succeed.
    ASSERT_EQ (child.waitFor ("entered", 30000).value_or ("none"), "held") << child.output();

    const auto before = test::snapshotInstalledContent (f.root());
    EXPECT_EQ (f.publishFailure (plan), contentText::kLibraryBusy);
    EXPECT_TRUE (f.root().findChildFiles (juce::File::findDirectories, false, ".publish-*").isEmpty());
    EXPECT_EQ (test::snapshotInstalledContent (f.root()), before);
    ASSERT_FALSE (f.reports.empty());
    EXPECT_EQ (f.reports.back().stage, contentText::kStagePreparing) << "nothing after the lock was tried";

    // Once the child has released the lock and exited, the same plan publishes without a new
    // inspection, so the refusal has not used it up.
    child.mailbox().post ("release");
    ASSERT_TRUE (child.waitForExit (30000));
    EXPECT_EQ (f.publish (plan).message, text::kImported);
}

TEST (ContentPublish, OfAPublishAndASkinRemovalInTwoProcessesOneProceedsAndTheOtherIsToldTheLibraryIsBusy)
{
    // The child is stopped in the middle of its own change with the lock held while the parent
    // tries the opposite one. Both directions are run, since publishing and removing each have to
    // take the same lock.
    const struct
    {
        const char* name;
        bool childPublishes;
    } cases[] = { { "the child removes, the parent publishes", false }, { "the child publishes, the parent removes", true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ContentPublishFixture f;
        const auto skinPackage = f.installSkinPackage ("skins", test::SkinLibraryFixture::skinWithId ("expansion.test"), 1);
        test::LibraryPackageBuilder presets (f.source ("Presets"));
        presets.addPreset ("Warm.quorvanepreset", "warm", "Warm");
        presets.write();
        const test::ScopedLockFile lockFile (LibraryLock::lockNameFor (f.base.getFullPathName()));

        auto child = c.childPublishes
                       ? std::make_unique<test::TestChildProcess> ("publishSlowly", juce::StringArray { f.base.getFullPathName(), presets.folder.getFullPathName() })
                       : std::make_unique<test::TestChildProcess> ("removeSkinSlowly", juce::StringArray { f.base.getFullPathName(), "expansion.test" });
        // Reaching the move proves that the child is past taking the lock, so the parent's attempt
        // meets a held lock and not a race.
        ASSERT_TRUE (child->waitFor ("moving", 30000)) << child->output();
        // In the other branch the inspection is evaluated before publishFailure is entered, so it
        // has to work while the lock is held; just the publish is told that the library is busy.
        if (c.childPublishes)
            EXPECT_EQ (test::failureOf ([&] { ContentLibrary::removeSkin (f.base, "expansion.test", {}); }), contentText::kLibraryBusy);
        else
            EXPECT_EQ (f.publishFailure (f.inspect (presets.folder)), contentText::kLibraryBusy);

        child->mailbox().post ("release");
        EXPECT_EQ (child->waitFor ("result", 30000).value_or ("none"), c.childPublishes ? "published" : "removed") << child->output();
        // A publish by the child adds a second folder. After a removal the skin's package folder
        // is still there without the skin, and the parent's refused publish has added nothing,
        // which leaves one.
        EXPECT_EQ (packageFolders (f.root()).size(), c.childPublishes ? 2 : 1);
        // The receipt still names the skin exactly when the child was the publisher, because the
        // parent's removal was then the one refused.
        EXPECT_EQ (test::SkinLibraryFixture::receiptValues (skinPackage, "items", "id").contains ("expansion.test"), c.childPublishes);
    }
}
} // namespace
} // namespace tarvelo::state
