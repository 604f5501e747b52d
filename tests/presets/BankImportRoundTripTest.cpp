/*
 * Writes a bank archive from one temporary user folder and imports it into another, then compares
 * the imported rows with the preset entries found in the archive itself. Each case builds its own
 * RoundTrip, fills the export side, exports with a bank filter and passes the resulting file to
 * the import fixture. Both sides must accept the same synthetic skin artwork, so the verifier goes
 * to the export through its sources and is also installed behind bankSkinArtworkVerifier() until
 * the RoundTrip ends.
 */
#include "content/ExpansionSkinFolders.h"
#include "presets/BankExport.h"
#include "presets/BankImportArchiveSkin.h"
#include "support/ArtworkContract.h"
#include "support/BankExportFixture.h"
#include "support/BankImportFixture.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::state
{
namespace
{
// A user folder whose bank "Keys" owns a skin that passes verification against the synthetic
// built-in contract, for the export and then for the import.
struct RoundTrip
{
    test::BankExportFolders exporting;
    test::BankImportFixture importing;
    // Built from paths inside exporting.temp, so it has to stay declared after exporting; skinRoot
    // and verifier in turn depend on it.
    test::ArtworkContract contract { exporting.temp.file ("skins"), exporting.temp.file ("orders") };
    test::ScopedEnvironment skinRoot { "QUORVANE_SKIN_ROOT", contract.root.getFullPathName().toStdString() };
    // Captures this, so each copy of the function is usable only while this RoundTrip lives at the
    // same address.
    ArtworkVerifier verifier = [this] (const skin::ExpansionSkin& skin, const juce::File& root, bool allowProof,
                                       const CancelCheck& cancel, std::shared_ptr<const skin::native::Package>* kept,
                                       bool checkOrders) { contract.verify (skin, root, allowProof, cancel, kept, checkOrders); };

    RoundTrip()
    {
        contract.expansion ("expansion.keys", "Keys Skin").write (exporting.user.getChildFile ("Keys/.quorvane-skin"));
        bankSkinArtworkVerifier() = verifier;
    }
    // The installed copy points into this object, so it is replaced before the members it calls
    // are destroyed.
    ~RoundTrip() { bankSkinArtworkVerifier() = installedArtworkVerifier(); }

    // Returns the export's error text, which is empty on success.
    juce::String exportTo (const juce::String& fileName, bool includeFactory, const juce::String& filter)
    {
        auto sources = exporting.sources();
        sources.verifyArtwork = verifier;
        return exporting.exportWith (sources, fileName, "Round Trip", includeFactory, filter);
    }
};

struct Case
{
    const char* name;
    std::function<void (test::BankExportFolders&)> fill;
    bool includeFactory;
    const char* filter;
    bool skin;
};

TEST (BankImportRoundTrip, EveryArchiveTheExportWritesImportsWithAllDigestsPassing)
{
    // The Factory and Hidden entries give the includeFactory flag and the visibility rule
    // something to act on, while two presets share the bank that owns the skin.
    const auto mixed = [] (test::BankExportFolders& f) {
        f.add ("Warm", "PAD");
        f.add ("Ivory", "KEYS", false, "Keys");
        f.add ("Ebony", "KEYS", false, "Keys");
        f.add ("Glass", "KEYS", true, "Factory");
        f.add ("Hidden", "PAD", false, "User Presets", true);
    };
    const auto full = [] (test::BankExportFolders& f) {
        // Even numbers go to PAD and odd ones to LEAD, which gives 64 presets in each category.
        for (int i = 0; i < 128; ++i)
            f.add ("Preset " + juce::String (i), i % 2 == 0 ? "PAD" : "LEAD");
    };
    const std::vector<Case> cases {
        { "every visible preset", mixed, true, "", false },
        { "user presets", mixed, false, "", false },
        { "one bank with its skin", mixed, true, "Keys", true },
        { "128 presets in two categories", full, true, "", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RoundTrip trip;
        c.fill (trip.exporting);
        ASSERT_EQ (trip.exportTo ("Out.quorvanebank", c.includeFactory, c.filter), "");
        const auto archive = trip.exporting.output.getChildFile ("Out.quorvanebank");
        // The expected names are read from the archive in entry order, so the later comparison
        // checks order as well as content.
        juce::StringArray exported;
        for (const auto& entry : test::readArchiveEntries (archive))
            if (entry.path.startsWith ("presets/"))
                exported.add (juce::XmlDocument::parse (test::textOf (entry.bytes))->getStringAttribute ("name"));

        const auto outcome = trip.importing.import (archive);
        ASSERT_TRUE (outcome.published) << outcome.error;
        juce::StringArray imported;
        for (const auto& row : outcome.rows)
        {
            imported.add (row.name);
            // The presets come from several source banks, yet each row must carry the bank name
            // given to the export.
            EXPECT_EQ (row.bank, "Round Trip");
        }
        EXPECT_EQ (imported, exported);
        // Compares in both directions: the skin folder must exist for the "Keys" filter and must
        // be absent in the other cases.
        EXPECT_EQ (trip.importing.user.getChildFile ("Round Trip/.quorvane-skin").isDirectory(), c.skin);
    }
}
} // namespace
} // namespace tarvelo::state
