/*
 * Content goes the whole way from a source file through inspection and publishing to the installed
 * inventory, and the name read back is compared with the one expected. The sources sit at the
 * edges of what is accepted: longest names and ids, a name that has to be cut, and a line feed. A
 * source that inspection refuses goes no further. The second test checks that such a refusal
 * leaves earlier installs readable.
 */
#include "content/ContentLibrary.h"

#include "content/integrity/ContentTexts.h"
#include "content/InstalledInventory.h"
#include "presets/PresetDocument.h"
#include "support/ContentPackageBuilder.h"
#include "support/ContentPublishFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::state
{
namespace
{
using test::ContentPublishFixture;

constexpr int kOneShot = int (ContentKind::oneShots);

juce::String repeated (const char* text, int times)
{
    return juce::String::repeatedString (text, times);
}

// One source and its outcome. An empty shownName makes the case a refusal, and only then is the
// refusal text compared.
struct RoundTripCase
{
    const char* label;
    std::function<juce::File (ContentPublishFixture&)> writeSource;
    juce::String shownName; // the name the catalogue reads back; empty: inspection refuses
    const char* refusal = "";
};

// The name under test goes into the document and not into the path, so it may hold characters such
// as a line feed. A second call in the same fixture writes to the same path again.
juce::File loosePreset (ContentPublishFixture& f, const juce::String& name)
{
    return test::writePresetFile (f.source ("Loose.quorvanepreset"), test::presetDocument (name));
}

// Here the file stem is the name under test, as the cases expect it back from the catalogue.
juce::File looseWav (ContentPublishFixture& f, const juce::String& stem)
{
    return test::writeAudioFile (f.source (stem + ".wav"), 1, 4800);
}

juce::File packageWithOneShot (ContentPublishFixture& f, const juce::String& id, const juce::String& name)
{
    test::LibraryPackageBuilder package (f.source ("Package"));
    package.addOneShot ("samples/one.wav", id, name);
    package.write();
    return f.source ("Package");
}

// Every plan that inspection and publish accept reads back through the installed inventory, and
// what the receipt reader would refuse is refused at inspection.
TEST (ContentPublishRoundTrip, WhatInspectionAcceptsReadsBackFromItsReceipt)
{
    // In the third case the stem is 159 letters and " tail", 164 characters in all. Cut to 160 it
    // would end in the space, so the name expected back is the 159 letters alone.
    const RoundTripCase cases[] = {
        { "preset name with a line feed", [] (auto& f) { return loosePreset (f, "Acid\nCrawl"); }, {},
          contentText::kInvalidItemIdentity },
        { "preset name at the preset limit", [] (auto& f) { return loosePreset (f, repeated ("n", kMaxPresetNameLength)); },
          repeated ("n", kMaxPresetNameLength) },
        { "wav whose cut name ends in a space", [] (auto& f) { return looseWav (f, repeated ("w", 159) + " tail"); },
          repeated ("w", 159) },
        { "wav name of 160 characters", [] (auto& f) { return looseWav (f, repeated ("w", 160)); }, repeated ("w", 160) },
        { "descriptor id of 128 characters", [] (auto& f) { return packageWithOneShot (f, repeated ("i", 128), "Warm"); },
          "Warm" },
        { "descriptor name of 160 characters",
          [] (auto& f) { return packageWithOneShot (f, "warm", repeated ("d", 160)); }, repeated ("d", 160) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // Each case gets its own fixture, so the item found below can't be one that an earlier
        // case installed.
        ContentPublishFixture f;
        const auto source = c.writeSource (f);
        std::shared_ptr<ContentLibrary::Plan> plan;
        const auto refusal = test::failureOf ([&] { plan = ContentLibrary::inspect (source, f.base, kOneShot, {}, {}); });
        if (c.shownName.isEmpty())
        {
            EXPECT_EQ (refusal, c.refusal);
            // A refused source leaves no plan to publish.
            continue;
        }
        ASSERT_EQ (refusal, "");
        ASSERT_EQ (f.publishFailure (plan), "");

        std::vector<ContentLibrary::Item> inventory;
        ASSERT_EQ (test::failureOf ([&] { inventory = loadInstalledInventory (f.base); }), "");
        // The inventory can hold factory items too, so the search takes the first item that is not
        // one. The assertion after it guards the dereference of the iterator.
        const auto found = std::find_if (inventory.begin(), inventory.end(), [&] (const auto& item) { return ! item.factory; });
        ASSERT_NE (found, inventory.end());
        EXPECT_EQ (found->name, c.shownName);
    }
}

// A refused item leaves every package installed before it listed.
TEST (ContentPublishRoundTrip, ARefusedNameLeavesTheLibraryReadable)
{
    ContentPublishFixture f;
    // The good preset is installed first, so that there is something a refused one could damage.
    ASSERT_EQ (f.publishFailure (f.inspect (loosePreset (f, "Warm"))), "");
    const auto refused = loosePreset (f, "Acid\nCrawl");
    EXPECT_EQ (test::failureOf ([&] { f.inspect (refused); }), contentText::kInvalidItemIdentity);
    std::vector<ContentLibrary::Item> inventory;
    // Loading has to succeed as a whole before the search for the earlier name means anything.
    ASSERT_EQ (test::failureOf ([&] { inventory = loadInstalledInventory (f.base); }), "");
    EXPECT_TRUE (std::any_of (inventory.begin(), inventory.end(), [] (const auto& item) { return item.name == "Warm"; }));
}
} // namespace
} // namespace tarvelo::state
