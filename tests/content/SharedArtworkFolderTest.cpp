/*
 * Checks how verifySharedArtworkFolder treats a "skins" folder according to its parent's name. A
 * helper builds a folder that passes, but lets the test alter the inventory or its one full entry
 * before the text is hashed, so the parent's name fits the altered text and the altered value
 * alone must cause the refusal. Further cases make the name itself wrong, leave the inventory out,
 * or use a name that is no digest.
 */
#include "content/SharedArtworkFolder.h"
#include "content/integrity/Sha256Digests.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace tarvelo;

const juce::String kLayout = R"({ "canvas": [ 10, 20 ] })";

// A content-addressed folder: <digest of inventory>/skins with one listed ".json" file.
juce::File sharedFolder (const test::ScopedTempFolder& temp, const std::function<void (juce::DynamicObject&, juce::DynamicObject&)>& edit)
{
    auto* entry = new juce::DynamicObject();
    entry->setProperty ("bytes", int (kLayout.getNumBytesAsUTF8()));
    entry->setProperty ("sha256", state::sha256HexOfText (kLayout));
    auto* files = new juce::DynamicObject();
    files->setProperty ("silver-console/skin.json", juce::var (entry));
    // The picture is listed with an empty entry and is not written to disk. The unedited folder
    // must pass all the same, so the entry of a picture is not held against a file here.
    files->setProperty ("silver-console/art.png", juce::var (new juce::DynamicObject()));
    auto* inventory = new juce::DynamicObject();
    inventory->setProperty ("schema", "quorvane-shared-artwork-inventory/v1");
    inventory->setProperty ("files", juce::var (files));
    edit (*inventory, *entry);

    const auto text = juce::JSON::toString (juce::var (inventory));
    const auto parent = temp.file (state::sha256HexOfText (text));
    const auto folder = parent.getChildFile ("skins");
    folder.getChildFile ("silver-console").createDirectory();
    EXPECT_TRUE (parent.getChildFile ("inventory.json").replaceWithText (text));
    EXPECT_TRUE (folder.getChildFile ("silver-console/skin.json").replaceWithText (kLayout));
    return folder;
}

TEST (SharedArtworkFolder, ContentAddressedFolderMustMatchItsInventory)
{
    test::ScopedTempFolder temp;
    EXPECT_TRUE (skin::verifySharedArtworkFolder (sharedFolder (temp, [] (auto&, auto&) {})));
    EXPECT_FALSE (skin::verifySharedArtworkFolder (sharedFolder (temp, [] (auto& inventory, auto&) {
        inventory.setProperty ("schema", "quorvane-shared-artwork-inventory/v2");
    })));
    EXPECT_FALSE (skin::verifySharedArtworkFolder (sharedFolder (temp, [] (auto&, auto& entry) {
        entry.setProperty ("bytes", int (kLayout.getNumBytesAsUTF8()) - 1); // the file is one byte longer than listed
    })));
    EXPECT_FALSE (skin::verifySharedArtworkFolder (sharedFolder (temp, [] (auto& inventory, auto&) {
        inventory.setProperty ("files", juce::var (new juce::DynamicObject()));
    })));

    // The extra property gives this inventory a digest, and so a parent folder, of its own. Moving
    // that parent leaves every byte as it was, and just the name stops matching.
    const auto renamed = sharedFolder (temp, [] (auto& inventory, auto&) { inventory.setProperty ("note", 1); });
    const auto otherName = temp.file (juce::String::repeatedString ("a", 64));
    ASSERT_TRUE (renamed.getParentDirectory().moveFileTo (otherName));
    EXPECT_FALSE (skin::verifySharedArtworkFolder (otherName.getChildFile ("skins"))) << "inventory hashing to another name";
}

TEST (SharedArtworkFolder, FolderNotNamedByADigestPassesUnchecked)
{
    test::ScopedTempFolder temp;
    // The second name has 64 hex digits, but some are capitals, so it does not count as a digest.
    for (const auto* name : { "builtin", "ABCDEF0123456789abcdef0123456789abcdef0123456789abcdef0123456789" })
    {
        const auto folder = temp.file (name).getChildFile ("skins");
        ASSERT_TRUE (folder.createDirectory());
        EXPECT_TRUE (skin::verifySharedArtworkFolder (folder)) << name;
    }
    EXPECT_FALSE (skin::verifySharedArtworkFolder (temp.file (juce::String::repeatedString ("0", 64)).getChildFile ("skins")))
        << "missing inventory";
}
} // namespace
