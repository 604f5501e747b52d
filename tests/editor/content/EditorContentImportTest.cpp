/*
 * Runs the editor's side of a content import: choosing a file, showing a single import card, and
 * acting on the finished install's skin. Choosers are recorded instead of opened, and
 * FakeContentOperations answers the inspection and install jobs. After a result the editor
 * refreshes its list of expansion skins and only then decides whether to switch or reload the skin
 * and close the card. The tests therefore wait for the list or the notice before they check the
 * outcome, and one of them holds the list worker to act in between.
 */
#include "FakeContentOperations.h"

#include "editor/content/ContentFileChoosers.h"
#include "editor/skins/ExpansionSkinListJob.h"
#include "editor/skins/SkinMountingFixture.h"
#include "skin/package/NativeSkinPackages.h"
#include "support/ScopedWatchdog.h"

#include <atomic>

namespace tarvelo::test
{
namespace
{
using state::ContentKind;
constexpr int kWaitMs = 20000;
constexpr const char* kImported = "Content imported. Your current sound is unchanged.";

// The content choosers' launches for one scope: recorded, never shown.
class ScopedChooserLaunches
{
public:
    ScopedChooserLaunches()
        : previous (ui::replaceContentChooserLaunch ([this] (juce::FileChooser&, int flags, std::function<void (const juce::FileChooser&)>)
                                                     { launchedFlags.push_back (flags); }))
    {
    }
    // The recording function points at this object, so the former launch has to be back in place
    // before the object goes. Copying is disabled for the same reason.
    ~ScopedChooserLaunches() { ui::replaceContentChooserLaunch (std::move (previous)); }
    ScopedChooserLaunches (const ScopedChooserLaunches&) = delete;
    ScopedChooserLaunches& operator= (const ScopedChooserLaunches&) = delete;

    // Has to stay declared before previous: initializing previous installs the recorder, which
    // writes into this vector. The chooser's callback is ignored, so a test ends a choice itself
    // through finishContentChoice().
    std::vector<int> launchedFlags;

private:
    ui::ContentChooserLaunch previous;
};

// Holds the skin list worker until released, so a test acts between a result and its list refresh.
class SkinListHold
{
public:
    SkinListHold()
    {
        // The job holds its own reference to the flag, so it can go on polling after this object
        // is destroyed. It gives up after kWaitMs, so a flag that is never set cannot block the
        // worker for good.
        skin::skinListJobPool().addJob ([flag = released]
                                        {
                                            for (int waited = 0; ! flag->load() && waited < kWaitMs; waited += 2)
                                                juce::Thread::sleep (2);
                                        });
    }
    // Releases on every way out of the scope, including an ASSERT that leaves the test early.
    ~SkinListHold() { release(); }
    SkinListHold (const SkinListHold&) = delete;
    SkinListHold& operator= (const SkinListHold&) = delete;
    void release() { released->store (true); }

private:
    std::shared_ptr<std::atomic<bool>> released = std::make_shared<std::atomic<bool>> (false);
};

class EditorContentImport : public SkinMountingFixture
{
protected:
    ui::ContentImportPanel* importPanel() const
    {
        return dynamic_cast<ui::ContentImportPanel*> (editor->findChildWithID (ui::importtext::kPanelId));
    }

    // Opens an import of the package and brings it to its review.
    ui::ContentImportPanel& reviewImport (const juce::File& package, size_t call)
    {
        editor->importPresetBank (package);
        auto* panel = importPanel();
        // The function returns a reference, so ASSERT_NE, which returns without a value, cannot be
        // used here.
        if (panel == nullptr)
            throw std::logic_error ("no import card");
        PlanBuilder b;
        b.named ("Night", 10).item (ContentKind::skins, kSkinId);
        fake.answerPlan (call, b.plan);
        EXPECT_TRUE (pumpMessagesUntil ([panel] { return panel->hasPlan(); }, kWaitMs));
        return *panel;
    }

