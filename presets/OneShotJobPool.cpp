#include "presets/OneShotJobPool.h"

#include "platform/SystemSha256.h"
#include "presets/format/OneShotAssetCache.h"

namespace tarvelo::state
{
namespace
{
juce::ThreadPool& makePool()
{
    // JUCE keeps its per-thread bookkeeping in a function-local static made on first use. Make it
    // and the asset cache the jobs use before the pool, so that they are destroyed after the pool
    // at exit: a pool thread still starting up must never find them gone. libcrypto, which the
    // jobs hash with, registers its exit clean-up on first use: before the pool, it runs after the
    // pool threads have ended and freed their per-thread state.
    oneShotAssetCache();
    { const platform::SystemSha256 initialise; }
    juce::ignoreUnused (juce::Thread::getCurrentThread());
    static juce::ThreadPool pool (2);
    return pool;
}
} // namespace

juce::ThreadPool& oneShotJobPool()
{
    static juce::ThreadPool& pool = makePool();
    return pool;
}
} // namespace tarvelo::state
