/*
 * Follows the expansion list from the bank folders through the worker to the settings button's
 * menu. A test calls beforeMenuOpens with a completion, pumps messages until it has run, and
 * builds the menu inside it, so the menu shows what the button held at that moment. The last test
 * destroys the editor with a request still pending and checks that its completion does not run.
 */
#include "editor/skins/ExpansionSkinListJob.h"
#include "SkinEditorFixture.h"

#include "support/ScopedWatchdog.h"

namespace tarvelo::test
{
namespace
{
constexpr int kWaitMs = 20000;

juce::MemoryBlock pngPreview (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), juce::Colours::teal);
    juce::MemoryOutputStream stream;
    juce::PNGImageFormat().writeImageToStream (image, stream);
    return stream.getMemoryBlock();
}

// The expansion entries of the menu: name and whether it carries a picture.
struct ExpansionEntry
{
    juce::String name;
    bool hasImage;
};

// Also fills ids through buildMenu, so a caller can compare the skin ids with the entries' order.
std::vector<ExpansionEntry> expansionEntries (skin::SkinSettingsButton& button, juce::StringArray& ids)
{
    std::vector<ExpansionEntry> entries;
    const auto menu = button.buildMenu (ids);
    // The iterator searches submenus too, so the entries are found at whatever depth the menu puts
    // them.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        // A half-open id range: the first removal id already belongs to other items, which are
        // left out.
        if (item.itemID >= skin::settingsmenu::kFirstExpansionSkin && item.itemID < skin::settingsmenu::kFirstSkinRemoval)
            entries.push_back ({ item.text, item.image != nullptr });
    }
    return entries;
}

using ExpansionSkinList = SkinEditorFixture;

TEST_F (ExpansionSkinList, TheListAndPreviewsReachTheButtonBeforeTheCompletion)
{
    const ScopedWatchdog watchdog ("an expansion list refresh", 60000);
    auto withPreview = skinWithId ("expansion.alpha");
    withPreview.name = "Alpha";
    auto plain = skinWithId ("expansion.beta");
    plain.name = "Beta";
    // Bank B is installed before Bank A, yet the menu is expected to show Alpha first, so the
    // order does not follow installation.
    installBankSkin ("Bank B", plain);

    // The preview is a resource of the descriptor, listed in "files" and named by "preview".
    const auto alphaFolder = base.getChildFile ("Bank A").getChildFile (skin::kBankSkinFolderName);
    const auto previewBytes = pngPreview (200, 100);
    ASSERT_TRUE (alphaFolder.getChildFile ("silver-console").createDirectory());
    ASSERT_TRUE (alphaFolder.getChildFile ("silver-console/preview.png").replaceWithData (previewBytes.getData(), previewBytes.getSize()));
    // The entry's length and SHA-256 are computed from the very bytes written to the file above,
    // so the two agree.
    installBankSkin ("Bank A", withPreview, [&previewBytes] (juce::var& descriptor) {
        descriptor.getDynamicObject()->setProperty ("preview", "silver-console/preview.png");
        descriptor["files"].getArray()->add (ExpansionSkinFixture::resourceEntry (
            "silver-console/preview.png", juce::int64 (previewBytes.getSize()), state::sha256HexOfMemoryBlock (previewBytes)));
    });
    // Lists the folder directly first; if this fails, the fixture's files are at fault and not the
    // path through the editor.
    ASSERT_EQ (skin::listExpansionSkins (base, false).size(), 2u);

    auto& e = open();
    auto& button = settingsButtonOf (e);
    bool completed = false;
    std::vector<ExpansionEntry> seen;
    juce::StringArray ids;
    // The completion writes to locals by reference, so the test has to stay in this scope until it
    // has run.
    button.beforeMenuOpens ([&] {
        completed = true;
        seen = expansionEntries (button, ids);
    });
    // No message has been pumped yet, so a completion that had already run would have been called
    // from inside beforeMenuOpens.
    EXPECT_FALSE (completed) << "the list comes from the worker";
    ASSERT_TRUE (pumpMessagesUntil ([&completed] { return completed; }, kWaitMs));
    ASSERT_EQ (seen.size(), 2u);
    EXPECT_EQ (seen[0].name, "Alpha");
    EXPECT_TRUE (seen[0].hasImage);
    EXPECT_EQ (seen[1].name, "Beta");
    EXPECT_FALSE (seen[1].hasImage);
    EXPECT_EQ (ids, juce::StringArray ({ "expansion.alpha", "expansion.beta" }));

    // A skin gone from the folder is gone from the next list.
    base.getChildFile ("Bank B").deleteRecursively();
    // Reset so that the wait below ends with the second request and not at once on the first one's
    // result.
    completed = false;
    button.beforeMenuOpens ([&] {
        completed = true;
        seen = expansionEntries (button, ids);
    });
    ASSERT_TRUE (pumpMessagesUntil ([&completed] { return completed; }, kWaitMs));
    ASSERT_EQ (seen.size(), 1u);
    EXPECT_EQ (seen[0].name, "Alpha");
}

TEST_F (ExpansionSkinList, AGoneEditorRunsNoCompletion)
{
    const ScopedWatchdog watchdog ("an expansion list refresh outliving its editor", 60000);
    open();
    int completions = 0;
    settingsButtonOf (*editor).beforeMenuOpens ([&completions] { ++completions; });
    // Destroys the editor, and its button with it, before any message is pumped, so the request is
    // still outstanding.
    editor.reset();
    // The worker runs one job at a time: once a later job has posted, the first one has too.
    bool drained = false;
    skin::queueExpansionSkinList ({ {}, base, false, {} });
    // Runs on the worker after the list jobs and posts from there. Messages are delivered in
    // posting order, so when drained turns true, whatever the first job posted has already been
    // handled.
    skin::skinListJobPool().addJob ([&drained] { juce::MessageManager::callAsync ([&drained] { drained = true; }); });
    ASSERT_TRUE (pumpMessagesUntil ([&drained] { return drained; }, kWaitMs));
    pumpPendingMessages();
    // Checked only after the queue has been drained; earlier, a zero could just mean that the
    // completion was late.
    EXPECT_EQ (completions, 0);
}
} // namespace
} // namespace tarvelo::test