    // Installs the reviewed import with the result and runs what follows it up to the end of the
    // expansion list refresh.
    void finishImport (ui::ContentImportPanel& panel, size_t installCall, FakeContentOperations::Result result)
    {
        // Empties the list first, so that finding the skin in it again proves a refresh after this
        // install. The test must have installed a bank skin with this id, or the wait runs out.
        settingsButtonOf (*editor).setExpansionSkins ({});
        panel.install();
        fake.answerResult (installCall, std::move (result));
        ASSERT_TRUE (pumpMessagesUntil ([this] { return settingsButtonOf (*editor).listsExpansionSkin (kSkinId); }, kWaitMs));
        pumpPendingMessages();
    }

    // Names exactly one skin, the case in which the editor switches to it. Adding a second id
    // turns it into an import without a single skin.
    FakeContentOperations::Result skinResult() const
    {
        FakeContentOperations::Result result;
        result.message = "Installed 1 skin.";
        result.skinIds.add (kSkinId);
        result.activeSkin.skinId = kSkinId;
        result.activeSkin.verificationKey = "verified-key";
        result.activeSkin.manifestSha256 = juce::String::repeatedString ("c", 64);
        result.activeSkin.manifestFile = base.getChildFile ("Night/skin.json");
        result.activeSkin.projection = "projection";
        result.activeSkin.package = package;
        return result;
    }

