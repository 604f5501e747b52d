/*
 * Builds the install document of a preset, the text that gets installed with the one-shots and
 * wavetables it depends on embedded, and checks the result or the refusal. The tests start from an
 * Install, which writes its audio files into a temporary folder and prepares library items from
 * them. A test takes digests from those items, names them in dependencies, wraps preset text into
 * an item and passes it to build, which calls presetDocumentForInstall and returns the failure
 * text. An empty text means success, and successful documents are mostly read back through
 * readPresetFile to see what was really embedded. Order matters: digests exist once the items are
 * prepared, and a file touched after that no longer matches its item.
 */
#include "content/import/PresetInstallDocument.h"

#include "content/integrity/ContentTexts.h"
#include "content/import/PackageAudioItem.h"
#include "content/import/PresetItem.h"
#include "presets/OneShotAudioFile.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "support/ContentPackageBuilder.h"
#include "support/FailureText.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::state
{
namespace
{
namespace text = contentText;
using test::soundDependency;

// A reviewed preset and the reviewed one-shot "hit" and wavetable "sweep" it may depend on.
struct Install
{
    // The push order is relied on by the tests: index 0 is the one-shot "hit" and index 1 the
    // wavetable "sweep", so sha (0) and sha (1) name them in that order.
    Install()
    {
        auto hitItem = audioItem ("hit", test::writeAudioFile (temp.file ("audio/hit.wav"), 1, 4800), int (ContentKind::oneShots));
        // 48 is looked for again in the embedded sample, which shows that the root note travels
        // from the item into the document.
        hitItem.rootNote = 48;
        available.push_back (hitItem);
        available.push_back (audioItem ("sweep", test::writeWavetableFile (temp.file ("tables/sweep.aif"), 2), int (ContentKind::wavetables)));
    }

    // Id, name and file are filled in before prepareAudioItem runs. The digest is not set here, so
    // the sha256 values used by the tests come out of that call.
    static ContentLibrary::Item audioItem (const juce::String& id, const juce::File& file, int kind)
    {
        ContentLibrary::Item item;
        item.id = id;
        item.name = "Item " + id;
        item.file = file;
        prepareAudioItem (item, kind, {});
        return item;
    }

    // The preset item of the document, in a package whose bank is "Package Bank".
    ContentLibrary::Item presetItem (const juce::String& document, const juce::Array<juce::var>& dependencies = {})
    {
        // Each call uses the same file name inside the Install, so build one item before making
        // the next from the same Install. An earlier item would otherwise point at a file that now
        // holds other text.
        auto item = presetItemFromFile (test::writePresetFile (temp.file ("preset.quorvanepreset"), document), "Package Bank");
        item.metadata = dependencies;
        return item;
    }

    // The index is not checked; 0 and 1 are the valid values after construction.
    [[nodiscard]] juce::String sha (int index) const { return available[std::size_t (index)].sha256; }

    // The failure of building the document, empty when it is built; `document` receives it.
    std::string build (const ContentLibrary::Item& preset, juce::String* document = nullptr) const
    {
        // The result is assigned after presetDocumentForInstall has returned, so a refused build
        // leaves the caller's string as it was.
        return test::failureOf ([&] {
            const auto built = presetDocumentForInstall (preset, available);
            if (document != nullptr)
                *document = built;
        });
    }

    test::ScopedTempFolder temp;
    std::vector<ContentLibrary::Item> available;
};

// Uses EXPECT_TRUE because gtest's fatal assertions need a function returning void. After a failed
// read the caller still receives the data, so tests check the pointers in it before following them
// where a payload may be absent.
PresetData readBack (const juce::String& document)
{
    PresetData data;
    juce::String error;
    EXPECT_TRUE (readPresetFile (document, data, error)) << error;
    return data;
}

// Derives a version 16 document from a current one: the version attributes are rewritten, two
// attributes are dropped and surplus children are cut off.
juce::String schema16Document()
{
    auto old = test::parsePreset (test::presetDocument ("Old"));
    old->setAttribute ("schemaVersion", 16);
    old->setAttribute ("productVersion", "0.4.13");
    old->removeAttribute ("macroNamesV1");
    old->removeAttribute ("customWavetablesV1");
    // Children go from the end, so the first parameterCountForVersion (16) of them stay in their
    // order. This needs the parameters added by later schemas to be at the end of the list. The
    // true argument also deletes the removed element.
    while (old->getNumChildElements() > parameterCountForVersion (16))
        old->removeChildElement (old->getChildElement (old->getNumChildElements() - 1), true);
    return old->toString();
}

// The dependencies are a function of the Install rather than a fixed array, because the digests
// are known once that Install has written its files. An empty expected text means that the build
// must succeed.
struct DependencyCase
{
    const char* name;
    std::function<juce::Array<juce::var> (const Install&)> dependencies;
    std::string expected;
};

TEST (PresetInstallDocument, DependenciesResolveBindAndRefuseWithTheirMessages)
{
    // The lane is taken as a var and not as an int, so that a case can pass the text "1" and see
    // it refused.
    const auto lane = [] (const char* kind, const char* id, const juce::String& sha, const juce::var& l) {
        return soundDependency (kind, id, sha, l);
    };
    // Malformed entries and unmatched ones have different messages. An upper-case digest, lane 3
    // or a kind of "presets" is invalid in itself, while a well-formed entry is reported as
    // missing, with its id, unless id, digest and kind all match the same available item. For
    // example, "hit" with the digest of "sweep" is missing although both values exist.
    const std::vector<DependencyCase> cases {
        { "none", [] (const Install&) { return juce::Array<juce::var>(); }, "" },
        { "a one-shot and a wavetable on lane 1", [&] (const Install& i) {
              // The two kinds have separate lanes, so a one-shot and a wavetable may both use lane
              // 1.
              return juce::Array<juce::var> { lane ("oneShots", "hit", i.sha (0), 1), lane ("wavetables", "sweep", i.sha (1), 1) };
          }, "" },
        { "two one-shots on lane 1", [&] (const Install& i) {
              // Kind and lane decide the clash: the entries are refused even though they name the
              // same item.
              return juce::Array<juce::var> { lane ("oneShots", "hit", i.sha (0), 1), lane ("oneShots", "hit", i.sha (0), 1) };
          }, text::kSameLaneTwice },
        { "numeric kind 4", [&] (const Install& i) { return juce::Array<juce::var> { lane ("oneShots", "hit", i.sha (0), 0), soundDependency (4, "hit", i.sha (0), 2) }; },
          text::invalidSoundDependency().toStdString() },
        { "lane 3", [&] (const Install& i) { return juce::Array<juce::var> { lane ("oneShots", "hit", i.sha (0), 3) }; },
          text::invalidSoundDependency().toStdString() },
        { "lane as text", [&] (const Install& i) { return juce::Array<juce::var> { lane ("oneShots", "hit", i.sha (0), "1") }; },
          text::invalidSoundDependency().toStdString() },
        { "kind presets", [&] (const Install& i) { return juce::Array<juce::var> { lane ("presets", "hit", i.sha (0), 0) }; },
          text::invalidSoundDependency().toStdString() },
        { "upper-case digest", [&] (const Install& i) { return juce::Array<juce::var> { lane ("oneShots", "hit", i.sha (0).toUpperCase(), 0) }; },
          text::invalidSoundDependency().toStdString() },
        { "unknown id", [&] (const Install& i) { return juce::Array<juce::var> { lane ("oneShots", "nope", i.sha (0), 0) }; },
          text::missingSoundAsset ("nope").toStdString() },
        { "the wavetable's digest under the one-shot's id", [&] (const Install& i) { return juce::Array<juce::var> { lane ("oneShots", "hit", i.sha (1), 0) }; },
          text::missingSoundAsset ("hit").toStdString() },
        { "a one-shot named as a wavetable", [&] (const Install& i) { return juce::Array<juce::var> { lane ("wavetables", "hit", i.sha (0), 0) }; },
          text::missingSoundAsset ("hit").toStdString() },
        { "not an object", [] (const Install&) { return juce::Array<juce::var> { "hit" }; }, text::invalidSoundDependency().toStdString() },
    };
    for (const auto& c : cases)
    {
        // A fresh Install for each case keeps files and digests of one case out of the next.
        Install install;
        juce::String document;
        EXPECT_EQ (install.build (install.presetItem (test::presetDocument ("Lead"), c.dependencies (install)), &document), c.expected) << c.name;
        if (c.expected.empty())
            readBack (document);
    }
}

// Lane 1 is used for both kinds while lane 0 stays empty, so a payload placed on the wrong lane
// would be noticed.
TEST (PresetInstallDocument, EmbedsBothPayloadsWithTheItemsNamesIdentitiesAndRootNote)
{
    Install install;
    juce::String document;
    const auto preset = install.presetItem (test::presetDocument ("Lead"), { soundDependency ("oneShots", "hit", install.sha (0), 1),
                                                                              soundDependency ("wavetables", "sweep", install.sha (1), 1) });
    ASSERT_EQ (install.build (preset, &document), "");
    const auto root = test::parsePreset (document);
    EXPECT_TRUE (root->getStringAttribute ("oneShotsV1").isNotEmpty());
    EXPECT_TRUE (root->getStringAttribute ("customWavetablesV1").isNotEmpty());

    const auto data = readBack (document);
    ASSERT_NE (data.oneShots, nullptr);
    const auto& hit = data.oneShots->lanes[1].head;
    ASSERT_NE (hit.sample, nullptr);
    EXPECT_EQ (hit.name, "Item hit");
    // The embedded slot carries the identity of the library item, which ties the sample in the
    // preset to its source.
    EXPECT_EQ (hit.factoryId, install.available[0].libraryIdentity());
    EXPECT_EQ (hit.sample->root, 48);
    EXPECT_EQ (data.oneShots->lanes[0].head.sample, nullptr);
    ASSERT_NE (data.customWavetables, nullptr);
    EXPECT_NE (data.customWavetables->lanes[1].wavetable, nullptr);
    EXPECT_EQ (data.customWavetables->lanes[1].head.name, "Item sweep");
}

// Starts from a preset whose lane 2 already holds a head and two round robins, and expects the
// dependency to replace all three, not just the head.
TEST (PresetInstallDocument, AOneShotReplacesAWholeRoundRobinLane)
{
    Install install;
    OneShotLanes lanes;
    juce::String error;
    for (int i = 0; i < 3; ++i)
    {
        // The lengths 1000, 1001 and 1002 make the three files differ from one another.
        auto slot = prepareOneShotSample (test::writeAudioFile (install.temp.file ("rr" + juce::String (i) + ".wav"), 1, 1000 + i), 60, error);
        ASSERT_NE (slot.sample, nullptr) << error;
        if (i == 0)
            lanes[2].head = slot;
        else
            lanes[2].roundRobin.push_back (slot);
    }
    auto root = test::parsePreset (test::presetDocument ("Kit"));
    root->setAttribute ("oneShotsV1", writeOneShotPayload (buildOneShotBundle (lanes)));
    const auto preset = install.presetItem (root->toString(), { soundDependency ("oneShots", "hit", install.sha (0), 2) });
    // Confirms the starting point first. Without two round robins in the source, the empty list at
    // the end would prove nothing.
    ASSERT_EQ (readBack (root->toString()).oneShots->lanes[2].roundRobin.size(), 2u);

    juce::String document;
    ASSERT_EQ (install.build (preset, &document), "");
    const auto data = readBack (document);
    EXPECT_EQ (data.oneShots->lanes[2].head.name, "Item hit");
    EXPECT_TRUE (data.oneShots->lanes[2].roundRobin.empty());
}

TEST (PresetInstallDocument, ChangedFilesAreRefused)
{
    {
        Install install;
        const auto preset = install.presetItem (test::presetDocument ("Lead"), { soundDependency ("oneShots", "hit", install.sha (0), 0) });
        // The item keeps the digest taken when it was prepared, so the longer file no longer
        // matches it. The refusal names the item's id.
        install.available[0].file.appendText ("changed");
        EXPECT_EQ (install.build (preset), text::kSoundAssetChanged + std::string ("hit"));
    }
    {
        Install install;
        const auto preset = install.presetItem (test::presetDocument ("Lead"));
        // One space after the root element leaves the XML readable, so the refusal comes from the
        // comparison with the reviewed file and not from parsing.
        preset.file.appendText (" ");
        EXPECT_EQ (install.build (preset), text::kReviewedPresetChanged);
        auto skin = preset;
        skin.kind = int (ContentKind::skins);
        EXPECT_EQ (install.build (skin), text::kReviewedPresetChanged);
    }
}

// A version 16 preset without dependencies passes and keeps its version number; the same preset
// with a valid dependency is refused, because embedding needs the current schema.
TEST (PresetInstallDocument, AnOlderSchemaIsKeptAndCannotTakeDependencies)
{
    Install install;
    juce::String document;
    ASSERT_EQ (install.build (install.presetItem (schema16Document()), &document), "");
    EXPECT_EQ (test::parsePreset (document)->getIntAttribute ("schemaVersion"), 16);
    readBack (document);

    const auto withDependency = install.presetItem (schema16Document(), { soundDependency ("oneShots", "hit", install.sha (0), 0) });
    EXPECT_EQ (install.build (withDependency), text::kDependenciesNeedCurrentSchema);
}

TEST (PresetInstallDocument, AnEmptyBankTakesThePackagesAndAnOwnBankIsKept)
{
    Install install;
    // Naming the pair type in the first entry gives the braced list its element type; the second
    // entry is converted to it.
    for (const auto& [own, expected] : { std::pair<const char*, const char*> { "", "Package Bank" }, { "Own Bank", "Own Bank" } })
    {
        juce::String document;
        ASSERT_EQ (install.build (install.presetItem (test::presetDocument ("Lead", own)), &document), "") << own;
        // The bank is checked both as the raw attribute and through the reader, so the two must
        // agree.
        EXPECT_EQ (test::parsePreset (document)->getStringAttribute ("bank"), expected);
        EXPECT_EQ (readBack (document).bank, expected);
    }
}

TEST (PresetInstallDocument, HostileDocumentsAreUnreadableWithoutACrash)
{
    const auto document = test::presetDocument ("Lead");
    // The position just after the XML declaration, where a document type may stand. The document
    // must begin with such a declaration.
    const int rootEnd = document.indexOf ("?>") + 2;
    juce::String deep;
    const int levels = 100000;
    // A level takes 7 characters, 3 to open and 4 to close, so 8 bytes each leave room: 700,000
    // characters in 800,000 bytes.
    deep.preallocateBytes (size_t (levels) * 8);
    for (int i = 0; i < levels; ++i)
        deep << "<a>";
    for (int i = 0; i < levels; ++i)
        deep << "</a>";
    // The last "</" begins the closing tag of the root, so the nested elements land inside the
    // root and the text stays well-formed.
    const auto closing = document.lastIndexOf ("</");
    const auto nested = document.substring (0, closing) + deep + document.substring (closing);
    const auto doctype = document.substring (0, rootEnd) + "<!DOCTYPE x [<!ENTITY e \"eee\">]>" + document.substring (rootEnd);

    for (const auto& text : { nested, doctype })
    {
        Install install;
        const auto file = test::writeTextFile (install.temp.file ("hostile.quorvanepreset"), text);
        ContentLibrary::Item preset;
        preset.file = file;
        // The digest is taken from the hostile text itself. The check for a changed file therefore
        // passes, and the refusal has to come from reading the document.
        preset.sha256 = sha256HexOfFile (file);
        // The loop variable is also called text, but a name before :: is looked up without regard
        // to variables, so this still finds the namespace.
        EXPECT_EQ (install.build (preset), text::kUnreadablePreset);
    }
}
} // namespace
} // namespace tarvelo::state
