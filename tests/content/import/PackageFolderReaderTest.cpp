/*
 * Checks how a staged input folder is read when it may hold loose presets, audio and skins, nested
 * archives, a legacy "bank.json" or a library. Reading and Bank write such input, the fixture's
 * read() turns it into a plan, and the tests compare the returned text, empty on success, and then
 * the plan's items. A descriptor decides which rules apply: loose files are judged by name and
 * extension, while a bank or library has to account for its files. The first argument of read() is
 * the content kind chosen for loose audio, with 0 for none. All input has to be in place before
 * the read.
 */
#include "content/import/PackageFolderReader.h"

#include "content/integrity/ContentTexts.h"
#include "content/ImportPlan.h"
#include "content/integrity/Sha256Digests.h"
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

struct Reading : test::PackageReadingFixture
{
    juce::File writePreset (const juce::String& path, const juce::String& name = "Lead", const juce::String& bank = {})
    {
        // The defaults give a preset without a bank of its own, which matters in the bank tests.
        return test::writePresetFile (input().getChildFile (path), test::presetDocument (name, bank));
    }

    // A preset wrapped in `levels` archives, alternately ".quorvanebank" and ".zip" from the inside
    // out, the outermost placed in the staged input.
    void writeNestedArchives (int levels)
    {
        // With levels = 2, "level0" holds the preset, "level1" gets archive1.quorvanebank made
        // from it, and the input gets archive2.zip made from "level1". With levels = 1 the bank
        // archive goes straight into the input.
        auto inner = temp.file ("level0");
        test::writePresetFile (inner.getChildFile ("deep.quorvanepreset"), test::presetDocument ("Deep"));
        for (int level = 1; level <= levels; ++level)
        {
            // Only the last round writes into the input, so the reader sees a single archive at
            // the top and has to open the others from inside it.
            const auto holder = level == levels ? input() : temp.file ("level" + juce::String (level));
            const auto name = juce::String ("archive") + juce::String (level) + (level % 2 == 1 ? ".quorvanebank" : ".zip");
            test::zipFolder (inner, holder.getChildFile (name));
            // The folder just filled is what the next round zips, so each archive contains nothing
            // but the previous one.
            inner = holder;
        }
    }
};

TEST (PackageFolderReader, NestedArchivesAreReadThreeDeep)
{
    // Three archives inside one another are the deepest accepted input, and the fourth is refused.
    for (const auto& [levels, expected] : { std::pair<int, std::string> { 1, "" }, { 2, "" }, { 3, "" }, { 4, text::kNestingTooDeep } })
    {
        Reading r;
        r.writeNestedArchives (levels);
        EXPECT_EQ (r.read(), expected) << levels;
        if (expected.empty())
            EXPECT_EQ (r.itemIds().size(), 1) << levels;
    }

    // No archive is written here. Starting the read at depth 4 is enough to be refused, so the
    // limit applies to the depth itself and not to what the folder contains.
    Reading r;
    EXPECT_EQ (r.read (0, r.input(), 4), text::kNestingTooDeep);
}

TEST (PackageFolderReader, ANestedArchiveIsExtractedIntoTheStage)
{
    Reading r;
    r.writeNestedArchives (2);
    ASSERT_EQ (r.read(), "");
    const auto& file = r.plan->items[0].file;
    // An item from a nested archive has its file below the plan's stage, in a "nested-" folder
    // made for the extraction, because the input holds only the outer archive.
    EXPECT_TRUE (file.isAChildOf (r.plan->stage->folder()));
    EXPECT_TRUE (file.getParentDirectory().getFileName().startsWith ("nested-"));
    EXPECT_EQ (r.plan->items[0].name, "Deep");
    // One counter runs through all levels: archive2.zip has one entry, the inner archive, and that
    // one has one entry, the preset, which makes 2.
    EXPECT_EQ (r.counters.entries, 2);
}

