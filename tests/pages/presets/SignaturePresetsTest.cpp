/*
 * Checks the table of signature presets, its match with the scanned factory library, and the rule
 * in isSignaturePreset. Each refusal in the last test changes a single field of a preset that
 * would otherwise match. Adding or removing a row also means changing the totals written here.
 */
#include "pages/presets/SignaturePresets.h"
#include "processor/TarveloAudioProcessor.h"

#include "support/CatalogueTestSupport.h"
#include "support/PresetLibraryFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace tarvelo::ui
{
namespace
{
state::PresetMetadata factoryPreset (const juce::String& name, const juce::String& author, const juce::String& bank)
{
    state::PresetMetadata preset;
    preset.name = name;
    preset.author = author;
    preset.bank = bank;
    preset.factory = true;
    return preset;
}

TEST (SignaturePresets, TheTableHoldsFortyOneRowsOfThreeBanks)
{
    std::map<juce::String, int> perBank;
    for (const auto& row : kSignaturePresets)
    {
        ++perBank[row.bank];
        EXPECT_STREQ (row.author, "Corvo Audio") << row.name;
    }
    EXPECT_EQ (std::size (kSignaturePresets), 41u);
    // 30 + 6 + 5 gives the 41 rows, and comparing whole maps also fails on a fourth bank.
    EXPECT_EQ (perBank, (std::map<juce::String, int> { { "Classic Analog", 30 }, { "Contemporary", 6 }, { "Experimental", 5 } }));
}

TEST (SignaturePresets, EveryRowMatchesExactlyOnePresetOfTheCommittedFactoryLibrary)
{
    test::PresetFolders folders;
    // The folders are set up before the processor is built and, as earlier locals, outlive it.
    const test::ScopedFactoryFolder factory (QUORVANE_FACTORY_LIBRARY);
    TarveloAudioProcessor processor;
    auto& manager = processor.getPresetManager();
    ASSERT_TRUE (test::waitForInstalledScan (manager));

    std::map<juce::String, int> matches; // row name -> presets matching it
    int signature = 0;
    for (int i = 0; i < manager.getNumPresets(); ++i)
    {
        const auto preset = manager.getPreset (i);
        if (! isSignaturePreset (preset))
            continue;
        // Counted by the rule, while matches counts by name. A preset that passes the rule under a
        // name in no row raises only this number.
        ++signature;
        for (const auto& row : kSignaturePresets)
            if (preset.name.equalsIgnoreCase (row.name))
                ++matches[row.name];
    }
    // A row without a preset reads as 0 here, because operator[] inserts the missing entry.
    for (const auto& row : kSignaturePresets)
        EXPECT_EQ (matches[row.name], 1) << row.name;
    EXPECT_EQ (signature, 41);
}

TEST (SignaturePresets, TheRuleComparesIgnoringCaseAndRefusesUserAndGoldPresets)
{
    const auto& row = kSignaturePresets[0];
    EXPECT_TRUE (isSignaturePreset (factoryPreset (row.name, row.author, row.bank)));
    const auto shouted = factoryPreset (row.name, row.author, row.bank);
    EXPECT_TRUE (isSignaturePreset (factoryPreset (juce::String (row.name).toUpperCase(),
                                                   juce::String (row.author).toLowerCase(),
                                                   juce::String (row.bank).toUpperCase())));
    auto user = shouted;
    user.factory = false;
    EXPECT_FALSE (isSignaturePreset (user));
    EXPECT_FALSE (isSignaturePreset (factoryPreset (row.name, "Someone Else", row.bank)));
    EXPECT_FALSE (isSignaturePreset (factoryPreset (row.name, row.author, "Quorvane Gold")));
    // Ends in a bank name from the table and must still be refused.
    EXPECT_FALSE (isSignaturePreset (factoryPreset (row.name, row.author, "QUORVANE GOLD Classic Analog")));
}
} // namespace
} // namespace tarvelo::ui
