/*
 * Checks the fingerprint that PresetManager computes for a bank's skin folder: which folders it
 * refuses, which changes alter it and how many entries it will walk. Every test starts from a
 * valid skin written into a temporary bank and then changes the disk around it. Results and
 * exceptions are folded into one string where a table compares them, so a digest, an empty result
 * and an error can stand side by side.
 */
#include "presets/PresetManager.h"

#include "content/integrity/Sha256Digests.h"
#include "support/ExpansionSkinFixture.h"
#include "support/NonUtf8Names.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::state
{
namespace
{
const juce::String kLinked ("The bank skin directory is linked or invalid.");
const juce::String kUnsafe ("The bank skin directory cannot be recovered safely.");

// A bank folder with a valid skin in its ".quorvane-skin" child.
struct SkinnedBank
{
    // The body runs after all members are initialised, so skin is already set although it is
    // declared further down.
    SkinnedBank() { test::ExpansionSkinFixture().write (skin); }

    // Must stay declared before bank and skin, whose paths are derived from it.
    test::ScopedTempFolder temp;
    const juce::File bank = temp.file ("User/Night Drive");
    const juce::File skin = bank.getChildFile (".quorvane-skin");
};

// Returns the fingerprint itself, or "error: " followed by the exception's text.
juce::String fingerprintOutcome (const juce::File& folder)
{
    try
    {
        return PresetManager::bankSkinFingerprint (folder);
    }
    catch (const std::exception& e)
    {
        return "error: " + juce::String (e.what());
    }
}

// Names the files 0 to count - 1, so a later file called "last" is sure to be an additional entry.
void addEmptyFiles (const juce::File& folder, int count)
{
    folder.createDirectory();
    for (int i = 0; i < count; ++i)
        folder.getChildFile (juce::String (i)).create();
}
} // namespace

TEST (BankSkinFingerprint, RefusesLinksAndWhatIsNoFolderAndPassesTheSkinReadersErrors)
{
    const struct
    {
        const char* arrangement;
        std::function<juce::File (SkinnedBank&)> arrange;
        // The value "reader" stands for an error that is neither of the two texts above, as when
        // the descriptor is missing.
        juce::String outcome; // "" for an empty fingerprint, "error: …", or "digest"
    } cases[] = {
        { "a valid skin", [] (SkinnedBank& b) { return b.skin; }, "digest" },
        { "no folder", [] (SkinnedBank& b) { return b.bank.getChildFile ("missing"); }, "" },
        { "a file", [] (SkinnedBank& b) { return b.skin.getChildFile ("package.json"); }, "error: " + kLinked },
        { "a linked folder",
          [] (SkinnedBank& b) {
              const auto link = b.bank.getSiblingFile ("Linked Bank").getChildFile (".quorvane-skin");
              link.getParentDirectory().createDirectory();
              b.skin.createSymbolicLink (link, true);
              return link;
          },
          "error: " + kLinked },
        { "a folder in a linked bank folder",
          [] (SkinnedBank& b) {
              // Here the skin folder itself is real and only its parent is reached through a link,
              // so testing the last path component alone would miss it.
              const auto link = b.bank.getSiblingFile ("Linked Bank");
              b.bank.createSymbolicLink (link, true);
              return link.getChildFile (".quorvane-skin");
          },
          "error: " + kLinked },
        { "a link inside",
          [] (SkinnedBank& b) {
              b.skin.getChildFile ("extra").createDirectory();
              // The link points to a folder above the skin, so a walk that followed it would come
              // back to its own start.
              b.bank.createSymbolicLink (b.skin.getChildFile ("extra/up"), true);
              return b.skin;
          },
          "error: " + kUnsafe },
        { "a name inside that is not UTF-8",
          [] (SkinnedBank& b) {
              test::writeNonUtf8File (b.skin.getChildFile ("extra"), test::kNonUtf8Names[0]);
              return b.skin;
          },
          "error: " + kUnsafe },
        { "a cut name inside",
          [] (SkinnedBank& b) {
              test::writeNonUtf8File (b.skin, test::kNonUtf8Names[1]);
              return b.skin;
          },
          "error: " + kUnsafe },
        { "no descriptor",
          [] (SkinnedBank& b) {
              b.skin.getChildFile ("package.json").deleteFile();
              return b.skin;
          },
          "reader" },
    };
    for (const auto& c : cases)
    {
        SkinnedBank bank;
        const auto outcome = fingerprintOutcome (c.arrange (bank));
        if (c.outcome == "digest")
            EXPECT_TRUE (isSha256Digest (outcome)) << c.arrangement << ": " << outcome;
        else if (c.outcome == "reader")
            EXPECT_TRUE (outcome.startsWith ("error: ") && outcome != "error: " + kLinked && outcome != "error: " + kUnsafe)
                << c.arrangement << ": " << outcome;
        else
            EXPECT_EQ (outcome, c.outcome) << c.arrangement;
    }
}

TEST (BankSkinFingerprint, ChangesWithAnyEntrysSizeTimeOrPlaceAndWithTheDescriptor)
{
    SkinnedBank bank;
    const auto original = PresetManager::bankSkinFingerprint (bank.skin);
    // Without any change the result must repeat, or the inequality checks below would prove
    // nothing.
    EXPECT_EQ (PresetManager::bankSkinFingerprint (bank.skin), original);

    const auto resource = bank.skin.getChildFile ("silver-console/projection.json");
    const auto time = resource.getLastModificationTime();
    const struct
    {
        const char* change;
        // Each undo has to bring back the exact earlier state, since the next case compares with
        // the same original.
        std::function<void()> apply, undo;
    } cases[] = {
        { "a time", [&] { resource.setLastModificationTime (time + juce::RelativeTime::seconds (3)); },
          [&] { resource.setLastModificationTime (time); } },
        { "a new empty folder", [&] { bank.skin.getChildFile ("notes").createDirectory(); },
          [&] { bank.skin.getChildFile ("notes").deleteFile(); } },
        { "a new file", [&] { bank.skin.getChildFile ("readme.txt").replaceWithText ("x"); },
          [&] { bank.skin.getChildFile ("readme.txt").deleteFile(); } },
    };
    for (const auto& c : cases)
    {
        c.apply();
        EXPECT_NE (PresetManager::bankSkinFingerprint (bank.skin), original) << c.change;
        c.undo();
        // Adding and deleting an entry also touches the modification time of the skin folder
        // itself, yet the original value must return, so that time cannot be part of the
        // fingerprint.
        EXPECT_EQ (PresetManager::bankSkinFingerprint (bank.skin), original) << c.change;
    }

    // Comes last because it rewrites the skin and has no undo.
    test::ExpansionSkinFixture renamed;
    renamed.name = "Renamed Skin";
    renamed.write (bank.skin);
    EXPECT_NE (PresetManager::bankSkinFingerprint (bank.skin), original) << "the descriptor's digest is a line";
}

TEST (BankSkinFingerprint, WalksAtMostTheEntryLimit)
{
    SkinnedBank bank;
    // Counts files and folders without following links, so the filler can be fitted to whatever
    // the fixture writes.
    const int fixtureEntries = bank.skin.findChildFiles (juce::File::findFilesAndDirectories, true, "*",
                                                         juce::File::FollowSymlinks::no)
                                   .size();
    // The folder "many" is an entry too, hence the extra 1. With 20 fixture entries, for example,
    // 24555 files are added, and 20 + 1 + 24555 is exactly 24576, which must still pass.
    addEmptyFiles (bank.skin.getChildFile ("many"), 24576 - fixtureEntries - 1);
    EXPECT_TRUE (isSha256Digest (fingerprintOutcome (bank.skin)));
    // One entry more, 24577 in all, and the walk is refused.
    bank.skin.getChildFile ("many/last").create();
    EXPECT_EQ (fingerprintOutcome (bank.skin), "error: " + kUnsafe);
}
} // namespace tarvelo::state
