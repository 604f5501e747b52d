/*
 * Sends 24 skin choices and periodic page reopenings to two editors while their reloads run on the
 * real job pool, then waits until the pool is empty and neither editor is loading. Only the
 * settled state is checked: the last load of each session and the match between shared and own
 * generation.
 */
#include "SkinMountingFixture.h"

#include "editor/skins/BuiltInSkins.h"

#include "support/ScopedWatchdog.h"

namespace tarvelo::test
{
namespace
{
// The reload worker runs the jobs of two editors while the message thread moves both generations
// on, by new choices and by remounts; run under ThreadSanitizer.
class SkinMountingConcurrency : public SkinMountingFixture
{
protected:
    void SetUp() override
    {
        SkinMountingFixture::SetUp();
        // The holding queue was installed when the fixture's members were built, so it has to be
        // replaced here, before an editor opens.
        skin::replaceSkinReloadQueue ({}); // the real worker, not the held reloads
    }
};

TEST_F (SkinMountingConcurrency, ReloadsOfTwoEditorsWhileTheirGenerationsMove)
{
    const ScopedWatchdog watchdog ("reloads of two editors", 120000);
    auto& first = openWithSessions();
    auto& second = openSecondWithSessions();
    constexpr int kChoices = 24;
    for (int i = 1; i <= kChoices; ++i)
    {
        // Runs 1, 2, 0, 1 and so on, so neighbouring choices differ; the last is 24 % 3 = 0.
        preference()->setBuiltInSkin (i % 3);
        pumpPendingMessages();
        if (i % 4 == 0)
        {
            second.getArtboard().closeProductionPanel();
            second.getArtboard().openProductionPanel();
        }
        if (i % 5 == 0)
            pumpMessagesUntil ([] { return skin::skinReloadJobPool().getNumJobs() == 0; }, 1);
    }
    ASSERT_TRUE (pumpMessagesUntil (
        [&first, &second]
        {
            return skin::skinReloadJobPool().getNumJobs() == 0 && ! first.getNativeSkinState().loading
                   && ! second.getNativeSkinState().loading;
        },
        60000));

    const auto finalChoice = skin::builtInSkinId (kChoices % 3);
    for (const auto* sessionLog : { log.get(), secondLog.get() })
    {
        ASSERT_FALSE (sessionLog->loads.empty());
        EXPECT_TRUE (sessionLog->loads.back().manifest.getFullPathName().contains (finalChoice));
    }
    EXPECT_EQ (first.getNativeSkinState().sharedGeneration->load(), first.getNativeSkinState().reloadGeneration);
    EXPECT_EQ (second.getNativeSkinState().sharedGeneration->load(), second.getNativeSkinState().reloadGeneration);
}
} // namespace
} // namespace tarvelo::test