TEST (PackageFolderReader, DescriptorsDecideTheForm)
{
    {
        // A library inside an archive must be imported on its own.
        Reading r;
        // Built outside the input, so that the zip is the only thing the reader finds there.
        test::LibraryPackageBuilder library (r.temp.file ("library"));
        library.addPreset ("a.quorvanepreset", "a", "A");
        library.write();
        test::zipFolder (library.folder, r.input().getChildFile ("package.zip"));
        EXPECT_EQ (r.read(), text::kNestedLibrary);
    }
    for (const bool listed : { false, true })
    {
        // Beside "library.json", "bank.json" is one more package file.
        Reading r;
        // write() records the files present at that moment, so the place of the bank descriptor
        // decides the outcome. Written before, it is in the ledger but no item uses it; written
        // after, it is not in the ledger at all. In neither case is it read as a bank.
        test::LibraryPackageBuilder library (r.input());
        library.addPreset ("a.quorvanepreset", "a", "A");
        if (listed)
            test::writeBankDescriptor (r.input(), "Bank", 1, { "a.quorvanepreset" });
        library.write();
        if (! listed)
            test::writeBankDescriptor (r.input(), "Bank", 1, { "a.quorvanepreset" });
        EXPECT_EQ (r.read(), listed ? text::kUnusedLedgerFiles : text::kUnlistedOrMissingFiles) << listed;
    }
}

// An audio file alone does not tell whether it is a one-shot or a wavetable, so a loose one needs
// the caller's choice. A library's lists already give the kind of every item.
TEST (PackageFolderReader, LooseAudioNeedsAChosenKindUnlessALibraryDescribesIt)
{
    const auto writeAudio = [] (Reading& r) {
        test::writeWavetableFile (r.input().getChildFile ("one.wav"), 1);
        // The capitals in the extension are deliberate: the file must still be recognised as
        // audio.
        test::writeWavetableFile (r.input().getChildFile ("Two.AIFF"), 2);
    };
    {
        Reading r;
        writeAudio (r);
        EXPECT_EQ (r.read (0), text::kAudioKindRequired);
    }
    for (const int kind : { int (ContentKind::oneShots), int (ContentKind::wavetables) })
    {
        Reading r;
        writeAudio (r);
        ASSERT_EQ (r.read (kind), "") << kind;
        ASSERT_EQ (r.plan->items.size(), 2u);
        const auto prefix = kind == int (ContentKind::oneShots) ? "sample-" : "table-";
        for (const auto& item : r.plan->items)
        {
            EXPECT_EQ (item.kind, kind);
            // Loose audio has no descriptor to supply an id, so the id is made from the kind's
            // prefix and the file's digest. Equal content therefore gives an equal id, whatever
            // the file is called.
            EXPECT_EQ (item.id, prefix + item.sha256);
            EXPECT_EQ (item.sha256, sha256HexOfFile (item.file));
            EXPECT_EQ (item.rootNote, -1);
        }
        // The order ignores letter case; by character codes "Two" would come before "one". The
        // extension is not part of the name.
        EXPECT_EQ (r.plan->items[0].name, "one");
        EXPECT_EQ (r.plan->items[1].name, "Two");
    }
    {
        Reading r;
        // 2048 samples are one complete frame, so only the second channel breaks the rule.
        test::writeAudioFile (r.input().getChildFile ("stereo.wav"), 2, 2048);
        EXPECT_EQ (r.read (int (ContentKind::wavetables)), "stereo: Wavetables must be mono, with complete 2048-sample frames.");
    }
    {
        Reading r;
        test::writeTextFile (r.input().getChildFile ("noise.wav"), "not audio");
        const auto failure = r.read (int (ContentKind::oneShots));
        // rfind with position 0 is a test for the beginning of the text: the file's name must lead
        // the message, and the reason after it is left open.
        EXPECT_EQ (failure.rfind ("noise: ", 0), 0u) << failure;
    }
    {
        Reading r;
        test::LibraryPackageBuilder library (r.input());
        library.addOneShot ("one.wav", "one", "One");
        library.addWavetable ("two.wav", "two", "Two");
        library.write();
        EXPECT_EQ (r.read (0), "");
    }
}

