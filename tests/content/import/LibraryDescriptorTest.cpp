/*
 * Checks how a package folder with a "library.json" descriptor is read, from its file ledger to
 * the finished plan items. A test starts from the valid three-item Package, bends the files or the
 * descriptor, has the builder write it and then reads the folder through the fixture. The read
 * returns an empty string on success and the text of the refusal otherwise. Order matters: what
 * changes before the ledger is taken is recorded in it, while a later change to a listed file
 * contradicts it. The later tests also inspect the plan and the stage messages that a successful
 * read leaves in the fixture.
 */
#include "content/import/LibraryDescriptor.h"

#include "content/integrity/ContentTexts.h"
#include "content/ImportPlan.h"
#include "support/ContentPackageBuilder.h"
#include "support/PackageReadingFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::state
{
namespace
{
namespace text = contentText;
using test::jsonObject;
using test::rawJsonNumber;

const char* const kPresetPath = "presets/pad.quorvanepreset";

// A package of one preset, one one-shot and one wavetable; each case bends it before or after
// its descriptor is written.
struct Package : test::PackageReadingFixture
{
    // Members initialise in this order, so the builder must stay above the three values its add
    // calls return. Those values share their objects with the descriptor's lists, which is why
    // setting a field on oneShot changes what is written.
    test::LibraryPackageBuilder builder { input() };
    juce::var preset = builder.addPreset (kPresetPath, "pad", "Pad A");
    juce::var oneShot = builder.addOneShot ("audio/hit.wav", "hit", "Hit", 2);
    juce::var wavetable = builder.addWavetable ("tables/sweep.aiff", "sweep", "Sweep", 3);

    juce::var& descriptor() { return builder.descriptor; }
    // The ledger taken now.
    juce::var& ledgerEntry (int index)
    {
        // The ledger is taken once and then kept, so a case can call this repeatedly and its
        // earlier edits to an entry survive. The returned reference points into the array and is
        // good only until the array grows.
        if (! descriptor()["files"].isArray())
            builder.takeLedger();
        return descriptor()["files"].getArray()->getReference (index);
    }
    // The var is const, yet its fields change: a var that holds an object only points to it, so
    // the edit is seen wherever that object is shared.
    void set (const juce::var& object, const char* key, const juce::var& value) { test::fieldsOf (object).setProperty (key, value); }
    void remove (const juce::var& object, const char* key) { test::fieldsOf (object).removeProperty (key); }
};

struct Case
{
    // Printed when the expectation fails, as all the cases run inside one test body.
    const char* name;
    std::function<void (Package&)> beforeWrite; // edits the files and the descriptor
    std::function<void (Package&)> afterWrite;  // changes the folder once the ledger is written
    // The whole text the read must return, compared exactly; empty means the package is accepted.
    std::string expected;
};

juce::Array<juce::var> records (int count)
{
    // The records are identical, so the case with six of them also shows that repeated
    // dependencies pass at this stage and that only their number is limited.
    juce::Array<juce::var> list;
    for (int i = 0; i < count; ++i)
        list.add (test::soundDependency ("oneShots", "hit", juce::String::repeatedString ("0", 64), 0));
    return list;
}

std::string minimumVersionCase (const juce::String& version)
{
    // Apart from the version the package is valid, so whatever message comes back is about the
    // version.
    Package p;
    p.builder.write ([&] (juce::var& d) { p.set (d, "minimumProductVersion", version); });
    return p.read();
}

// Each case breaks one rule of an otherwise valid package and names the exact refusal. Cases that
// expect an empty text mark the accepted side of a limit, such as six dependencies against seven.
TEST (LibraryDescriptor, EveryRuleHasItsMessage)
{
    const auto none = [] (Package&) {};
    const auto upperCaseCopy = [] (Package& p) {
        // The copy has to be built before the files array is touched, because ledgerEntry() is
        // what creates that array. Digest and size stay correct, so only the path's letter case
        // can cause the refusal.
        auto copy = test::jsonObject ({ { "path", juce::String (kPresetPath).toUpperCase() }, { "sha256", p.ledgerEntry (0)["sha256"] },
                                        { "bytes", p.ledgerEntry (0)["bytes"] } });
        p.descriptor()["files"].getArray()->add (copy);
    };
    // Several cases pin the JSON type or spelling and not just the value: version 1.0 and
    // frameSize 2048.0 are refused although they equal the integers, and "1" or "60" as text is
    // refused too. Range cases sit right beside the limit: root note 128 is one above the highest
    // MIDI note, and frameCount 4 is one more than the 3 frames of the sweep. The "no ledger" case
    // takes the ledger first and then removes it, so that the key is really absent when the
    // descriptor is written.
    const std::vector<Case> cases {
        { "a complete package", none, none, "" },
        { "no descriptor", none, [] (Package& p) { p.input().getChildFile ("library.json").replaceWithText (""); },
          text::kMissingDescriptor + std::string ("library.json") },
        { "not an object", none, [] (Package& p) { p.input().getChildFile ("library.json").replaceWithText ("[1]"); },
          text::kInvalidJsonIn + std::string ("library.json") },
        { "version 1.0", [] (Package& p) { p.set (p.descriptor(), "version", rawJsonNumber ("1.0")); }, none, text::kUnsupportedLibraryFormat },
        { "version 2", [] (Package& p) { p.set (p.descriptor(), "version", 2); }, none, text::kUnsupportedLibraryFormat },
        { "version text 1", [] (Package& p) { p.set (p.descriptor(), "version", "1"); }, none, text::kUnsupportedLibraryFormat },
        { "format", [] (Package& p) { p.set (p.descriptor(), "format", "QUORVANE preset bank"); }, none, text::kUnsupportedLibraryFormat },
        { "package id", [] (Package& p) { p.set (p.descriptor(), "id", ".hidden"); }, none, text::kInvalidPackageIdentity },
        { "package name padded", [] (Package& p) { p.set (p.descriptor(), "name", " Pack"); }, none, text::kInvalidPackageIdentity },
        { "no ledger", [] (Package& p) { p.builder.takeLedger(); p.remove (p.descriptor(), "files"); }, none, text::kUnboundedLedger },
        { "ledger paths differing in case", upperCaseCopy, none, text::kInvalidLedgerEntry },
        { "ledger lists the descriptor", [] (Package& p) { p.set (p.ledgerEntry (0), "path", "library.json"); }, none, text::kInvalidLedgerEntry },
        { "upper-case digest", [] (Package& p) { p.set (p.ledgerEntry (0), "sha256", p.ledgerEntry (0)["sha256"].toString().toUpperCase()); },
          none, text::kInvalidLedgerEntry },
        { "bytes as text", [] (Package& p) { p.set (p.ledgerEntry (0), "bytes", p.ledgerEntry (0)["bytes"].toString()); }, none,
          text::kInvalidLedgerEntry },
        { "unsafe ledger path", [] (Package& p) { p.set (p.ledgerEntry (0), "path", "../pad.quorvanepreset"); }, none,
          text::kAmbiguousContentPath + std::string ("../pad.quorvanepreset") },
        { "changed ledger file", none, [] (Package& p) { p.input().getChildFile ("audio/hit.wav").appendText ("x"); },
          text::kMissingLibraryFile + std::string ("audio/hit.wav") },
        { "symlinked ledger file", none, [] (Package& p) {
              // The link leads to an identical copy, so size and digest would still match; the
              // file is refused because it is a link that leaves the package.
              const auto file = p.input().getChildFile (kPresetPath);
              const auto outside = p.temp.file ("outside.quorvanepreset");
              // A failed ASSERT returns from this lambda only, not from the test, so the read
              // below would still run.
              ASSERT_TRUE (file.copyFileTo (outside));
              ASSERT_TRUE (file.deleteFile());
              ASSERT_TRUE (outside.createSymbolicLink (file, true));
          }, text::kMissingLibraryFile + std::string (kPresetPath) },
        { "unlisted file", none, [] (Package& p) { p.builder.addFile ("extra.bin"); }, text::kUnlistedOrMissingFiles },
        { "skipped junk", none, [] (Package& p) { p.builder.addFile (".DS_Store"); p.builder.addFile ("docs/README.txt"); }, "" },
        { "listed junk, one unlisted file", [] (Package& p) {
              // The counts balance here: the ledger holds three content files and the readme,
              // which the folder scan skips, while the scan finds the same three and "extra.bin".
              // With 4 against 4 a comparison of totals cannot tell, so this case expects a
              // different message from the plain unlisted file.
              const auto readme = p.builder.addFile ("README.txt", "read me");
              p.builder.takeLedger();
              // Added by hand after the ledger is taken, with the true digest and size, so the
              // entry itself is valid.
              p.descriptor()["files"].getArray()->add (jsonObject ({ { "path", "README.txt" }, { "sha256", sha256HexOfFile (readme) },
                                                                     { "bytes", readme.getSize() } }));
          }, [] (Package& p) { p.builder.addFile ("extra.bin"); }, text::kUnlistedFile },
        { "list not an array", [] (Package& p) { p.set (p.descriptor(), "skins", jsonObject ({})); }, none, text::kInvalidContentList },
        { "one id in one-shots and wavetables", [] (Package& p) { p.set (p.wavetable, "id", "hit"); }, none, "" },
        { "one id twice in a list", [] (Package& p) {
              // File and name are new and only the id repeats. Ids need to be unique within one
              // list, as the case above shares "hit" between two lists and passes.
              p.builder.addOneShot ("audio/hit2.wav", "hit", "Hit Again");
          }, none, text::kInvalidContentIdentity },
        { "item name with a line break", [] (Package& p) { p.set (p.oneShot, "name", "Hit\nTwo"); }, none, text::kInvalidContentIdentity },
        { "item outside the ledger", [] (Package& p) { p.set (p.oneShot, "path", "audio/other.wav"); }, none, text::kItemOutsideLedger },
        { "preset name disagrees", [] (Package& p) { p.set (p.preset, "name", "Pad B"); }, none, text::kPresetNameDisagrees },
        { "dependencies empty", [] (Package& p) { p.set (p.preset, "dependencies", juce::Array<juce::var>()); }, none, "" },
        { "dependencies null", [] (Package& p) { p.set (p.preset, "dependencies", rawJsonNumber ("null")); }, none, "" },
        { "six dependencies", [] (Package& p) { p.set (p.preset, "dependencies", records (6)); }, none, "" },
        { "seven dependencies", [] (Package& p) { p.set (p.preset, "dependencies", records (7)); }, none, text::kInvalidDependencies },
        { "dependencies an object", [] (Package& p) { p.set (p.preset, "dependencies", jsonObject ({})); }, none, text::kInvalidDependencies },
        { "root note 128", [] (Package& p) { p.set (p.oneShot, "rootNote", 128); }, none, text::kInvalidRootNote },
        { "root note as text", [] (Package& p) { p.set (p.oneShot, "rootNote", "60"); }, none, text::kInvalidRootNote },
        { "wavetable without normalization", [] (Package& p) { p.remove (p.wavetable, "normalization"); }, none, text::kInvalidWavetableMetadata },
        { "frameSize 2048.0", [] (Package& p) { p.set (p.wavetable, "frameSize", rawJsonNumber ("2048.0")); }, none, text::kInvalidWavetableMetadata },
        { "frameCount off by one", [] (Package& p) { p.set (p.wavetable, "frameCount", 4); }, none, text::kInvalidWavetableMetadata },
        { "one-shot with frame keys of a wavetable", [] (Package& p) { p.set (p.oneShot, "frameSize", 1); }, none, "" },
        { "a stray ledger file", [] (Package& p) { p.builder.addFile ("art/stray.png", "png"); }, none, text::kUnusedLedgerFiles },
        { "cancelled", none, [] (Package& p) { p.cancelled = true; }, text::kImportCancelled },
    };
    for (const auto& c : cases)
    {
        // A fresh package for each case, since the edits, the cancelled flag and the files on disk
        // would otherwise leak into the next one.
        Package p;
        c.beforeWrite (p);
        p.builder.write();
        c.afterWrite (p);
        EXPECT_EQ (p.read(), c.expected) << c.name;
    }
}

// The parts are compared as numbers from left to right against a product at 1.2.0.
TEST (LibraryDescriptor, MinimumProductVersionIsThreeShortNumbersNotAboveTheProduct)
{
    // In "0.9.9999" the first part already decides, and in "1.1.9" the second does, so the larger
    // last part does not count. "0001.0002.0000" equals 1.2.0, as leading zeros are allowed up to
    // four digits.
    for (const char* accepted : { "1.2.0", "0.9.9999", "1.1.9", "0001.0002.0000" })
        EXPECT_EQ (minimumVersionCase (accepted), "") << accepted;
    for (const char* tooNew : { "1.2.1", "1.3.0", "2.0.0" })
        EXPECT_EQ (minimumVersionCase (tooNew), contentText::kNeedsNewerProduct) << tooNew;
    // There must be exactly three parts of one to four digits; "1.2.00000" fails for its fifth
    // digit although its value is zero. An empty version is malformed, not a missing one.
    for (const char* malformed : { "1.2", "1.2.0.0", "1..0", "1.2.", "1.2.00000", "1.2.x", "", "1.2.-0" })
        EXPECT_EQ (minimumVersionCase (malformed), contentText::kInvalidMinimumVersion) << malformed;
}

TEST (LibraryDescriptor, ItemsCarryTheEntriesAndTheFiles)
{
    Package p;
    // The digest is taken from the audio file the builder has already put in the folder, so the
    // dependency matches the real one-shot.
    const auto dependencies = juce::Array<juce::var> { test::soundDependency ("oneShots", "hit", p.builder.sha256Of ("audio/hit.wav"), 1) };
    p.set (p.preset, "dependencies", dependencies);
    p.set (p.oneShot, "rootNote", 48);
    // Two characters over what an item keeps: the category is cut to 128 and the package is not
    // refused for it.
    p.set (p.oneShot, "category", juce::String::repeatedString ("c", 130));
    p.builder.write();
    // An ASSERT, because everything below reads the plan and makes sense only after a successful
    // read.
    ASSERT_EQ (p.read(), "");

    EXPECT_EQ (p.plan->id, "test.package");
    EXPECT_EQ (p.plan->packageVersion, "1.0.0");
    EXPECT_EQ (p.plan->name, "Test Package");
    ASSERT_EQ (p.plan->items.size(), 3u);
    // Items follow the order of the kinds, not of the files: presets, then one-shots, then
    // wavetables. The indices below depend on it.
    const auto& preset = p.plan->items[0];
    EXPECT_EQ (preset.kind, int (ContentKind::presets));
    EXPECT_EQ (preset.id, "pad");
    EXPECT_EQ (preset.name, "Pad A");
    EXPECT_EQ (preset.category, "PAD");
    EXPECT_EQ (preset.bank, "");
    EXPECT_EQ (preset.sha256, p.builder.sha256Of (kPresetPath));
    EXPECT_EQ (preset.bytes, p.input().getChildFile (kPresetPath).getSize());
    // Compared as JSON text because two vars holding objects are equal only if they point to the
    // same object, and the plan's objects were parsed from disk.
    EXPECT_EQ (juce::JSON::toString (preset.metadata, true), juce::JSON::toString (juce::var (dependencies), true));

    const auto& hit = p.plan->items[1];
    EXPECT_EQ (hit.kind, int (ContentKind::oneShots));
    EXPECT_EQ (hit.id, "hit");
    EXPECT_EQ (hit.name, "Hit");
    EXPECT_EQ (hit.rootNote, 48);
    EXPECT_EQ (hit.category, juce::String::repeatedString ("c", 128));
    EXPECT_EQ (hit.sha256, p.builder.sha256Of ("audio/hit.wav"));
    // The item refers to the file in the input folder itself, not to a copy.
    EXPECT_EQ (hit.file, p.input().getChildFile ("audio/hit.wav"));
    EXPECT_TRUE (hit.metadata.isVoid());

    const auto& sweep = p.plan->items[2];
    EXPECT_EQ (sweep.kind, int (ContentKind::wavetables));
    // -1 stands for no root note; 0 could not, as it is a valid MIDI note.
    EXPECT_EQ (sweep.rootNote, -1);
    EXPECT_EQ (sweep.bytes, p.input().getChildFile ("tables/sweep.aiff").getSize());

    // The exact sequence matters: checksums are checked before any list is read, and without skins
    // there is no artwork stage.
    EXPECT_EQ (p.stages, juce::StringArray ({ "Checking file checksums", "Checking presets", "Checking oneShots", "Checking wavetables" }));
}

TEST (LibraryDescriptor, SkinEntriesAreVerifiedAndTheirFilesMustBeListed)
{
    {
        Package p;
        p.builder.addSkin ("skins/night", p.contract.expansion ("expansion.night", "Night"));
        p.builder.write();
        ASSERT_EQ (p.read(), "");
        // Skins come after the presets and before the one-shots.
        EXPECT_EQ (p.itemIds(), juce::StringArray ({ "pad", "expansion.night", "hit", "sweep" }));
        EXPECT_EQ (p.plan->soleSkinId, "expansion.night");
        EXPECT_NE (p.plan->soleSkinPackage, nullptr);
        EXPECT_TRUE (p.stages.contains ("Checking artwork"));
    }
    {
        Package p;
        auto entry = p.builder.addSkin ("skins/night", p.contract.expansion ("expansion.night", "Night"));
        // The folder still holds "expansion.night", so the descriptor's entry and the skin's own
        // id now disagree.
        p.set (entry, "id", "expansion.day");
        p.builder.write();
        EXPECT_EQ (p.read(), contentText::kSkinIdMismatch);
    }
    {
        // The verifier's last audit runs just before the scan; a file that appears in between is caught.
        Package p;
        p.builder.addSkin ("skins/night", p.contract.expansion ("expansion.night", "Night"));
        p.builder.write();
        // The hook has to be set before the read, which calls it once the skin has been verified.
        p.afterVerify = [&] (const skin::ExpansionSkin& skin) { test::writeTextFile (skin.folder.getChildFile ("late.png"), "late"); };
        EXPECT_EQ (p.read(), contentText::kUndeclaredSkinResource);
    }
}

TEST (LibraryDescriptor, ADescriptorNameInOtherCaseBesideItCollides)
{
    // Listed in the ledger, "Library.json" is an ordinary file, but the folder scan refuses two
    // paths that differ only in letter case.
    Package p;
    // Added before the write so that the ledger lists it; otherwise the read could stop at an
    // unlisted file and never show the collision.
    p.builder.addFile ("Library.json", "{}");
    p.builder.write();
    EXPECT_EQ (p.read(), contentText::kCaseCollidingPaths);
}
} // namespace
} // namespace tarvelo::state
