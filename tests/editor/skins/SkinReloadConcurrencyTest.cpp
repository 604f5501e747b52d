/*
 * Posts 16 reloads for each of two editors while their generations keep rising, and records what
 * reaches the handlers. Each rig has its own generation, so a new request outdates only earlier
 * ones of the same editor. Results in between may or may not arrive.
 */
#include "SkinEditorFixture.h"
#include "SkinReloadFixture.h"

#include "support/ScopedWatchdog.h"

#include <chrono>
#include <thread>

namespace tarvelo::test
{
namespace
{
constexpr int kReloadsPerEditor = 16;

class SkinReloadConcurrency : public SkinEditorFixture
{
};

// Two editors post reloads, each over its own generation, which the message thread bumps while the
// jobs run: only current results arrive, and the last reload of each editor arrives.
TEST_F (SkinReloadConcurrency, TwoEditorsReloadWhileTheirGenerationsMove)
{
    const ScopedWatchdog watchdog ("two editors reloading their skins", 240000);
    auto& first = open();
    auto& second = openSecond();

    // Both rigs name the same folder, so writing the skins once is enough.
    SkinReloadRig firstRig { temp.file ("skins") }, secondRig { temp.file ("skins") };
    writeAllBuiltInSkins (firstRig.skinRootFolder);
    installBankSkin ("Bank", skinWithId ("expansion.shared"));
    const CountingVerifier counting;

    struct Arrival
    {
        TarveloAudioProcessorEditor* editor;
        juce::int64 generation;
        bool current;
    };
    std::vector<Arrival> arrivals;
    const auto handlerFor = [&arrivals] (const SkinReloadRig& rig) -> skin::SkinReloadResultHandler {
        // Compares on arrival, since the generation may have moved after the job finished.
        return [&arrivals, generation = rig.generation] (TarveloAudioProcessorEditor& target, skin::SkinReloadResult result) {
            arrivals.push_back ({ &target, result.generation, result.generation == generation->load() });
        };
    };
    const auto post = [&] (TarveloAudioProcessorEditor& target, SkinReloadRig& rig, int round) {
        // Raised before the request is made, so the request carries the new number and those
        // before it become stale.
        rig.generation->fetch_add (1);
        auto made = rig.request (base, round % 2 == 0 ? "expansion.shared" : "ember-walnut");
        made.editor = &target;
        skin::queueSkinReload (std::move (made), handlerFor (rig), counting.verifier());
    };
    for (int round = 0; round < kReloadsPerEditor; ++round)
    {
        post (first, firstRig, round);
        // The offset makes the editors differ in each round: in round 0 the first asks for
        // expansion.shared, the second for ember-walnut.
        post (second, secondRig, round + 1);
        pumpPendingMessages();
    }
    ASSERT_TRUE (pumpMessagesUntil ([] { return skin::skinReloadJobPool().getNumJobs() == 0; }, 120000));
    // An empty pool means only that the jobs are done; their last messages may still be queued.
    pumpPendingMessages();

    int lastOfFirst = 0, lastOfSecond = 0;
    for (const auto& arrival : arrivals)
    {
        EXPECT_TRUE (arrival.current);
        if (arrival.editor == &first && arrival.generation == firstRig.generation->load())
            ++lastOfFirst;
        if (arrival.editor == &second && arrival.generation == secondRig.generation->load())
            ++lastOfSecond;
    }
    EXPECT_EQ (lastOfFirst, 1);
    EXPECT_EQ (lastOfSecond, 1);
}
} // namespace
} // namespace tarvelo::test