TEST (PackageFolderReader, LooseSkinFoldersBecomeSkinItemsAndOnlyASoleOneIsKept)
{
    {
        Reading r;
        auto skin = r.contract.expansion ("expansion.night", "Night");
        // Loose, these two would fail, the first as audio without a chosen kind and the second as
        // unsupported content. Inside a skin folder they are resources of the skin and are not
        // looked at as content.
        skin.files["silver-console/notes.wav"] = "not audio, a listed resource";
        skin.files["silver-console/notes.txt"] = "not content, a listed resource";
        skin.write (r.input().getChildFile ("Night"));
        r.writePreset ("lead.quorvanepreset");
        ASSERT_EQ (r.read(), "");
        ASSERT_EQ (r.plan->items.size(), 2u);
        const auto& item = r.plan->items[0];
        EXPECT_EQ (item.kind, int (ContentKind::skins));
        EXPECT_EQ (item.id, "expansion.night");
        EXPECT_EQ (item.name, "Night");
        EXPECT_EQ (item.version, skin.version);
        // A skin item refers to its whole folder, while its digest is that of "package.json"
        // alone.
        EXPECT_EQ (item.file, r.input().getChildFile ("Night"));
        EXPECT_EQ (item.sha256, sha256HexOfFile (item.file.getChildFile ("package.json")));
        // The preset beside it does not matter here: "sole" counts skins, not items.
        EXPECT_EQ (r.plan->soleSkinId, "expansion.night");
        EXPECT_NE (r.plan->soleSkinPackage, nullptr);
    }
    {
        Reading r;
        r.contract.expansion ("expansion.day", "Day").write (r.input().getChildFile ("a"));
        r.contract.expansion ("expansion.night", "Night").write (r.input().getChildFile ("b"));
        ASSERT_EQ (r.read(), "");
        EXPECT_EQ (r.itemIds(), juce::StringArray ({ "expansion.day", "expansion.night" }));
        // With two skins neither is singled out, so both the id and the package stay empty.
        EXPECT_EQ (r.plan->soleSkinId, "");
        EXPECT_EQ (r.plan->soleSkinPackage, nullptr);
    }
    {
        Reading r;
        auto skin = r.contract.expansion ("expansion.night", "Night");
        // The edit is applied to the descriptor before it is written. The message then names the
        // skin, the version it needs and the product's own version.
        skin.write (r.input().getChildFile ("Night"), [] (juce::var& d) {
            test::fieldsOf (d).setProperty ("minimumProductVersion", "1.3.0");
        });
        EXPECT_EQ (r.read(), text::skinNeedsNewerProduct ("Night", "1.3.0", "1.2.0").toStdString());
    }
}

TEST (PackageFolderReader, LooseFilesByNameAndExtension)
{
    struct Case
    {
        const char* name;
        std::function<void (Reading&)> write;
        std::string expected;
    };
    // Names of descriptors must match in letter case, while extensions need not. A readme is
    // ignored but "notes.txt" is refused, so not every text file counts as junk. An empty preset
    // file gets the same text as one that is too large, without the file name in front that the
    // unreadable preset has.
    const std::vector<Case> cases {
        { "junk beside presets", [] (Reading& r) {
              r.writePreset ("a.quorvanepreset");
              test::writeTextFile (r.input().getChildFile ("README.md"), "docs");
              test::writeTextFile (r.input().getChildFile (".DS_Store"), "junk");
          }, "" },
        { "extension in capitals", [] (Reading& r) { r.writePreset ("A.QuorvanePreset"); }, "" },
        { "unknown extension", [] (Reading& r) { test::writeTextFile (r.input().getChildFile ("notes.txt"), "x"); },
          text::unsupportedContentFile ("notes.txt").toStdString() },
        { "skin descriptor in other case", [] (Reading& r) {
              r.contract.expansion().write (r.input().getChildFile ("skin"));
              // Renamed after a correct write, so the content is valid and only the capital letter
              // keeps the folder from being taken as a skin. The message gives the file name
              // without its folder.
              r.input().getChildFile ("skin/package.json").moveFileTo (r.input().getChildFile ("skin/Package.json"));
          }, text::unsupportedContentFile ("Package.json").toStdString() },
        { "library descriptor in other case", [] (Reading& r) { test::writeTextFile (r.input().getChildFile ("Library.json"), "{}"); },
          text::unsupportedContentFile ("Library.json").toStdString() },
        { "unreadable preset", [] (Reading& r) { test::writeTextFile (r.input().getChildFile ("bad.quorvanepreset"), "<x"); },
          "bad.quorvanepreset: The preset was written by a different version of QUORVANE." },
        { "empty preset", [] (Reading& r) { test::writeTextFile (r.input().getChildFile ("empty.quorvanepreset"), ""); },
          text::kPresetTooLarge },
        { "cancelled", [] (Reading& r) { r.writePreset ("a.quorvanepreset"); r.cancelled = true; }, text::kImportCancelled },
    };
    for (const auto& c : cases)
    {
        // A new fixture per case keeps the files and the cancelled flag of one case out of the
        // next.
        Reading r;
        c.write (r);
        EXPECT_EQ (r.read(), c.expected) << c.name;
    }
}

