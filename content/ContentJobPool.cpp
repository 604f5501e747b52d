#include "content/ContentJobPool.h"

#include "content/ContentLibrary.h"

#include <mutex>

namespace tarvelo::state
{
namespace
{
// Constant-initialised and never torn down before the pool, whatever the order of exit.
std::mutex closingMutex;
bool closing = false;

// Marks the pool closed before the framework's destructor deletes the jobs that have not run:
// what those jobs release may try to add work of its own.
class ClosingPool : public juce::ThreadPool
{
public:
    using juce::ThreadPool::ThreadPool;

    ~ClosingPool()
    {
        const std::lock_guard<std::mutex> guard (closingMutex);
        closing = true;
    }
};

juce::ThreadPool& makePool()
{
    // Everything the jobs use is made first, so that it is destroyed after the pool at exit; so is
    // JUCE's per-thread bookkeeping, which a pool thread still starting up must never find gone.
    ContentLibrary::retainSharedState();
    juce::ignoreUnused (juce::Thread::getCurrentThread());
    static ClosingPool pool (2);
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
    auto& pool = contentJobPool();
    const std::lock_guard<std::mutex> guard (closingMutex);
    if (closing)
        return false;
    pool.addJob (job.release(), true);
    return true;
}
} // namespace tarvelo::state
