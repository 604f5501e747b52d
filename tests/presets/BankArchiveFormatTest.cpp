/*
 * Fixes the format of a bank archive: the preset entry paths, the manifest's keys, version and
 * byte form, and the size and count limits. Everything is built in memory from made-up rows.
 */
#include "presets/BankArchiveFormat.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
// Returns the names in stored order, so comparisons cover the order of keys as well as their
// presence. The value must hold an object.
juce::StringArray keysOf (const juce::var& object)
{
    juce::StringArray keys;
    for (const auto& property : object.getDynamicObject()->getProperties())
        keys.add (property.name.toString());
    return keys;
}
} // namespace

TEST (BankArchiveFormat, PresetEntriesAreNumberedByRowWithFourDigits)
{
    const std::pair<int, const char*> cases[] = {
        { 0, "presets/0000.quorvanepreset" },
        { 1, "presets/0001.quorvanepreset" },
        { 42, "presets/0042.quorvanepreset" },
        { 1023, "presets/1023.quorvanepreset" },
    };
    // Row 42 is padded to 0042, while 1023 already fills the four digits.
    for (const auto& [n, path] : cases)
        EXPECT_EQ (bankPresetPath (n), path);
}

TEST (BankArchiveFormat, TheManifestKeepsItsKeyOrderAndCarriesASkinOnlyInVersion2)
{
    const std::vector<BankManifestRow> rows { { bankPresetPath (0), juce::String::repeatedString ("a", 64) },
                                              { bankPresetPath (1), juce::String::repeatedString ("b", 64) } };
    const auto plain = makeBankManifest ("Keys", rows);
    EXPECT_EQ (keysOf (plain), juce::StringArray ({ "format", "version", "name", "presets" }));
    EXPECT_EQ (plain["format"].toString(), "QUORVANE preset bank");
    EXPECT_EQ (plain["version"], juce::var (1));
    EXPECT_EQ (plain["name"].toString(), "Keys");
    ASSERT_EQ (plain["presets"].size(), 2);
    EXPECT_EQ (keysOf (plain["presets"][1]), juce::StringArray ({ "path", "sha256" }));
    EXPECT_EQ (plain["presets"][1]["path"].toString(), "presets/0001.quorvanepreset");

    // 0.125 is an exact binary fraction, so it can be compared exactly after the trip through
    // text.
    const auto package = juce::JSON::parse (R"({"schema": "quorvane-expansion-skin/v2", "id": "expansion.x", "ratio": 0.125})");
    // The third argument alone turns the same name and rows into version 2.
    const auto skinned = makeBankManifest ("Keys", rows, package);
    EXPECT_EQ (keysOf (skinned), juce::StringArray ({ "format", "version", "skin", "name", "presets" }));
    EXPECT_EQ (skinned["version"], juce::var (2));

    // Indented multi-line UTF-8 that reads back to the same document.
    const auto bytes = bankManifestBytes (skinned);
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), int (bytes.getSize()));
    EXPECT_TRUE (text.containsChar ('\n'));
    const auto back = juce::JSON::parse (text);
    // Compared as text because two separately parsed objects are not equal as var values, which
    // compare objects by identity.
    EXPECT_EQ (juce::JSON::toString (back, true), juce::JSON::toString (skinned, true));
    EXPECT_EQ (double (back["skin"]["ratio"]), 0.125);

    // The manifest's size limit depends on its version: 256 KiB for 1, 4 MiB for 2.
    EXPECT_EQ (bankArchive::maxManifestBytes (1), 262144);
    EXPECT_EQ (bankArchive::maxManifestBytes (2), 4194304);
    // The extra one is the manifest's own entry.
    EXPECT_EQ (bankArchive::kLimits.maxEntries, 1 + bankArchive::kLimits.maxPresets + bankArchive::kLimits.maxSkinResources);
}
} // namespace tarvelo::state