TEST (PackageFolderReader, LooseItemsTakeTheirIdsAndNamesExactly)
{
    Reading r;
    const auto preset = r.writePreset ("sub/lead.quorvanepreset", "Lead One", "Own Bank");
    // Ten characters more than an item's name may have; the first 160 are kept and the file is
    // accepted.
    const auto longName = juce::String::repeatedString ("n", 170);
    const auto wav = test::writeAudioFile (r.input().getChildFile (longName + ".wav"), 1, 480);
    // The chosen kind applies to the audio only; the preset beside it keeps its "preset-" id.
    ASSERT_EQ (r.read (int (ContentKind::oneShots)), "");
    ASSERT_EQ (r.plan->items.size(), 2u);
    const auto& audio = r.plan->items[0];
    EXPECT_EQ (audio.name, longName.substring (0, 160));
    EXPECT_EQ (audio.id, "sample-" + sha256HexOfFile (wav));
    EXPECT_EQ (audio.bytes, wav.getSize());
    const auto& lead = r.plan->items[1];
    EXPECT_EQ (lead.id, "preset-" + sha256HexOfFile (preset));
    EXPECT_EQ (lead.name, "Lead One");
    EXPECT_EQ (lead.bank, "Own Bank");
    EXPECT_EQ (lead.category, "PAD");
    EXPECT_EQ (lead.bytes, preset.getSize());
    // Loose files belong to no package, so the plan has no id and takes "1" as its version.
    EXPECT_EQ (r.plan->id, "");
    EXPECT_EQ (r.plan->packageVersion, "1");
}

// A bank of two presets, edited before "bank.json" is written.
struct Bank : Reading
{
    Bank()
    {
        // One preset without a bank and one with its own, so that the tests can tell an inherited
        // bank name from a kept one.
        writePreset ("presets/a.quorvanepreset", "A");
        writePreset ("presets/b.quorvanepreset", "B", "Own Bank");
    }

    std::string readWith (const std::function<void (juce::var&)>& edit, int version = 1, const juce::var& skin = {})
    {
        // The descriptor is first written complete and valid, then parsed, edited and written
        // again. A case therefore changes only what it means to change.
        const auto file = test::writeBankDescriptor (input(), "Legacy Bank", version, { "presets/a.quorvanepreset", "presets/b.quorvanepreset" }, skin);
        // An empty function, passed as {}, leaves the valid descriptor as it is.
        if (edit)
        {
            auto descriptor = juce::JSON::parse (file);
            edit (descriptor);
            file.replaceWithText (juce::JSON::toString (descriptor));
        }
        return read();
    }
};

