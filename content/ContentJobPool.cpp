#include "content/ContentJobPool.h"

#include "content/ContentLibrary.h"

namespace tarvelo::state
{
namespace
{
juce::ThreadPool& makePool()
{
    // Everything the jobs use is made first, so that it is destroyed after the pool at exit; so is
    // JUCE's per-thread bookkeeping, which a pool thread still starting up must never find gone.
    ContentLibrary::retainSharedState();
    juce::ignoreUnused (juce::Thread::getCurrentThread());
    static juce::ThreadPool pool (2);
    return pool;
}
} // namespace

juce::ThreadPool& contentJobPool()
{
    static juce::ThreadPool& pool = makePool();
    return pool;
}
} // namespace tarvelo::state
