#include "content/ContentJobPool.h"

#include "content/ClosingJobPool.h"
#include "content/ContentLibrary.h"

namespace tarvelo::state
{
namespace
{
JobPoolGate gate;

juce::ThreadPool& makePool()
{
    // Everything the jobs use is made first, so that it is destroyed after the pool at exit; so is
    // JUCE's per-thread bookkeeping, which a pool thread still starting up must never find gone.
    ContentLibrary::retainSharedState();
    juce::ignoreUnused (juce::Thread::getCurrentThread());
    static ClosingJobPool pool (gate, 2);
    return pool;
}
} // namespace

juce::ThreadPool& contentJobPool()
{
    static juce::ThreadPool& pool = makePool();
    return pool;
}

bool addContentJobUnlessClosing (std::unique_ptr<juce::ThreadPoolJob> job)
{
    return addJobUnlessClosing (contentJobPool(), gate, std::move (job));
}
} // namespace tarvelo::state
