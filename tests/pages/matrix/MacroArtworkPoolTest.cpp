#include "pages/matrix/MacroArtworkJob.h"
#include "pages/matrix/MacroArtworkPool.h"
#include "pages/matrix/MatrixMacroArtwork.h"
#include "support/MacroArtworkFixture.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <atomic>

namespace tarvelo::ui
{
namespace
{
constexpr int kReadDelayMs = 20; // 516 frames: ten seconds of load, twice the pool's exit wait
constexpr int kWaitMs = 30'000;

// Argument: the manifest. Starts a slow load and returns once its first frame is read: the process
// exits with the load running.
const tarvelo::test::ChildRole exitWithMacroArtworkLoad { "exitWithMacroArtworkLoad", [] (const juce::StringArray& args,
                                                                                             const tarvelo::test::Mailbox& mailbox) {
    static std::atomic<bool> reading { false };
    skin::native::replaceMatrixMacroFrameReader ([] (const juce::File& file, std::size_t maxBytes) {
        reading = true;
        juce::Thread::sleep (kReadDelayMs);
        return platform::readRegularFile (file, maxBytes);
    });
    if (! queueMacroArtworkLoad ({ {}, juce::File (args[0]), false, std::make_shared<std::atomic<bool>> (false) }))
        return 3;
    const auto until = juce::Time::getMillisecondCounter() + kWaitMs;
    while (! reading)
    {
        if (juce::Time::getMillisecondCounter() > until)
            return 4;
        juce::Thread::sleep (1);
    }
    mailbox.post ("exiting");
    return 0;
} };

TEST (MacroArtworkPool, AProcessExitsAtOnceWithALoadRunning)
{
    const tarvelo::test::MacroArtworkFixture fixture;
    tarvelo::test::TestChildProcess child ("exitWithMacroArtworkLoad", { fixture.manifest.getFullPathName() });
    ASSERT_TRUE (child.started());
    ASSERT_TRUE (child.waitFor ("exiting", kWaitMs)) << child.output();
    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto exitCode = child.waitForExit (kWaitMs);
    const auto elapsedMs = juce::Time::getMillisecondCounterHiRes() - started;
    EXPECT_EQ (exitCode, std::optional<juce::uint32> (0)) << child.output();
    EXPECT_LT (elapsedMs, 4000.0); // the load stops at its next frame; the pool's 5 s wait never runs out
}

TEST (MacroArtworkPool, OneThreadForEveryPage)
{
    EXPECT_EQ (macroArtworkPool().getNumThreads(), 1);
    EXPECT_EQ (&macroArtworkPool(), &macroArtworkPool());
}
} // namespace
} // namespace tarvelo::ui
