/*
 * Writes small packages, archives and single files into temporary folders, passes them to
 * ContentLibrary::inspect, and checks the returned plan or the failure sentence. Many tests are
 * tables of cases, where an empty expected text means that nothing is refused or reported.
 * Installed content is compared by snapshots taken before and after, because an inspection may
 * only add its own staging folder. The later tests act from inside the progress callback or
 * prepare the content root beforehand, so the order of their setup steps matters.
 */
#include "content/ContentLibrary.h"

#include "content/ContentJobPool.h"
#include "content/integrity/ContentTexts.h"
#include "content/ImportPlan.h"
#include "content/ImportStage.h"
#include "content/SkinVersionConflict.h"
#include "content/SourceFingerprint.h"
#include "support/ContentLibraryFixture.h"
#include "support/ContentRootSnapshot.h"
#include "support/NonUtf8Names.h"
#include "support/PackageReviewFixture.h"
#include "support/SkinLibraryFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>

namespace tarvelo::state
{
namespace
{
namespace text = contentText;
using test::PackageReviewFixture;

// Kinds are bit flags held as int, so they can be combined: 4 is a one-shot and 8 a wavetable, and
// 12 would ask for both.
constexpr int kOneShot = int (ContentKind::oneShots), kWavetable = int (ContentKind::wavetables);

// A clock a second later at every reading, so that every advance is reported.
double steppingClock()
{
    // Atomic because inspections may read the clock from pool threads, and static so that time
    // never runs backwards from one test to the next. The first reading gives 1000.0 and the
    // second 2000.0, in milliseconds like the JUCE clock it stands in for.
    static std::atomic<std::int64_t> seconds { 0 };
    return 1000.0 * double (++seconds);
}

// Replaces the inspection clock for a test's scope.
struct SteppingInspectionClock
{
    // The clock is one setting shared by the whole process, so it must be put back when the scope
    // ends. The destructor installs the JUCE counter itself, not whatever was set before, so
    // nested scopes would end on the real clock.
    SteppingInspectionClock() { ContentLibrary::inspectionClock() = steppingClock; }
    ~SteppingInspectionClock() { ContentLibrary::inspectionClock() = juce::Time::getMillisecondCounterHiRes; }
};

// Sleeps at least a millisecond per round for at most 30000 rounds. The assertion leaves only this
// helper: on a timeout the failure is recorded, but the calling test carries on.
void waitForPool()
{
    for (int i = 0; i < 30000 && contentJobPool().getNumJobs() > 0; ++i)
        juce::Thread::sleep (1);
    ASSERT_EQ (contentJobPool().getNumJobs(), 0);
}

juce::StringArray stagingFoldersIn (const juce::File& root)
{
    juce::StringArray names;
    // Looks at direct children only, so a matching name deeper in the tree is not counted.
    for (const auto& child : root.findChildFiles (juce::File::findDirectories, false, ".inspect-*"))
        names.add (child.getFileName());
    return names;
}

// Comparing one joined string checks the content and the order together, and a failure prints both
// lists whole. An empty list gives the empty string.
std::string joined (const juce::StringArray& texts)
{
    return texts.joinIntoString (" | ").toStdString();
}

// "<kind> <id>" of each item in order.
juce::StringArray itemsOf (const ContentLibrary::Plan& plan)
{
    juce::StringArray items;
    // The kind is written as its number, so the wavetable glass becomes "8 glass".
    for (const auto& item : plan.items)
        items.add (juce::String (item.kind) + " " + item.id);
    return items;
}

// A unified package with a preset, a one-shot and a wavetable.
test::LibraryPackageBuilder writeMixedPackage (const juce::File& folder)
{
    // Holds one item each of kinds 1, 4 and 8 and no skin. Tests that expect these items, the
    // wavetable note or one checking stage per kind depend on this mix.
    test::LibraryPackageBuilder package (folder);
    package.addPreset ("presets/Warm.quorvanepreset", "warm", "Warm");
    package.addOneShot ("samples/kick.wav", "kick", "Kick");
    package.addWavetable ("tables/glass.wav", "glass", "Glass");
    package.write();
    return package;
}

// Sets the entry's modification time without following a link.
void setAge (const juce::File& entry, double seconds)
{
    const auto when = std::time (nullptr) - std::time_t (seconds);
    // utimensat takes the access time first and the modification time second; both get the same
    // whole second.
    const timespec times[2] = { { when, 0 }, { when, 0 } };
    // Without AT_SYMLINK_NOFOLLOW, ageing a link would change the folder it points to and leave
    // the link itself young.
    ASSERT_EQ (::utimensat (AT_FDCWD, entry.getFullPathName().toRawUTF8(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST (PackageReview, EveryFormOfSourceGivesItsExactPlan)
{
    PackageReviewFixture f;
    const auto package = writeMixedPackage (f.temp.file ("Mixed"));
    // The ids come from the package's own descriptor here; the sources without one get ids made
    // from a digest, as in the cases below.
    const juce::StringArray mixedItems { "1 warm", "4 kick", "8 glass" };
    const auto zip = test::zipFolder (package.folder, f.temp.file ("Mixed.zip"));
    const auto library = test::zipFolder (package.folder, f.temp.file ("Mixed.quorvanelibrary"));

    const auto bankFolder = f.temp.file ("Bank");
    test::writePresetFile (bankFolder.getChildFile ("a.quorvanepreset"), test::presetDocument ("Alpha"));
    // The descriptor says "Legacy Bank" while the archive is named Legacy.quorvanebank. The plan
    // is expected to be called "Legacy", so the name comes from the file.
    test::writeBankDescriptor (bankFolder, "Legacy Bank", 1, { "a.quorvanepreset" });
    const auto bank = test::zipFolder (bankFolder, f.temp.file ("Legacy.quorvanebank"));
    // Hashes the preset before it is zipped: the item's id must follow the preset's own bytes,
    // while the plan's id follows the bytes of the whole archive.
    const auto bankPreset = sha256HexOfFile (bankFolder.getChildFile ("a.quorvanepreset"));

    const auto skinFolder = f.temp.file ("SkinPackage");
    f.contract.expansion ("expansion.night", "Night").write (skinFolder.getChildFile ("Night"));
    const auto skinArchive = test::zipFolder (skinFolder, f.temp.file ("Night.quorvaneskin"));

    // The file name and the preset's inner name differ on purpose: the plan must be named "Single
    // Lead", not "Lead".
    const auto preset = test::writePresetFile (f.temp.file ("Single Lead.quorvanepreset"), test::presetDocument ("Lead"));
    const auto wav = test::writeAudioFile (f.temp.file ("Snare.wav"), 1, 4800);
    const auto aiff = test::writeWavetableFile (f.temp.file ("Table.aiff"), 2);
    const auto digestOf = [] (const juce::File& file) { return sha256HexOfFile (file); };

    const struct
    {
        const char* form;
        juce::File source;
        // Zero where the source settles its own kinds. A bare audio file needs the caller's
        // choice: the same sort of file becomes "sample-" plus its digest as a one-shot and
        // "table-" plus its digest as a wavetable.
        int audioKind;
        juce::String id, version, name;
        juce::StringArray items;
        bool wavetables;
    } cases[] = {
        { "folder", package.folder, 0, "test.package", "1.0.0", "Test Package", mixedItems, true },
        { "zip", zip, 0, "test.package", "1.0.0", "Test Package", mixedItems, true },
        { "library", library, 0, "test.package", "1.0.0", "Test Package", mixedItems, true },
        { "bank", bank, 0, "import-" + digestOf (bank), "1", "Legacy", { "1 preset-" + bankPreset }, false },
        { "skin", skinArchive, 0, "import-" + digestOf (skinArchive), "1", "Night", { "2 expansion.night" }, false },
        { "preset", preset, 0, "import-" + digestOf (preset), "1", "Single Lead", { "1 preset-" + digestOf (preset) }, false },
        { "wav", wav, kOneShot, "import-" + digestOf (wav), "1", "Snare", { "4 sample-" + digestOf (wav) }, false },
        { "aiff", aiff, kWavetable, "import-" + digestOf (aiff), "1", "Table", { "8 table-" + digestOf (aiff) }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.form);
        // Taken anew for each case, because the fixture and its content root are shared by the
        // whole table.
        const auto before = test::snapshotInstalledContent (f.root());
        const auto plan = f.inspect (c.source, c.audioKind);
        ASSERT_NE (plan, nullptr);
        EXPECT_EQ (plan->source, c.source);
        EXPECT_EQ (plan->digest, sourceFingerprint (c.source, {}));
        EXPECT_EQ (plan->fingerprint, plan->digest);
        EXPECT_EQ (plan->id, c.id);
        EXPECT_EQ (plan->packageVersion, c.version);
        EXPECT_EQ (plan->name, c.name);
        EXPECT_EQ (joined (itemsOf (*plan)), joined (c.items));
        // The note on unchanged sound comes first in every plan here, and the wavetable note
        // follows only if the package holds one.
        juce::StringArray notes { text::kSoundUnchanged };
        if (c.wavetables)
            notes.add (text::kWavetableNote);
        EXPECT_EQ (joined (plan->notes), joined (notes));
        EXPECT_EQ (plan->blocker, "");
        for (const auto& conflicts : plan->conflicts)
            EXPECT_TRUE (conflicts.isEmpty());
        // The prefix "2 " marks a skin. Looking at the first item is enough, since no case mixes a
        // skin with other items.
        EXPECT_EQ (plan->soleSkinId, c.items[0].startsWith ("2 ") ? "expansion.night" : "");
        EXPECT_TRUE (plan->stage->input().isDirectory());
        EXPECT_EQ (test::snapshotInstalledContent (f.root()), before);
    }
}

TEST (PackageReview, PackageRulesHaveTheirSentences)
{
    const struct
    {
        const char* name;
        // Fills the builder before write() is called, so each case describes only its items.
        std::function<void (test::LibraryPackageBuilder&)> fill;
        // The first case passes 12, which is 4 and 8 together. It is refused although the package
        // holds only a preset, so the argument is checked whatever the content.
        int audioKind;
        const char* failure; // empty: the inspection passes
    } cases[] = {
        { "audio kind with both bits", [] (auto& p) { p.addPreset ("a.quorvanepreset", "a", "A"); }, 12, text::kChooseAudioKind },
        { "two presets of one id",
          [] (auto& p) {
              // An id must be unique within its kind, even when the files and the names differ.
              p.addPreset ("a.quorvanepreset", "same", "A");
              p.addPreset ("b.quorvanepreset", "same", "B");
          },
          0, text::kInvalidContentIdentity },
        { "a one-shot and a wavetable of one id",
          [] (auto& p) {
              // Ids are compared per kind, so a one-shot and a wavetable may share one.
              p.addOneShot ("kick.wav", "same", "Kick");
              p.addWavetable ("glass.wav", "same", "Glass");
          },
          0, "" },
        { "preset names of one category differing in case",
          [] (auto& p) {
              // Names are compared without regard to case: "Warm Pad" and "warm pad" count as the
              // same name.
              p.addPreset ("a.quorvanepreset", "a", "Warm Pad");
              p.addPreset ("b.quorvanepreset", "b", "warm pad");
          },
          0, text::kDuplicatePresetNames },
        { "preset names of one text in two categories",
          [] (auto& p) {
              // The category is part of the comparison, so "Warm" in PAD and "Warm" in LEAD can
              // stand side by side.
              p.addPreset ("a.quorvanepreset", "a", "Warm", test::presetDocument ("Warm", {}, "PAD"));
              p.addPreset ("b.quorvanepreset", "b", "Warm", test::presetDocument ("Warm", {}, "LEAD"));
          },
          0, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh fixture per case keeps the files of one package out of the next, as all of them
        // use the same folder name.
        PackageReviewFixture f;
        test::LibraryPackageBuilder package (f.temp.file ("Package"));
        c.fill (package);
        package.write();
        EXPECT_EQ (f.failure (package.folder, c.audioKind), c.failure);
    }
}

TEST (PackageReview, LooseFoldersNeedItemsOfDistinctIds)
{
    PackageReviewFixture f;
    f.temp.file ("Empty").createDirectory();
    EXPECT_EQ (f.failure (f.temp.file ("Empty")), text::kNoSupportedContent);
    const auto folder = f.temp.file ("Loose");
    // One document written to two paths gives two files with equal bytes. A loose preset's id is
    // derived from its bytes, so both get the same id and the folder is refused.
    const auto document = test::presetDocument ("Same");
    test::writePresetFile (folder.getChildFile ("a.quorvanepreset"), document);
    test::writePresetFile (folder.getChildFile ("b/a.quorvanepreset"), document);
    EXPECT_EQ (f.failure (folder), text::kDuplicateContentId);
}

TEST (PackageReview, InstalledVersionsOfThePackageGiveNotesOrTheBlocker)
{
    PackageReviewFixture f;
    const auto package = writeMixedPackage (f.temp.file ("Mixed"));
    // The digest of the very folder inspected below; a receipt that carries it stands for an
    // installation of the same bytes.
    const auto digest = sourceFingerprint (package.folder, {});
    const struct
    {
        const char* name;
        juce::String version, digest;
        juce::String blocker;
        juce::StringArray notes;
    } cases[] = {
        { "same version and bytes", "1.0.0", digest, "", { text::kVersionAlreadyPresent } },
        { "same version, other bytes", "1.0.0", sha256HexOfText ("other"), text::kInstalledWithDifferentBytes, {} },
        { "another version", "0.9.0", digest, "", { text::retainedVersionsNote ({ "0.9.0" }) } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::ContentLibraryFixture library;
        // The receipt lists no items, so only its version and digest can decide the outcome.
        auto receipt = test::ContentLibraryFixture::receiptFor ("test.package", {});
        receipt.packageVersion = c.version;
        receipt.digest = c.digest;
        test::ContentLibraryFixture::writePackage (library.root().getChildFile ("installed"), receipt, {});
        const auto inspected = ContentLibrary::inspect (package.folder, library.base, 0, {}, {});
        // A blocker is a field of a plan that was still built, not a failed inspection, so the
        // notes are checked in that case too.
        EXPECT_EQ (inspected->blocker, c.blocker);
        auto notes = c.notes;
        // The version note comes before the two standing notes, and joined() makes that order
        // count.
        notes.addArray ({ text::kSoundUnchanged, text::kWavetableNote });
        EXPECT_EQ (joined (inspected->notes), joined (notes));
    }
}

TEST (PackageReview, PresetsNamedLikeUserOrOtherLibraryPresetsConflict)
{
    PackageReviewFixture f;
    test::LibraryPackageBuilder package (f.temp.file ("Package"));
    package.addPreset ("a.quorvanepreset", "a", "Item Lead", test::presetDocument ("Item Lead", {}, "PAD"));
    package.addPreset ("b.quorvanepreset", "b", "Fresh", test::presetDocument ("Fresh", {}, "PAD"));
    package.write();
    // Differs from the package's "Item Lead" in case only and shares its category PAD, so it must
    // be reported.
    test::writePresetFile (f.base.getChildFile ("Mine/item lead.quorvanepreset"), test::presetDocument ("ITEM LEAD", {}, "PAD"));
    // Has the same name as the package's second preset but sits in LEAD instead of PAD, so it must
    // not be reported.
    test::writePresetFile (f.base.getChildFile ("Mine/fresh.quorvanepreset"), test::presetDocument ("Fresh", {}, "LEAD"));
    const std::vector<test::ContentLibraryFixture::PackageItem> installed { { 1, "Lead", "document" }, { 1, "Fresh", "other" } };
    auto receipt = test::ContentLibraryFixture::receiptFor ("other.package", installed);
    receipt.items[0].item.category = "PAD"; // "Item Lead" in the same category; "Item Fresh" is another name
    test::ContentLibraryFixture::writePackage (f.root().getChildFile ("other"), receipt, installed);

    const auto plan = f.inspect (package.folder);
    // Index 0 holds the preset conflicts. The sentence about the user's preset comes before the
    // one about the other library.
    EXPECT_EQ (joined (plan->conflicts[0]), joined ({ text::userPresetExists ("Item Lead"), text::otherLibraryPreset ("Item Lead") }));
    for (std::size_t k = 1; k < plan->conflicts.size(); ++k)
        EXPECT_TRUE (plan->conflicts[k].isEmpty());
    // Conflicts are reported beside the blocker and do not set it.
    EXPECT_EQ (plan->blocker, "");
}

// Two presets of one name in two categories, each meeting a user preset: one sentence.
TEST (PackageReview, AConflictSentenceAppearsOnce)
{
    PackageReviewFixture f;
    test::LibraryPackageBuilder package (f.temp.file ("Package"));
    package.addPreset ("a.quorvanepreset", "a", "Twin", test::presetDocument ("Twin", {}, "PAD"));
    package.addPreset ("b.quorvanepreset", "b", "Twin", test::presetDocument ("Twin", {}, "LEAD"));
    package.write();
    test::writePresetFile (f.base.getChildFile ("Mine/pad twin.quorvanepreset"), test::presetDocument ("Twin", {}, "PAD"));
    test::writePresetFile (f.base.getChildFile ("Mine/lead twin.quorvanepreset"), test::presetDocument ("Twin", {}, "LEAD"));

    const auto plan = f.inspect (package.folder);
    // The sentence is built from the name alone, so the matches in PAD and LEAD would read the
    // same; the second one must be dropped.
    EXPECT_EQ (joined (plan->conflicts[0]), joined ({ text::userPresetExists ("Twin") }));
}

TEST (PackageReview, SkinVersionRulesHaveTheirSentences)
{
    const struct
    {
        // An installed version of 0 stands for no installed skin, which is why 1 over 0 gives no
        // message.
        int newVersion, installed;
        juce::String message;
    } cases[] = {
        { 6, 5, "" },
        { 5, 5, "Skin 'Night' version 5 is already installed with different artwork. A changed skin needs a higher version "
                "number; nothing was replaced." },
        { 3, 5, "A newer version (5) of skin 'Night' is installed. To go back to version 3, remove the skin in Settings > "
                "Skin first; nothing was replaced." },
        { 1, 0, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (skinVersionConflictMessage ("Night", c.newVersion, c.installed), c.message) << c.newVersion << " over " << c.installed;

    test::ScopedTempFolder temp;
    test::ExpansionSkinFixture skin;
    skin.version = 7;
    skin.write (temp.file ("skin"));
    EXPECT_EQ (installedSkinVersion (temp.file ("skin")), 7);
    // A missing folder reads as version 0, so the conflict check treats it like a skin that was
    // never installed.
    EXPECT_EQ (installedSkinVersion (temp.file ("missing")), 0);
    // A lone brace is not valid JSON. An unreadable descriptor must also give 0 and not the 7 read
    // a moment ago.
    temp.file ("skin/package.json").replaceWithText ("{");
    EXPECT_EQ (installedSkinVersion (temp.file ("skin")), 0);
}

TEST (PackageReview, InstalledSkinsOfTheSameIdConflictOrAreUpdated)
{
    const struct
    {
        const char* name;
        int version;
        // A skin that comes from a bank conflicts even when the new version is higher: 6 over 5 is
        // an update in the third case but a conflict in the fourth.
        bool inBank;
        juce::String conflict, note;
    } cases[] = {
        { "older than installed", 3, false, skinVersionConflictMessage ("Night", 3, 5), "" },
        { "same version, other artwork", 5, false, skinVersionConflictMessage ("Night", 5, 5), "" },
        { "newer", 6, false, "", text::skinUpdateNote ("Night", 5, 6) },
        { "provided by a bank", 6, true, text::skinProvidedByBank ("Night", "My Bank"), "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PackageReviewFixture f;
        test::SkinLibraryFixture library;
        auto installed = test::SkinLibraryFixture::skinWithId ("expansion.night");
        // Every case is measured against version 5, so 3 is older, 5 is equal and 6 is newer.
        installed.version = 5;
        if (c.inBank)
            library.installBankSkin ("My Bank", installed);
        else
            library.installSkinPackage ("night", installed);

        auto skin = f.contract.expansion ("expansion.night", "Night");
        skin.version = c.version;
        skin.write (f.temp.file ("Package/Night"));
        // Uses the base of the skin library, where the installed skin lives; the other fixture
        // supplies only the source package.
        const auto plan = ContentLibrary::inspect (f.temp.file ("Package"), library.base, 0, {}, {});
        // Index 1 holds the skin conflicts, next to the preset conflicts at index 0.
        EXPECT_EQ (joined (plan->conflicts[1]), c.conflict.toStdString());
        // With no expected note the lookup is for an empty string, which must not be in the list,
        // so both sides are false.
        EXPECT_EQ (plan->notes.contains (c.note), c.note.isNotEmpty()) << joined (plan->notes);
    }
}

// This build's verifier reads the package's skin through the real skin readers against a kit-written
// built-in root, keeps the loaded main package as the plan's sole skin, or refuses with its text.
TEST (PackageReview, AKitSkinIsVerifiedByThisBuildsReadersEndToEnd)
{
    const struct
    {
        const char* name;
        bool mainProof;
        const char* failure; // empty: the inspection passes
    } cases[] = {
        { "the kit's skin with its art", false, "" },
        { "its main artwork marked a proof", true, skin::artworkText::kMainProof },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PackageReviewFixture f;
        f.useInstalledVerifier();
        // Changes the main document in place, before the expansion is made and inspected.
        if (c.mainProof)
            f.contract.main.getDynamicObject()->setProperty ("proofOnly", true);
        const auto skin = f.expansion ("expansion.night", "Night");
        test::LibraryPackageBuilder package (f.temp.file ("Package"));
        package.addSkin ("skins/Night", skin);
        package.write();
        const auto before = test::snapshotInstalledContent (f.root());

        // Declared outside the lambda so that it outlives the call; it stays null when the
        // inspection is refused.
        std::shared_ptr<ContentLibrary::Plan> plan;
        EXPECT_EQ (test::failureOf ([&] { plan = f.inspect (package.folder); }), c.failure);
        // Checked before the early exit below, so it covers the refused skin as well as the
        // accepted one.
        EXPECT_EQ (test::snapshotInstalledContent (f.root()), before);
        // A non-empty expected failure means there is no plan to look into.
        if (*c.failure != 0)
            continue;
        EXPECT_EQ (joined (itemsOf (*plan)), "2 expansion.night");
        EXPECT_EQ (plan->soleSkinId, "expansion.night");
        ASSERT_NE (plan->soleSkinPackage, nullptr);
        EXPECT_FALSE (plan->soleSkinPackage->proofOnly);
        // Ties the loaded package to the exact manifest text in the skin that was written, so a
        // manifest read from elsewhere would not match.
        EXPECT_EQ (plan->soleSkinPackage->mainManifestSha256, sha256HexOfText (skin.files.at ("silver-console/skin.json")));
    }
}

TEST (PackageReview, AbandonedStagingFoldersADayOldAreRemovedNeverThroughALink)
{
    PackageReviewFixture f;
    const auto outside = f.temp.file ("outside");
    const auto kept = outside.getChildFile ("kept.txt");
    ASSERT_TRUE (kept.create().wasOk());
    f.root().createDirectory();
    const struct
    {
        const char* name;
        // Age in seconds: 2 * 86400 is two days and 3600 is one hour, one on each side of the
        // one-day limit.
        double age;
        // A link must stay however old it is, and so must a folder whose prefix is not among those
        // swept, such as the skin removal recovery one.
        bool link, stays;
    } cases[] = {
        { ".inspect-old", 2 * 86400.0, false, false },  { ".publish-old", 2 * 86400.0, false, false },
        { ".retired-old", 2 * 86400.0, false, false },  { ".receipt-old", 2 * 86400.0, false, false },
        { ".inspect-recent", 3600.0, false, true },     { ".skin-removal-recovery-old", 2 * 86400.0, false, true },
        { ".inspect-x", 2 * 86400.0, true, true },
    };
    for (const auto& c : cases)
    {
        const auto child = f.root().getChildFile (c.name);
        if (c.link)
            ASSERT_TRUE (outside.createSymbolicLink (child, true));
        else
            ASSERT_TRUE (child.getChildFile ("inner/file.txt").create().wasOk());
        if (! c.link)
            test::writeNonUtf8Files (child.getChildFile ("inner")); // deleted with the folder
        // Must come after the contents are created, because adding an entry to a folder renews its
        // modification time and would make it look recent.
        setAge (child, c.age);
    }
    const auto foreign = test::makeNonUtf8Folder (f.root(), ".inspect-\x80"); // never one of ours, however old
    // The age is set through std::filesystem, which keeps the raw bytes of the name; a byte of
    // 0x80 on its own is not valid UTF-8.
    std::filesystem::last_write_time (foreign, std::filesystem::file_time_type::clock::now() - std::chrono::hours (48));
    const auto preset = test::writePresetFile (f.temp.file ("Lead.quorvanepreset"), test::presetDocument ("Lead"));
    // The old folders are removed in the course of an ordinary inspection, so a single preset is
    // enough to set it off.
    ASSERT_NE (f.inspect (preset), nullptr);
    // exists() follows a link to its target; the second test still finds the link if the target is
    // gone.
    for (const auto& c : cases)
        EXPECT_EQ (f.root().getChildFile (c.name).exists() || f.root().getChildFile (c.name).isSymbolicLink(), c.stays) << c.name;
    // Shows that the removal did not reach through the link into the folder behind it.
    EXPECT_TRUE (kept.existsAsFile());
    EXPECT_TRUE (outside.isDirectory());
    EXPECT_TRUE (std::filesystem::exists (foreign));
}

TEST (PackageReview, ChangesAndCancelsDuringInspectionFailAndLeaveNoStage)
{
    const struct
    {
        const char* name;
        const char* stage;
        // onBytes holds the action back until some bytes have been copied; otherwise it happens at
        // the first report of the named stage.
        bool cancel, onBytes;
        std::string failure;
    } cases[] = {
        { "change while checking contents", text::kStageCheckingContents, false, false, text::kSourceChangedDuringInspection },
        { "change while checking dependencies", text::kStageCheckingDependencies, false, false, text::kSourceChangedDuringInspection },
        { "change of the file being copied", text::kStageCopying, false, true, text::kSourceChanged },
        { "cancel while reading", text::kStageReading, true, false, text::kImportCancelled },
        { "cancel while copying", text::kStageCopying, true, false, text::kImportCancelled },
        { "cancel while checking contents", text::kStageCheckingContents, true, false, text::kImportCancelled },
        { "cancel while checking presets", "Checking presets", true, false, text::kImportCancelled },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PackageReviewFixture f;
        // Progress depends on the clock, so with real time a short stage might pass unreported and
        // the action below would never run.
        const SteppingInspectionClock clock;
        test::LibraryPackageBuilder package (f.temp.file ("Package"));
        package.addPreset ("a.quorvanepreset", "a", "A");
        package.addOneShot ("a-large.wav", "large", "Large", 1, 1 << 21);
        package.write();
        const auto changed = package.folder.getChildFile ("a-large.wav");
        // Read before anything is changed. The replacement is one byte, "y", repeated this many
        // times, so the file keeps its size and the change can't be noticed from the length alone.
        const auto changedSize = int (changed.getSize());
        // Runs inside the inspection, at the moment a stage is reported. It may act again on later
        // reports of that stage, which does no harm: the flag is already set, or the same text is
        // written again.
        f.onReport = [&] (const test::ProgressReport& report) {
            if (report.stage != c.stage || (c.onBytes && report.done == 0))
                return;
            if (c.cancel)
                f.cancelled = true;
            else
                changed.replaceWithText (juce::String::repeatedString ("y", changedSize));
        };
        // A change during the copy gives one sentence and a change after it another: the source is
        // still compared once the stage has its own copy.
        EXPECT_EQ (f.failure (package.folder), c.failure);
        // Work left on the pool has to end before the staging folders are counted.
        waitForPool();
        EXPECT_TRUE (stagingFoldersIn (f.root()).isEmpty());
    }
}

TEST (PackageReview, AFolderImportReportsItsStagesInOrderWithinTheirTotals)
{
    PackageReviewFixture f;
    const auto package = writeMixedPackage (f.temp.file ("Mixed"));
    juce::int64 bytes = 0;
    for (const auto& file : package.folder.findChildFiles (juce::File::findFiles, true))
        bytes += file.getSize();
    ASSERT_NE (f.inspect (package.folder), nullptr);
    // Checking runs once for each kind present, in the order of the kind numbers. The package has
    // no skin, so no stage for skins appears.
    EXPECT_EQ (joined (f.stages()), joined ({ text::kStageReading, text::kStageCopying, text::kStageCheckingContents,
                                               text::kStageCheckingChecksums, "Checking presets", "Checking oneShots", "Checking wavetables",
                                               text::kStageCheckingDependencies }));
    for (const auto& report : f.reports)
    {
        // A negative total is allowed and counts as 0, so a report with total -1 may not claim any
        // progress.
        EXPECT_LE (report.done, juce::jmax (report.total, juce::int64 (0))) << report.stage;
        if (report.stage == text::kStageCopying)
            EXPECT_EQ (report.total, bytes);
    }
}

TEST (PackageReview, ABrokenArchiveOrUnsafeRootChangesNothingInstalled)
{
    PackageReviewFixture f;
    // Gives the snapshot an installed package to compare, so that damage to existing content would
    // show.
    test::ContentLibraryFixture::writePackage (f.root().getChildFile ("other"),
                                               test::ContentLibraryFixture::receiptFor ("other.package", { { 1, "Lead", "document" } }),
                                               { { 1, "Lead", "document" } });
    const auto before = test::snapshotInstalledContent (f.root());
    const auto broken = f.temp.file ("Broken.zip");
    broken.replaceWithText ("not a zip archive at all");
    // Any failure text will do here; what matters is that the archive is refused and the installed
    // content stays as it was.
    EXPECT_NE (f.failure (broken), "");
    EXPECT_EQ (test::snapshotInstalledContent (f.root()), before);

    const auto folder = f.temp.file ("Loose");
    test::writePresetFile (folder.getChildFile ("Lead.quorvanepreset"), test::presetDocument ("Lead"));
    // The two bytes begin a three-byte UTF-8 character whose last byte is absent. The path is
    // built as std::string so that they reach the file system unchanged.
    const auto cutName = f.temp.file ({}).getFullPathName().toStdString() + "/Pkg12\xe2\x82"; // ends inside a character
    std::filesystem::rename (folder.getFullPathName().toStdString(), cutName);
    // The UTF-8 form of U+FFFD, the replacement character. The message shows one for each stray
    // byte: two for the name cut after two bytes, and one where a single byte stands before "a".
    const auto replaced = std::string ("\xef\xbf\xbd");
    EXPECT_EQ (f.failure (juce::File (juce::String::fromUTF8 (cutName.c_str()))),
               text::kUnsafeContentPath + f.temp.file ("Pkg12").getFullPathName().toStdString() + replaced + replaced);

    // A cut character in a folder above the source, and a linked source whose name is cut.
    const auto cutParent = f.temp.file ({}).getFullPathName().toStdString() + "/Up\xe2" "a";
    // The folder has to exist before the source can be moved into it.
    std::filesystem::create_directory (cutParent);
    std::filesystem::rename (cutName, cutParent + "/Loose");
    EXPECT_EQ (f.failure (juce::File (juce::String::fromUTF8 ((cutParent + "/Loose").c_str()))),
               text::kUnsafeContentPath + f.temp.file ("Up").getFullPathName().toStdString() + replaced + "a/Loose");
    // The literal is in two pieces because "a" is a hex digit: written as one, the escape would
    // take it in and no longer name a single byte.
    const auto cutLink = f.temp.file ({}).getFullPathName().toStdString() + "/Link\xe2" "a";
    std::filesystem::create_directory_symlink (cutParent + "/Loose", cutLink);
    // The link is reported although its name is cut as well, so the check for a link comes before
    // the one for the path.
    EXPECT_EQ (f.failure (juce::File (juce::String::fromUTF8 (cutLink.c_str()))), text::kLinkedImportSource);
    EXPECT_EQ (test::snapshotInstalledContent (f.root()), before);

    PackageReviewFixture linked;
    const auto elsewhere = linked.temp.file ("elsewhere");
    elsewhere.createDirectory();
    // The content root itself is a link here, unlike the earlier cases where the source was at
    // fault.
    ASSERT_TRUE (elsewhere.createSymbolicLink (linked.root(), true));
    // The source is the broken archive from above, yet the failure names the content folder, so
    // the root is checked before the archive is opened.
    EXPECT_EQ (linked.failure (broken), text::kContentFolderUnsafe);
}
} // namespace
} // namespace tarvelo::state
