/*
 * Checks that an editor takes over artwork left in the static store, and that packages it drops
 * are destroyed off the message thread. The fixture fills the store as a finished load would, the
 * editor adopts from it into its own maps, and the record counts destructions. The order matters:
 * the store must be released after adoption, or it would still hold references when the editor
 * lets go.
 */
#include "editor/skins/RetainedSkinArt.h"

#include "editor/settings/SkinPreference.h"
#include "editor/window/EditorWindowFixture.h"
#include "processor/InstanceRegistry.h"

#include "support/ArtworkReleaseRecord.h"

namespace tarvelo::test
{
namespace
{
using skin::RetainedSkinArt;

class EditorRetainedArtwork : public EditorWindowFixture
{
protected:
    void SetUp() override
    {
        state::setLastInstanceReleaseHook (&RetainedSkinArt::releaseAll);
        // The store is static and outlives a test, so it is emptied before and after; a leftover
        // would otherwise be adopted by the next editor.
        RetainedSkinArt::releaseAll();
    }

    void TearDown() override { RetainedSkinArt::releaseAll(); }

    // What an editor's successful loads of both pages hand to the store.
    void retainShown (const juce::String& skinId)
    {
        // The text given to the record comes back as the package's signature, which is how a test
        // tells the adopted packages apart.
        RetainedSkinArt::retainMain (skinId, chosen, record->mainEntry (skinId + "/main"));
        RetainedSkinArt::retainEffects (skinId, chosen, record->effectsEntry (skinId + "/effects"));
    }

    // Read once per test, so the packages are retained under the same choice that the editor
    // adopts with.
    const juce::String chosen = skin::SkinPreference::shared()->getSkinId();
    std::shared_ptr<ArtworkReleaseRecord> record = ArtworkReleaseRecord::make();
};

TEST_F (EditorRetainedArtwork, AnEditorOpenedLaterAdoptsWhatAnotherRetained)
{
    retainShown (chosen);
    auto& e = open();
    e.adoptRetainedArtwork();
    const auto& artwork = e.getNativeArtwork();
    ASSERT_NE (artwork.findMain (chosen), nullptr);
    ASSERT_NE (artwork.findEffects (chosen), nullptr);
    EXPECT_EQ (artwork.findMain (chosen)->signature, chosen + "/main");
    EXPECT_EQ (artwork.findEffects (chosen)->signature, chosen + "/effects");
    EXPECT_EQ (artwork.lastShownFamily, chosen);
    EXPECT_EQ (artwork.chosenAtShow, chosen);
}

TEST_F (EditorRetainedArtwork, PackagesTheEditorLetsGoAreReleasedOffTheMessageThread)
{
    retainShown (chosen);
    auto& e = open();
    e.adoptRetainedArtwork();
    RetainedSkinArt::releaseAll(); // the editor's maps now hold the last references

    // No entry belongs to this family, so both maps empty and the two packages lose their last
    // reference.
    e.retainNativeArtworkFamily ("another-skin");
    EXPECT_TRUE (e.getNativeArtwork().main().empty());
    EXPECT_TRUE (e.getNativeArtwork().effects().empty());
    ASSERT_TRUE (record->waitUntilDestroyed (2, 10000));

    // Two more packages from the same record, so the total awaited below is 4. This time
    // destroying the editor drops them.
    retainShown (chosen);
    e.adoptRetainedArtwork();
    RetainedSkinArt::releaseAll();
    editor.reset();
    ASSERT_TRUE (record->waitUntilDestroyed (4, 10000));
    EXPECT_EQ (record->destroyedOnMessageThread(), 0);
}
} // namespace
} // namespace tarvelo::test
