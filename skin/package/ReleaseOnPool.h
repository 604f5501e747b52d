#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

// The last release of a shared artwork object: a job that owns the object deletes it on the
// release pool's thread when run, or in its own destructor when removed from the pool unrun. A job
// of its own rather than a function job: the pool's addJob (std::function) destroys the caller's
// copy of the function after queuing it, and that copy could hold the last reference after the
// release thread has run the job. Once the pool no longer runs (cleared at exit), or when the job
// cannot be made, the object dies on the releasing thread. [any]
namespace tarvelo::skin::native
{
template <typename Owned>
class OwningReleaseJob final : public juce::ThreadPoolJob
{
public:
    OwningReleaseJob (const char* name, const Owned* owned) : juce::ThreadPoolJob (name), object (owned) {}
    ~OwningReleaseJob() override { delete object; }

    JobStatus runJob() override
    {
        delete object;
        object = nullptr;
        return jobHasFinished;
    }

private:
    const Owned* object;
};

template <typename Owned, typename PoolOf>
void releaseOnPool (const Owned* object, const std::atomic<bool>& poolRunning, PoolOf&& poolOf, const char* jobName) noexcept
{
    if (! poolRunning.load())
    {
        delete object;
        return;
    }
    std::unique_ptr<OwningReleaseJob<Owned>> job;
    try
    {
        job = std::make_unique<OwningReleaseJob<Owned>> (jobName, object);
    }
    catch (...)
    {
        delete object;
        return;
    }
    poolOf().addJob (job.release(), true);
}
} // namespace tarvelo::skin::native
