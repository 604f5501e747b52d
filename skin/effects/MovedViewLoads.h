#pragma once

#include "content/integrity/ContentCancellation.h"
#include "skin/effects/package/EffectsSkinPackage.h"
#include "skin/package/Package.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

// The skin packages of the views a new placement moves pedals to, loaded ahead by helper threads
// in engine order while the placement's caller decodes the order background; the caller takes
// them in engine order, each package or its failure exactly as its own load would have given it.
// Helpers: at most two, so no more than three view packages are being decoded at once for one
// placement. [the placement's worker thread; the helpers are std::async threads]
namespace tarvelo::skin::native
{
// The caller's check made safe to call from several threads: calls are serialised, and it also
// answers stop once the pool job of the thread that made it is asked to exit.
state::CancelCheck sharedCancelCheck (const state::CancelCheck& cancel);

class MovedViewLoads
{
public:
    // cancel must be callable from any thread (sharedCancelCheck) and outlive this object.
    MovedViewLoads (bool shared, const state::CancelCheck& cancel);
    // Abandons loads not taken (their next cancel poll stops them) and waits for the helpers.
    ~MovedViewLoads();
    MovedViewLoads (const MovedViewLoads&) = delete;
    MovedViewLoads& operator= (const MovedViewLoads&) = delete;

    // Queues the view of an engine; every add comes before start.
    void add (std::size_t engine, const EffectsSkinPackage::DestinationView& view);
    // Starts the helpers (none when no thread can be had: take then loads on the caller's thread).
    void start();
    // The engine's package, waited for or loaded here when no helper has claimed it; rethrows the
    // load's failure. Only queued engines are taken, each once.
    std::shared_ptr<const Package> take (std::size_t engine);

private:
    struct Load
    {
        std::size_t engine = 0;
        const EffectsSkinPackage::DestinationView* view = nullptr;
        bool claimed = false, done = false;
        std::shared_ptr<const Package> package;
        std::exception_ptr failure;
    };

    const bool sharedLoads;
    const state::CancelCheck& cancel;
    const state::CancelCheck abandonable;
    std::vector<Load> loads;
    std::vector<std::future<void>> helpers;
    std::mutex mutex;
    std::condition_variable finished;
    bool abandoned = false;  // by the destructor: loads in flight stop at their next poll
    bool stopClaims = false; // after a failure

    Load* claimNext();
    void run (Load& load);
    void help();
};
} // namespace tarvelo::skin::native
