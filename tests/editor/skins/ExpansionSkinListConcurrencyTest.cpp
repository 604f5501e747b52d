/*
 * Puts two editors' list refreshes under load while a second thread keeps installing and deleting
 * bank skins in the same folder. All 24 requests are queued first, and the completions then run
 * while the test pumps messages. Each completion counts itself for its editor and checks that the
 * one skin nobody touches is in the menu.
 */
#include "SkinEditorFixture.h"

#include "support/ScopedWatchdog.h"

#include <atomic>
#include <thread>

namespace tarvelo::test
{
namespace
{
constexpr int kRefreshesPerEditor = 12;

class ExpansionSkinListConcurrency : public SkinEditorFixture
{
};

// Two editors refresh their lists at once while another thread adds and removes bank skins: every
// request of each editor gets its own completion, with the list it brought in the button.
TEST_F (ExpansionSkinListConcurrency, TwoEditorsRefreshWhileTheFolderChanges)
{
    const ScopedWatchdog watchdog ("two editors refreshing their expansion lists", 240000);
    // Installed before the other thread starts, and that thread only touches folders named "Bank"
    // and a number, so every list has to contain it.
    installBankSkin ("Steady", skinWithId ("expansion.steady"));

    auto& first = open();
    auto& second = openSecond();

    std::atomic<bool> changing { true };
    std::thread changer ([this, &changing] {
        for (int round = 0; changing.load(); ++round)
        {
            const auto name = "Bank " + juce::String (round % 4);
            installBankSkin (name, skinWithId ("expansion.round" + juce::String (round % 4)));
            // Deletes the folder installed two rounds earlier: round 2 writes Bank 2 and removes
            // Bank 0. From the second round on, two banks remain after each round.
            base.getChildFile ("Bank " + juce::String ((round + 2) % 4)).deleteRecursively();
        }
    });

    std::array<int, 2> completions {};
    std::array<bool, 2> steadyListed { true, true };
    const std::array<TarveloAudioProcessorEditor*, 2> editors { &first, &second };
    for (int request = 0; request < kRefreshesPerEditor; ++request)
        for (size_t e = 0; e < editors.size(); ++e)
        {
            auto& button = settingsButtonOf (*editors[e]);
            // The index is captured by value because the loop has moved on by the time the
            // completion runs.
            button.beforeMenuOpens ([&, e, &button = button] {
                ++completions[e];
                juce::StringArray ids;
                const auto menu = button.buildMenu (ids);
                // Once false it stays false, so a single list without the steady skin fails the
                // test.
                steadyListed[e] = steadyListed[e] && ids.contains ("expansion.steady");
            });
        }

    const auto done = pumpMessagesUntil (
        [&completions] { return completions[0] == kRefreshesPerEditor && completions[1] == kRefreshesPerEditor; }, 180000);
    changing = false;
    // The thread is joined before any assertion can return from the test: destroying a std::thread
    // that is still joinable ends the process.
    changer.join();
    ASSERT_TRUE (done) << completions[0] << " and " << completions[1];
    EXPECT_TRUE (steadyListed[0]);
    EXPECT_TRUE (steadyListed[1]);
    secondEditor.reset();
}
} // namespace
} // namespace tarvelo::test
