/*
 * Feeds some hundreds of damaged copies of one small valid bank through the import, each under
 * both archive extensions. One helper builds the valid archive in memory, a second derives the
 * copies from it, and the test imports them one after the other into a single fixture. Because
 * that fixture is shared, the user folder has to be back at its first snapshot after each import,
 * so a bank that does get published is deleted before the comparison.
 */
#include "support/BankArchiveFixture.h"
#include "support/BankImportFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace tarvelo::state
{
namespace
{
using test::BankImportFixture;

juce::MemoryBlock validBank()
{
    test::TestBankArchive bank;
    bank.presets = { test::presetBytes ("Glass", "KEYS"), test::presetBytes ("Felt", "PAD"), test::presetBytes ("Reed", "KEYS") };
    return bank.build();
}

// Truncations, bit flips and random bytes of a valid bank, seeded so that every run sees the same set.
std::vector<juce::MemoryBlock> damagedCopies (const juce::MemoryBlock& valid)
{
    std::vector<juce::MemoryBlock> copies;
    const auto size = valid.getSize();
    // The first copy is empty. For a size of 1200 the step is 10, giving cuts at 0, 10, 20 and so
    // on up to 1190.
    for (std::size_t cut = 0; cut < size; cut += std::max<std::size_t> (1, size / 120))
        copies.emplace_back (valid.getData(), cut);
    // The last 64 bytes are cut one by one, as the step above would skip most places in the end
    // record. The size is unsigned, so the bank must have at least 64 bytes.
    for (std::size_t cut = size - 64; cut < size; ++cut)
        copies.emplace_back (valid.getData(), cut);

    std::mt19937 random (42);
    for (int i = 0; i < 240; ++i)
    {
        auto copy = valid;
        const auto flips = 1 + int (random() % 3);
        for (int f = 0; f < flips; ++f)
        {
            // Half of the flips land in the directory and end record, where one bit changes most.
            const auto tail = std::min<std::size_t> (size, 400);
            // Two flips may hit the same bit and cancel out, so a copy can still equal the valid
            // bank.
            const auto at = i % 2 == 0 ? size - 1 - random() % tail : random() % size;
            static_cast<unsigned char*> (copy.getData())[at] ^= std::uint8_t (1u << (random() % 8));
        }
        copies.push_back (std::move (copy));
    }
    for (int i = 0; i < 40; ++i)
    {
        juce::MemoryBlock noise (1 + random() % 4096);
        for (std::size_t b = 0; b < noise.getSize(); ++b)
            static_cast<unsigned char*> (noise.getData())[b] = std::uint8_t (random());
        // A ZIP end record without a comment has 22 bytes. The twelve written here reach up to its
        // two entry counts, both 1; the directory's size and offset stay random.
        if (i % 2 == 0 && noise.getSize() >= 26) // an end record that ends the file, the rest noise
            std::memcpy (static_cast<char*> (noise.getData()) + noise.getSize() - 22, "PK\x05\x06\0\0\0\0\x01\0\x01\0", 12);
        copies.push_back (std::move (noise));
    }
    return copies;
}

TEST (BankImportDamagedArchives, EachGivesOneMessageOrABankAndTheUserFolderIsOtherwiseUntouched)
{
    BankImportFixture fixture;
    fixture.user.getChildFile ("Mine/PAD/0000.quorvanepreset").create();
    test::writePreset (fixture.user.getChildFile ("Mine/PAD/0001.quorvanepreset"), "Mine", "PAD");
    const auto before = test::snapshotFolder (fixture.user);
    int published = 0, refused = 0;
    const auto copies = damagedCopies (validBank());
    for (std::size_t i = 0; i < copies.size(); ++i)
        for (const char* name : { "Night Keys.quorvanebank", "Night Keys.zip" })
        {
            SCOPED_TRACE (juce::String (name) + " copy " + juce::String (int (i)));
            const auto outcome = fixture.import (fixture.writeSource (name, copies[i]));
            if (outcome.published)
            {
                ++published;
                for (const auto& row : outcome.rows)
                    EXPECT_TRUE (row.file.existsAsFile());
                // With this folder left in place, later copies would be refused for the existing
                // bank and not for their damage.
                fixture.user.getChildFile ("Night Keys").deleteRecursively();
            }
            else
            {
                ++refused;
                EXPECT_TRUE (outcome.error.isNotEmpty());
                EXPECT_FALSE (outcome.error.containsChar ('\n'));
            }
            EXPECT_EQ (test::snapshotFolder (fixture.user), before);
        }
    // Each copy is imported twice, so more than half of all outcomes must be refusals: with 500
    // copies, at least 501 of 1000.
    EXPECT_GT (refused, int (copies.size()));
    RecordProperty ("published", published);
}
} // namespace
} // namespace tarvelo::state
