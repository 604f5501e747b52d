#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <mutex>

// A worker pool that takes jobs only until it begins shutting down. The framework's destructor
// deletes the jobs that have not run, and what those release may try to add work of its own; a job
// added then would never run. The pool's closing state lives outside it, so a job can be offered
// during the pool's destruction and after it. [any]
namespace tarvelo::state
{
// Kept at namespace scope: constant-initialised and never torn down before the pool.
struct JobPoolGate
{
    std::mutex mutex;
    bool closing = false;
};

class ClosingJobPool : public juce::ThreadPool
{
public:
    ClosingJobPool (JobPoolGate& poolGate, int numberOfThreads) : juce::ThreadPool (numberOfThreads), gate (poolGate) {}

    ~ClosingJobPool()
    {
        const std::lock_guard<std::mutex> guard (gate.mutex);
        gate.closing = true;
    }

private:
    JobPoolGate& gate;
};

// Adds the job (deleted by the pool when finished) unless the gate's pool has begun shutting down:
// then the job is deleted here and the result is false.
inline bool addJobUnlessClosing (juce::ThreadPool& pool, JobPoolGate& gate, std::unique_ptr<juce::ThreadPoolJob> job)
{
    const std::lock_guard<std::mutex> guard (gate.mutex);
    if (gate.closing)
        return false;
    pool.addJob (job.release(), true);
    return true;
}
} // namespace tarvelo::state