    static constexpr const char* kSkinId = "expansion.night";
    ScopedWatchdog watchdog { "an editor content import test", 120000 };
    FakeContentOperations fake;
    const juce::File packages = temp.file ("packages");
    const juce::File night = packages.getChildFile ("Night.quorvanelibrary");
    const juce::File other = packages.getChildFile ("Other.zip");
    const std::shared_ptr<const skin::native::Package> package = std::make_shared<const skin::native::Package>();
};

TEST_F (EditorContentImport, OneChooserAtATimeAndADismissedOneAllowsTheNext)
{
    const ScopedChooserLaunches launches;
    auto& e = open();
    using Browser = juce::FileBrowserComponent;
    e.choosePresetBankFile (false);
    e.choosePresetBankFile (false);
    e.choosePresetBankFile (true);
    ASSERT_EQ (launches.launchedFlags, std::vector<int> { Browser::openMode | Browser::canSelectFiles | Browser::canSelectDirectories })
        << "requests while a chooser is open are ignored";

    // An empty file means that the chooser was dismissed. The flag tells a save (true) from an
    // open (false) and matches the one given to choosePresetBankFile().
    e.finishContentChoice (false, {});
    e.choosePresetBankFile (true);
    EXPECT_EQ (launches.launchedFlags.size(), 1u) << "released by a posted message, not in its own callback";
    pumpPendingMessages();
    e.choosePresetBankFile (true);
    ASSERT_EQ (launches.launchedFlags.size(), 2u);
    EXPECT_EQ (launches.launchedFlags[1], Browser::saveMode | Browser::canSelectFiles | Browser::warnAboutOverwriting);
    EXPECT_EQ (importPanel(), nullptr) << "a dismissed chooser imports nothing";

    e.finishContentChoice (true, {});
    pumpPendingMessages();
    e.choosePresetBankFile (false);
    // This choice carries a file, so it starts an inspection as call 0, which is answered at the
    // end of the test.
    e.finishContentChoice (false, night);
    ASSERT_NE (importPanel(), nullptr) << "a chosen file goes to the import";
    EXPECT_EQ (importPanel()->getSource(), night);
    EXPECT_EQ (fake.call (0).base, base) << "the user preset folder is the library base";
    fake.answerFailure (0, "x");
}

TEST_F (EditorContentImport, ASecondImportWhileTheCardShowsIsRefusedOneAfterCancelReplacesIt)
{
    auto& e = open();
    e.importPresetBank (night);
    auto* first = importPanel();
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (first->isVisible());
    EXPECT_TRUE (first->isAlwaysOnTop());
    EXPECT_EQ (first->getBounds(), ui::ContentImportPanel::placementIn (e.getLocalBounds()));

    e.importPresetBank (other);
    EXPECT_EQ (importPanel(), first);
    EXPECT_EQ (first->getSource(), night);
    EXPECT_EQ (noticeText (e), "Finish or close the current import before dropping another package.");
    fake.call (0);
    pumpPendingMessages();
    EXPECT_EQ (fake.calls(), 1u) << "the running import is not disturbed";
    EXPECT_FALSE (fake.call (0).cancel());

    // Cancelling only hides the card. A visible card refuses the next package, while a hidden one
    // is replaced by it, so first must not be used after the next import.
    first->cancel();
    EXPECT_EQ (importPanel(), first) << "the hidden card stays until the next import";
    e.importPresetBank (other);
    auto* second = importPanel();
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->getSource(), other);
    EXPECT_TRUE (second->isVisible());
    EXPECT_EQ (fake.call (1).source, other);
    // Counts the children because a lookup by id returns one match and would not reveal a leftover
    // card.
    int cards = 0;
    for (auto* child : e.getChildren())
        cards += dynamic_cast<ui::ContentImportPanel*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (cards, 1);
    fake.answerFailure (0, "x");
    fake.answerFailure (1, "x");
}

TEST_F (EditorContentImport, AnImportedSkinIsStoredWithItsSignatureAndShown)
{
    installBankSkin ("Bank N", skinWithId (kSkinId));
    auto& e = open();
    auto& panel = reviewImport (night, 0);
    panel.install();
    fake.answerResult (1, skinResult());
    // The notice is waited for because it comes at the end of the chain, when the skin has been
    // switched and the card closed.
    ASSERT_TRUE (pumpMessagesUntil ([&e] { return noticeText (e) == kImported; }, kWaitMs));

    EXPECT_EQ (skin::SkinPreference::shared()->getSkinId(), kSkinId) << "switched to the imported skin";
    EXPECT_FALSE (panel.isVisible()) << "the completion closes the card";
    const auto* entry = e.getNativeArtwork().findMain (kSkinId);
    ASSERT_NE (entry, nullptr);
    const auto manifest = base.getChildFile ("Night/skin.json").getFullPathName();
    // The signature joins skin id, manifest path, manifest digest, verification key and "playback"
    // with line breaks. A change in any of them gives another signature.
    EXPECT_EQ (entry->signature, juce::String (kSkinId) + "\n" + manifest + "\n" + juce::String::repeatedString ("c", 64)
                                     + "\nverified-key\nplayback");
    // Compares pointers: the entry has to share the very package the result delivered, not hold an
    // equal one.
    EXPECT_EQ (entry->package, package);
    EXPECT_EQ (entry->manifestPath, manifest);
    EXPECT_EQ (entry->manifestSha256, juce::String::repeatedString ("c", 64));
    EXPECT_EQ (entry->projection, juce::var ("projection"));
    EXPECT_FALSE (entry->proofAllowed);
}

// With the skin unchanged the imported skin is selected (the preference's broadcast reloads it) or,
// when it is the choice already, reloaded; an import without a single skin reloads a chosen
// expansion so that a reinstalled one shows its new files, and leaves a built-in skin alone.
TEST_F (EditorContentImport, TheSkinStepReloadsWhatTheImportChanged)
{
    installBankSkin ("Bank N", skinWithId (kSkinId));
    auto& e = openWithSessions();
    const struct
    {
        // The four rows cover another skin chosen, the imported skin already chosen, and two ids
        // in the result with an expansion or a built-in skin chosen. Only a result with a single
        // skin closes the card.
        const char* chosen;
        bool singleSkin;
        bool reloads;
        bool closesCard;
    } cases[] = {
        { "silver-console", true, true, true },
        { kSkinId, true, true, true },
        { kSkinId, false, true, false },
        { "ember-walnut", false, false, false },
    };
    size_t inspection = 0;
    for (const auto& c : cases)
    {
        ASSERT_TRUE (preference()->setSkin (c.chosen, {}));
        // Has to run before the reloads are counted, or the reload caused by setSkin would pass
        // for one caused by the import.
        pumpPendingMessages(); // the choice's own reload
        auto& panel = reviewImport (night, inspection);
        const auto before = reloads.held.size();
        auto result = skinResult();
        if (! c.singleSkin)
            result.skinIds.add ("expansion.other");
        finishImport (panel, inspection + 1, std::move (result));
        inspection += 2;
        pumpPendingMessages(); // a switch's broadcast

        EXPECT_EQ (reloads.held.size() > before, c.reloads) << c.chosen << " " << c.singleSkin;
        // A single imported skin is requested by its own id; otherwise the skin that was already
        // chosen is requested again.
        if (c.reloads)
            EXPECT_EQ (reloads.held.back().request.requestedId, c.singleSkin ? juce::String (kSkinId) : juce::String (c.chosen));
        EXPECT_EQ (panel.isVisible(), ! c.closesCard) << c.chosen << " " << c.singleSkin;
        EXPECT_EQ (preference()->getSkinId(), c.singleSkin ? juce::String (kSkinId) : juce::String (c.chosen));
        // The rows with two ids leave the card visible, and a visible card would refuse the import
        // of the next round.
        panel.cancel();
    }
}

// The user picks another skin before the result arrives, or between it and the end of the list
// refresh: the imported skin is neither stored nor shown, and the card keeps the result.
TEST_F (EditorContentImport, ASkinChoiceChangedDuringTheImportKeepsTheSkinStepFromActing)
{
    installBankSkin ("Bank N", skinWithId (kSkinId));
    auto& e = open();
    auto& preference = *skin::SkinPreference::shared();
    size_t inspection = 0;
    for (const auto changedBeforeResult : { true, false })
    {
        ASSERT_TRUE (preference.setSkin ("silver-console", {}));
        auto& panel = reviewImport (night, inspection);
        panel.install();
        // Set up before the result is delivered, so the list refresh that follows cannot finish
        // before the test has changed the skin.
        SkinListHold hold;
        if (changedBeforeResult)
            ASSERT_TRUE (preference.setSkin ("ember-walnut", {}));
        fake.answerResult (inspection + 1, skinResult());
        inspection += 2;
        // The plan goes as soon as the card takes the result, while the refresh still waits behind
        // the hold. A change made now falls exactly between the two.
        ASSERT_TRUE (pumpMessagesUntil ([&panel] { return ! panel.hasPlan(); }, kWaitMs)) << "the result has arrived";
        if (! changedBeforeResult)
            ASSERT_TRUE (preference.setSkin ("black-console", {}));
        hold.release();
        ASSERT_TRUE (pumpMessagesUntil ([&e] { return settingsButtonOf (e).listsExpansionSkin (kSkinId); }, kWaitMs));
        pumpPendingMessages();

        // The two rounds end on different skins, ember-walnut and black-console, so the check is
        // only that the imported one was not stored.
        EXPECT_NE (preference.getSkinId(), juce::String (kSkinId)) << changedBeforeResult;
        EXPECT_EQ (e.getNativeArtwork().findMain (kSkinId), nullptr) << changedBeforeResult;
        EXPECT_TRUE (panel.isVisible()) << changedBeforeResult;
        EXPECT_NE (noticeText (e), juce::String (kImported)) << changedBeforeResult;
        panel.cancel();
        // Clears this round's entry; otherwise the next round's wait for the skin would be met
        // before its own refresh had run.
        settingsButtonOf (e).setExpansionSkins ({});
    }
}
} // namespace
} // namespace tarvelo::test
