#include "pages/matrix/MacroArtworkPool.h"

#include "content/ClosingJobPool.h"
#include "platform/SystemSha256.h"

namespace tarvelo::ui
{
namespace
{
state::JobPoolGate gate;

juce::ThreadPool& makePool()
{
    // Made before the pool, so destroyed after it at exit: libcrypto's clean-up, which the frame
    // digests use; the framework's identifier pool, which the manifest's keys enter; and JUCE's
    // per-thread bookkeeping, which a pool thread still starting up must never find gone.
    { const platform::SystemSha256 initialise; }
    juce::ignoreUnused (juce::StringPool::getGlobalPool());
    juce::ignoreUnused (juce::Thread::getCurrentThread());
    static state::ClosingJobPool pool (gate, 1);
    return pool;
}
} // namespace

juce::ThreadPool& macroArtworkPool()
{
    static juce::ThreadPool& pool = makePool();
    return pool;
}

bool addMacroArtworkJobUnlessClosing (std::unique_ptr<juce::ThreadPoolJob> job)
{
    return state::addJobUnlessClosing (macroArtworkPool(), gate, std::move (job));
}
} // namespace tarvelo::ui
