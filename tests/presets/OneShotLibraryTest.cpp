/*
 * Checks how one-shots and wavetables are listed and found by id, using a small catalogue built in
 * memory next to the compiled-in table of factory rows. An installed item is identified by its id,
 * an "@" and its digest, while a factory row is identified by its digest alone. Other tests check
 * the factory table itself, first for its form and then against the generated files, and the
 * choice of the folder that holds them.
 */
#include "presets/OneShotLibrary.h"

#include "presets/FactoryOneShotCatalogue.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <juce_cryptography/juce_cryptography.h>

#include <set>

namespace tarvelo::state
{
namespace
{
// 64 characters, the length of a SHA-256 digest in hex.
const juce::String kShaA = juce::String::repeatedString ("a", 64);
const juce::String kShaB = juce::String::repeatedString ("b", 64);
const juce::String kShaC = juce::String::repeatedString ("c", 64);

// The name is the id in upper case, so a mix-up of the two shows in a comparison. The root of 48
// sets installed items apart from factory rows, which are found with -1.
ContentLibrary::Item item (ContentKind kind, const char* id, const juce::String& sha, bool factory, const char* category)
{
    ContentLibrary::Item i;
    i.kind = int (kind);
    i.id = id;
    i.name = juce::String (id).toUpperCase();
    i.sha256 = sha;
    i.factory = factory;
    i.category = category;
    i.file = juce::File ("/library/" + juce::String (id) + ".wav");
    i.rootNote = 48;
    return i;
}

// Digests repeat across kinds on purpose of coverage: the preset, the factory hit and the factory
// table share one, and the clap and the user table another. A match has to respect the kind as
// well as the digest.
ContentLibrary::Catalog installedContent()
{
    ContentLibrary::Catalog catalog;
    catalog.ready = true;
    catalog.items = { item (ContentKind::presets, "warm.pad", kShaA, false, "Pads"),
                      item (ContentKind::oneShots, "factory.hit", kShaA, true, "Hits"),
                      item (ContentKind::oneShots, "user.clap", kShaB, false, ""),
                      item (ContentKind::oneShots, "user.tom", kShaC, false, "Toms"),
                      item (ContentKind::wavetables, "factory.table", kShaA, true, "Tables"),
                      item (ContentKind::wavetables, "user.table", kShaB, false, "") };
    return catalog;
}

// The lookups below compare paths only.
const juce::File kFolder ("/oneshots");
} // namespace

TEST (OneShotLibrary, ListsTheFactoryRowsThenTheInstalledOneShots)
{
    // An empty catalogue still lists every factory row, in table order.
    const auto bare = OneShotLibrary::listOneShots ({});
    ASSERT_EQ (bare.size(), size_t (kNumFactoryOneShots));
    for (size_t i = 0; i < bare.size(); ++i)
        EXPECT_EQ (bare[i].id, std::string (kFactoryOneShots[i].sha256));

    const auto listing = OneShotLibrary::listOneShots (installedContent());
    ASSERT_EQ (listing.size(), size_t (kNumFactoryOneShots) + 2); // no factory item, no preset or table
    // The installed items follow the factory rows, so these indexes hold for a table of 105 rows
    // and move when rows are added or removed. An empty category is listed as "Imported".
    EXPECT_EQ (listing[105], (preview::LibraryEntry { ("user.clap@" + kShaB).toStdString(), "USER.CLAP", "Imported" }));
    EXPECT_EQ (listing[106], (preview::LibraryEntry { ("user.tom@" + kShaC).toStdString(), "USER.TOM", "Toms" }));

    // Wavetables have no compiled-in rows, so the catalogue's factory item is listed here. An
    // empty category stays empty, unlike for one-shots.
    const auto tables = OneShotLibrary::listWavetables (installedContent());
    ASSERT_EQ (tables.size(), 2u);
    EXPECT_EQ (tables[0].id, ("factory.table@" + kShaA).toStdString());
    EXPECT_EQ (tables[1].category, "");
}

TEST (OneShotLibrary, FactoryRowsAreDistinctAndWellFormed)
{
    // Sets drop duplicates, so their sizes equal the row count only if no digest and no path
    // occurs twice. The digest serves as the row's id, so a repeated one would make two rows
    // indistinguishable.
    std::set<std::string_view> ids, paths;
    for (const auto& row : kFactoryOneShots)
    {
        EXPECT_EQ (row.sha256.size(), 64u);
        // Upper-case digits fail as well: the table's digests are compared as text with lower-case
        // hex.
        EXPECT_EQ (row.sha256.find_first_not_of ("0123456789abcdef"), std::string_view::npos);
        EXPECT_FALSE (row.name.empty());
        EXPECT_EQ (row.relativePath.substr (row.relativePath.size() - 4), ".wav");
        ids.insert (row.sha256);
        paths.insert (row.relativePath);
    }
    EXPECT_EQ (ids.size(), size_t (kNumFactoryOneShots));
    EXPECT_EQ (paths.size(), size_t (kNumFactoryOneShots));
}

// The build synthesises the files the table describes; a changed generator must rewrite both.
TEST (OneShotLibrary, GeneratedFactoryFilesMatchTheirDigests)
{
    const juce::File folder (QUORVANE_FACTORY_ONESHOTS);
    for (const auto& row : kFactoryOneShots)
    {
        // A string_view need not end in a null character, so it is copied into a std::string
        // before JUCE reads it.
        const auto file = folder.getChildFile (juce::String (std::string (row.relativePath)));
        ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();
        EXPECT_EQ (juce::SHA256 (file).toHexString(), juce::String (std::string (row.sha256))) << row.relativePath;
    }
}

TEST (OneShotLibrary, FindsInstalledItemsBeforeFactoryRows)
{
    // No file means that the lookup must find nothing. The second identity is the bare digest of
    // an installed item; it is empty for a factory row, whose identity already is the digest.
    struct Case { juce::String id; std::optional<juce::String> file; juce::String identity, secondIdentity; int root; };
    const auto factoryRow = kFactoryOneShots[7];
    const juce::String factorySha (std::string (factoryRow.sha256));
    const Case cases[] = {
        { "user.clap@" + kShaB, "/library/user.clap.wav", "user.clap@" + kShaB, kShaB, 48 },
        { "factory.hit", "/library/factory.hit.wav", "factory.hit@" + kShaA, kShaA, 48 }, // bare id of a factory item
        { "user.clap", std::nullopt, {}, {}, -1 },                                       // bare id of an installed item
        { "factory.table@" + kShaA, std::nullopt, {}, {}, -1 },                          // not a one-shot
        { factorySha, "/oneshots/" + juce::String (std::string (factoryRow.relativePath)), factorySha, {}, -1 },
        { "", std::nullopt, {}, {}, -1 },
    };
    for (const auto& c : cases)
    {
        const auto load = OneShotLibrary::findOneShot (installedContent(), c.id, kFolder);
        // This has to stop the test on a mismatch, because the lines below dereference both
        // optionals.
        ASSERT_EQ (load.has_value(), c.file.has_value()) << c.id;
        if (! load)
            continue;
        EXPECT_EQ (load->file.getFullPathName(), *c.file);
        EXPECT_EQ (load->identity, c.identity);
        EXPECT_EQ (load->secondIdentity, c.secondIdentity);
        EXPECT_EQ (load->rootNote, c.root);
    }
    // Without a folder a factory row has no path and is not found, even though its digest is
    // known. With a folder it is found in an empty catalogue too.
    EXPECT_FALSE (OneShotLibrary::findOneShot (installedContent(), factorySha, juce::File()));
    EXPECT_EQ (OneShotLibrary::findOneShot ({}, factorySha, kFolder)->name, juce::String (std::string (factoryRow.name)));

    const auto table = OneShotLibrary::findWavetable (installedContent(), "user.table@" + kShaB);
    ASSERT_TRUE (table);
    EXPECT_EQ (table->secondIdentity, kShaB);
    // The bare id of an item that is not a factory one finds nothing, just as for one-shots.
    EXPECT_FALSE (OneShotLibrary::findWavetable (installedContent(), "user.table"));
}

TEST (OneShotLibrary, FolderComesFromTheEnvironmentOnlyWhenAbsolute)
{
    struct Case { std::optional<std::string> variable; juce::String folder; };
    // Only an unset variable gives the default folder. A relative or empty value gives no folder
    // at all instead of falling back to the default.
    const Case cases[] = {
        { std::nullopt, "/usr/share/Corvo Audio/QUORVANE/OneShots" },
        { "/srv/samples", "/srv/samples" },
        { "relative/samples", "" },
        { "", "" },
    };
    for (const auto& c : cases)
    {
        const test::ScopedEnvironment variable (OneShotLibrary::kFolderVariable, c.variable);
        EXPECT_EQ (OneShotLibrary::folder().getFullPathName(), c.folder) << c.variable.value_or ("(unset)");
    }
}
} // namespace tarvelo::state
