/*
 * Decodes one 64-chunk package 20 times while a second thread keeps flipping the flag that the
 * cancel check reads. A run either finishes or ends with the superseded sentence, depending on the
 * answers the decode happened to see. A last decode that nothing cancels must still give all 64
 * images.
 */
#include "skin/art/ArtTexts.h"
#include "support/KitArtPackage.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace tarvelo;
namespace text = skin::native::artText;

TEST (ArtDecodingConcurrency, DecodesWhileAnotherThreadFlipsTheCancelAnswer)
{
    const test::ScopedWatchdog watchdog ("art decoding under a flipping cancel check", 120'000);
    const test::UnsetDecodeWorkers unset;
    test::KitArtPackage art;
    art.addKnobPatches (64);
    art.write();

    std::atomic<bool> cancelled { false }, done { false };
    std::thread flipper ([&] {
        while (! done.load())
        {
            cancelled.store (! cancelled.load());
            std::this_thread::yield();
        }
    });
    int finished = 0, superseded = 0;
    for (int run = 0; run < 20; ++run)
    {
        const auto failure = art.decodeFailure ([&cancelled] { return cancelled.load(); });
        if (failure.empty())
            ++finished;
        else
        {
            EXPECT_EQ (failure, text::kArtDecodeSuperseded);
            ++superseded;
        }
    }
    // Set before the join: the flipper loops until it sees done, so joining first would wait
    // forever.
    done.store (true);
    flipper.join();
    EXPECT_EQ (finished + superseded, 20);

    // Still whole once nothing cancels.
    const auto decoded = art.decode ([] { return false; });
    EXPECT_EQ (decoded.images.size(), 64u);
}
} // namespace