TEST (PackageFolderReader, LegacyBankRulesHaveTheirMessages)
{
    const auto set = [] (const char* key, juce::var value) {
        // Captured by value, because the returned function runs long after this call has ended.
        return [key, value] (juce::var& d) { test::fieldsOf (d).setProperty (key, value); };
    };
    const auto entry = [] (int index, const char* key, juce::var value) {
        return [=] (juce::var& d) { test::fieldsOf (d["presets"][index]).setProperty (key, value); };
    };
    struct Case
    {
        const char* name;
        std::function<void (juce::var&)> edit;
        std::string expected;
    };
    // A wrong digest and a missing file share one message. "presets//b.quorvanepreset" would lead
    // to the existing file on most systems, but the path is refused as it is spelled. In version 1
    // the mere presence of a skin is refused, even an empty object.
    const std::vector<Case> cases {
        { "valid", {}, "" },
        { "format", set ("format", "QUORVANE content library"), text::kUnsupportedBank },
        { "version 3", set ("version", 3), text::kUnsupportedBank },
        { "version text", set ("version", "1"), text::kUnsupportedBank },
        { "name empty", set ("name", ""), text::kUnsupportedBank },
        { "no presets", set ("presets", juce::Array<juce::var>()), text::kBankWithoutPresets },
        { "presets an object", set ("presets", jsonObject ({})), text::kBankWithoutPresets },
        { "wrong digest", entry (1, "sha256", juce::String::repeatedString ("a", 64)), text::kBankPresetChecksum },
        { "missing file", entry (1, "path", "presets/c.quorvanepreset"), text::kBankPresetChecksum },
        { "repeated path", [] (juce::var& d) { d["presets"].getArray()->set (1, d["presets"][0]); }, text::kDuplicateBankPreset },
        { "unsafe path", entry (1, "path", "presets//b.quorvanepreset"), text::kUnsafeContentPath + std::string ("presets//b.quorvanepreset") },
        { "a skin in version 1", set ("skin", jsonObject ({})), text::kVersion1BankSkin },
    };
    for (const auto& c : cases)
    {
        Bank b;
        EXPECT_EQ (b.readWith (c.edit), c.expected) << c.name;
    }

    Bank undeclared;
    // On disk but not named in the bank, which is enough to refuse it although both presets are
    // valid.
    test::writeTextFile (undeclared.input().getChildFile ("presets/extra.txt"), "x");
    EXPECT_EQ (undeclared.readWith ({}), text::kUndeclaredBankFile);
}

TEST (PackageFolderReader, LegacyBankPresetsTakeTheBankName)
{
    Bank b;
    ASSERT_EQ (b.readWith ({}), "");
    ASSERT_EQ (b.plan->items.size(), 2u);
    // The bank's name only fills a gap: the first preset has none and takes it, the second keeps
    // its own.
    EXPECT_EQ (b.plan->items[0].bank, "Legacy Bank");
    EXPECT_EQ (b.plan->items[1].bank, "Own Bank");
}

TEST (PackageFolderReader, AVersion2BankSkinIsWrittenOutAndBecomesASkinItem)
{
    {
        Bank b;
        const auto skin = b.contract.expansion ("expansion.bank", "Bank Skin");
        // Only the skin's files are written, not its "package.json". The descriptor travels inside
        // "bank.json", and the reader has to write it out beside them.
        for (const auto& [path, content] : skin.files)
            test::writeTextFile (b.input().getChildFile ("skin").getChildFile (path), content);
        ASSERT_EQ (b.readWith ({}, 2, skin.descriptor()), "");
        // The skin is the last item; the text after the last space is its id, so the preset ids
        // before it need not be known.
        EXPECT_EQ (b.itemIds().joinIntoString (" ").fromLastOccurrenceOf (" ", false, false), "expansion.bank");
        EXPECT_EQ (b.plan->soleSkinId, "expansion.bank");
        const auto written = juce::JSON::parse (b.input().getChildFile ("skin/package.json"));
        EXPECT_EQ (written["id"].toString(), "expansion.bank");
    }
    {
        Bank b;
        const auto skin = b.contract.expansion ("expansion.bank", "Bank Skin");
        // This write also creates "package.json", so the reader finds the place already taken and
        // refuses instead of overwriting it.
        skin.write (b.input().getChildFile ("skin"));
        EXPECT_EQ (b.readWith ({}, 2, skin.descriptor()), text::kStagingNotWritable);
    }
    {
        Bank b;
        // The skin's own refusal comes back unchanged, with no bank text around it.
        EXPECT_EQ (b.readWith ({}, 2, jsonObject ({ { "schema", "other" } })), skin::skinText::kUnsupportedSchema);
    }
}
} // namespace
} // namespace tarvelo::state
