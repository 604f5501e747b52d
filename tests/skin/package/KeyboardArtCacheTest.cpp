/*
 * Exercises the byte budget of keyboard art, the cache that shares loaded art by manifest digest,
 * and the lock that makes a second load wait for the first. Fixtures write a manifest with 32
 * frames to disk, and a decode hook counts how many frames a load really reads, which tells a
 * cache hit from a fresh load. The cache does not keep art alive, so tests that expect a hit hold
 * the returned pointer. The cache and the hook are process-wide.
 */
#include "skin/art/ArtTexts.h"
#include "skin/package/KeyboardArt.h"
#include "skin/package/KeyboardArtCache.h"
#include "skin/package/PackageTexts.h"
#include "support/KitKeyboardArt.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace
{
using namespace tarvelo;
using skin::kit::KeyboardArtLayout;
using skin::native::KeyboardArt;
using test::KeyboardArtFixture;
namespace text = skin::native::packageText;
namespace artText = skin::native::artText;

// The canvas is larger than any bounds used here, so height changes the decoded size without
// pushing the keyboard off the canvas. Each row costs 1,024 x 4 x 32 = 131,072 bytes.
KeyboardArtLayout wideKeyboard (int height)
{
    KeyboardArtLayout layout;
    layout.canvasWidth = 1100;
    layout.canvasHeight = 900;
    layout.bounds = { 0, 0, 1024, height };
    return layout;
}

// A listed digest does not prove that its art is alive: an entry can stay after the last holder
// has let go.
bool cacheHolds (const juce::String& digest)
{
    const auto keys = skin::native::keyboardArtCache().digests();
    return std::find (keys.begin(), keys.end(), digest) != keys.end();
}

// 1,024 × 200 needs 32 × 819,200 = 26,214,400 bytes; the budget is checked before any frame is read.
TEST (KeyboardArtBudget, IsCheckedBeforeAnyDecode)
{
    KeyboardArtFixture fixture (wideKeyboard (200));
    fixture.write();
    const test::CountedFrameDecodes hook;
    const auto art = fixture.load (30'000'000);
    EXPECT_EQ (art->decodedBytes, 26'214'400);
    EXPECT_EQ (hook.decodes(), 32);

    KeyboardArtFixture absentFrames (wideKeyboard (200));
    absentFrames.writer.set ("label", "without frames"); // another digest, so nothing comes from the cache
    absentFrames.write();
    // With the frames gone, reading one would fail with some other text, so the budget text shows
    // that the check came first.
    absentFrames.folder.file ("keyboard").deleteRecursively();
    // One byte less than the 26,214,400 this keyboard needs.
    EXPECT_EQ (absentFrames.loadFailure (26'214'399), text::kKeyboardBudgetExceeded);
    EXPECT_EQ (hook.decodes(), 32);
}

// 96 MiB bounds the keyboard whatever the caller can spend: 1,024 × 768 fits it exactly.
TEST (KeyboardArtBudget, NinetySixMebibytesBoundEveryKeyboard)
{
    // 768 rows take 768 x 131,072 = 100,663,296 bytes, which is exactly 96 MiB; one more row goes
    // over by 131,072.
    for (const auto& [height, failure] : { std::pair<int, const char*> { 769, text::kKeyboardBudgetExceeded }, { 768, "" } })
    {
        KeyboardArtFixture fixture (wideKeyboard (height));
        fixture.write();
        EXPECT_EQ (fixture.loadFailure(), failure) << height;
    }
}

TEST (KeyboardArtCache, ASecondLoadReturnsTheHeldArtWithoutReadingFrames)
{
    KeyboardArtFixture fixture;
    fixture.write();
    const auto first = fixture.load();
    fixture.folder.file ("keyboard").deleteRecursively();
    const test::CountedFrameDecodes hook;
    // A hit is charged against the caller's budget too: exactly the art's size passes, and one
    // byte less is refused below although nothing has to be decoded.
    EXPECT_EQ (fixture.load (std::uint64_t (first->decodedBytes)), first);
    EXPECT_EQ (hook.decodes(), 0);
    EXPECT_EQ (fixture.loadFailure (std::uint64_t (first->decodedBytes) - 1), artText::kSkinBudgetExceeded);
}

TEST (KeyboardArtCache, ArtIsKeptOnlyByItsHolders)
{
    KeyboardArtFixture fixture;
    fixture.write();
    // The returned pointer is a temporary and the sole owner, so the art is gone after this
    // statement. A cache that owned its art would keep it from expiring.
    std::weak_ptr<const KeyboardArt> weak = fixture.load();
    EXPECT_TRUE (weak.expired());
    const test::CountedFrameDecodes hook;
    EXPECT_NE (fixture.load(), nullptr);
    EXPECT_EQ (hook.decodes(), 32);
}

TEST (KeyboardArtCache, TheSeventeenthEvictsTheSmallestDigestAndItsArtStaysValid)
{
    std::vector<std::unique_ptr<KeyboardArtFixture>> fixtures;
    // Holding every piece of art keeps the 16 entries alive, so the seventeenth load finds no dead
    // entry to sweep and has to evict a live one.
    std::vector<std::shared_ptr<const KeyboardArt>> held;
    for (int i = 0; i < 17; ++i)
    {
        fixtures.push_back (std::make_unique<KeyboardArtFixture>());
        // The label changes the manifest's text and with it the digest, which gives 17 separate
        // keys.
        fixtures.back()->writer.set ("label", i);
        fixtures.back()->write();
    }
    for (int i = 0; i < 16; ++i)
        held.push_back (fixtures[std::size_t (i)]->load());
    auto smallest = held.front()->manifestSha256;
    for (const auto& art : held)
        smallest = std::min (smallest, art->manifestSha256);
    ASSERT_TRUE (cacheHolds (smallest));

    held.push_back (fixtures.back()->load());
    EXPECT_EQ (skin::native::keyboardArtCache().digests().size(), 16u);
    EXPECT_FALSE (cacheHolds (smallest));
    EXPECT_TRUE (cacheHolds (held.back()->manifestSha256));
    const auto evicted = std::find_if (held.begin(), held.end(), [&] (const auto& art) { return art->manifestSha256 == smallest; });
    ASSERT_NE (evicted, held.end());
    // The shift drops the lowest byte of the mask colour and the OR sets full alpha: 0x102030FF
    // becomes 0xFF102030. Reading a pixel shows that eviction removed the entry and not the art
    // its holder still uses.
    EXPECT_EQ ((*evicted)->frames[9].getPixelAt (1, 1).getARGB(), (skin::kit::KeyboardArtWriter::maskColour (9) >> 8) | 0xFF000000u);
}

TEST (KeyboardArtCache, AFailedLoadLeavesTheCacheAsItWas)
{
    KeyboardArtFixture kept;
    kept.write();
    const auto art = kept.load();
    KeyboardArtFixture gone;
    gone.writer.set ("label", "gone");
    gone.write();
    (void) gone.load(); // its entry stays until a later load sweeps it
    const auto before = skin::native::keyboardArtCache().digests();

    KeyboardArtFixture failing;
    // Makes one pixel of a late frame transparent, so the load fails after the cache lookup, while
    // it is working through the frames.
    failing.writer.frame (30).pixel (0, 0)[3] = 0;
    failing.write();
    EXPECT_EQ (failing.loadFailure(), text::kKeyboardNotOpaque);
    // Equal lists mean that the failed load added no entry and did not sweep the dead one.
    EXPECT_EQ (skin::native::keyboardArtCache().digests(), before);
    EXPECT_TRUE (cacheHolds (gone.written.sha256));
}

// Holds every frame decode until released.
class HeldFrameDecodes
{
public:
    HeldFrameDecodes()
    {
        // The count is reset and the hold set before the hook goes in, so the first decode is
        // already held and counted from zero.
        calls().store (0);
        holding().store (true);
        KeyboardArt::frameDecodeHook.store (&hold);
    }
    ~HeldFrameDecodes()
    {
        // Decoding threads must be let out of the hook first, or they would sleep in it for good.
        release();
        KeyboardArt::frameDecodeHook.store (nullptr);
    }
    HeldFrameDecodes (const HeldFrameDecodes&) = delete;
    HeldFrameDecodes& operator= (const HeldFrameDecodes&) = delete;

    void release() { holding().store (false); }
    [[nodiscard]] int decodes() const { return calls().load(); }

private:
    static std::atomic<int>& calls()
    {
        static std::atomic<int> count { 0 };
        return count;
    }
    static std::atomic<bool>& holding()
    {
        static std::atomic<bool> flag { false };
        return flag;
    }
    static void hold (int)
    {
        // Counted before it blocks, so a test can see that a decode has begun while it is still
        // held.
        calls().fetch_add (1);
        while (holding().load())
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
};

// Has no time limit of its own and relies on the caller's watchdog.
template <typename Condition>
void waitFor (Condition condition)
{
    while (! condition())
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
}

TEST (KeyboardArtConcurrency, ASecondLoadWaitsForTheFirstAndGetsItsArt)
{
    const test::ScopedWatchdog watchdog ("keyboard art lock", 20'000);
    KeyboardArtFixture fixture;
    fixture.write();
    HeldFrameDecodes hook;

    std::shared_ptr<const KeyboardArt> first, second;
    std::thread firstLoad ([&] { first = fixture.load(); });
    // The second load may start only when the first is among its frames and so already inside the
    // lock.
    waitFor ([&] { return hook.decodes() > 0; });

    // The second load's cancel check runs once before the cache lock and once after it.
    std::atomic<int> secondChecks { 0 };
    // The comma expression counts the call and then answers false, so this load is watched but not
    // cancelled.
    std::thread secondLoad ([&] { second = fixture.load (test::kWholeSkinBudget, [&] { return ++secondChecks, false; }); });
    waitFor ([&] { return secondChecks.load() > 0; });
    // Gives the second load time to get past the lock if it could. Its check count staying at 1
    // shows that it is still waiting.
    std::this_thread::sleep_for (std::chrono::milliseconds (200));
    EXPECT_EQ (secondChecks.load(), 1);
    EXPECT_LE (hook.decodes(), 4);

    hook.release();
    firstLoad.join();
    secondLoad.join();
    // 32 is one load's worth of frames, so the second load took the art from the cache.
    EXPECT_EQ (hook.decodes(), 32);
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (second, first);
    EXPECT_EQ (secondChecks.load(), 2);
}
} // namespace
