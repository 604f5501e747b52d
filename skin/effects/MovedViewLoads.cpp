/*
 * Loads packages on a few helper threads while the caller collects them by engine. Loads are
 * queued with add, start launches the helpers, and each load is claimed once under the mutex,
 * either by a helper through claimNext or by the caller in take. Whoever claims it runs it without
 * the lock, then publishes package or exception and wakes the waiter. Helpers hold raw pointers
 * into the vector of loads, so it must not grow once they run.
 */
#include "skin/effects/MovedViewLoads.h"

#include "skin/package/SharedPackageLoad.h"

#include <system_error>

namespace tarvelo::skin::native
{
namespace
{
constexpr int kHelpers = 2;
} // namespace

state::CancelCheck sharedCancelCheck (const state::CancelCheck& cancel)
{
    auto captured = state::capturedCancelCheck (cancel);
    if (! captured)
        return {};
    // The mutex is shared so that copies of the returned check still lock each other out. An empty
    // check stays empty.
    auto calls = std::make_shared<std::mutex>();
    return [calls, check = std::move (captured)] {
        const std::lock_guard<std::mutex> lock (*calls);
        return check();
    };
}

MovedViewLoads::MovedViewLoads (bool shared, const state::CancelCheck& check)
    : sharedLoads (shared), cancel (check), abandonable ([this] {
          {
              // The lock ends before the caller's check is called, so that check never runs under
              // this object's mutex.
              const std::lock_guard<std::mutex> lock (mutex);
              if (abandoned)
                  return true;
          }
          return state::cancelRequested (cancel);
      })
{
}

MovedViewLoads::~MovedViewLoads()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        abandoned = true;
    }
    // Waited for without the lock, which a helper needs to publish its result. The wait cannot be
    // left to the futures' own destructors: the mutex and condition variable are declared after
    // them and would be destroyed first.
    for (auto& helper : helpers)
        helper.wait();
}

// Only the view's address is kept, so the view must stay alive until its load has finished.
void MovedViewLoads::add (std::size_t engine, const EffectsSkinPackage::DestinationView& view)
{
    Load load;
    load.engine = engine;
    load.view = &view;
    loads.push_back (std::move (load));
}

void MovedViewLoads::start()
{
    // One queued load starts one helper, three start two, and an empty queue starts none.
    for (int h = 0; h < kHelpers && std::size_t (h) < loads.size(); ++h)
    {
        try
        {
            helpers.push_back (std::async (std::launch::async, [this] { help(); }));
        }
        catch (const std::system_error&)
        {
            break; // no thread to be had: take loads what no helper claimed
        }
    }
}

MovedViewLoads::Load* MovedViewLoads::claimNext()
{
    const std::lock_guard<std::mutex> lock (mutex);
    if (abandoned || stopClaims)
        return nullptr;
    for (auto& load : loads)
        if (! load.claimed)
        {
            load.claimed = true;
            return &load;
        }
    return nullptr;
}

void MovedViewLoads::run (Load& load)
{
    std::shared_ptr<const Package> package;
    std::exception_ptr failure;
    try
    {
        const auto& view = *load.view;
        package = sharedLoads ? loadSharedPackage (view.manifest, view.manifestSha256, abandonable)
                              : Package::load (view.manifest, view.manifestSha256, abandonable);
    }
    catch (...)
    {
        // Whatever was thrown is kept, so take can rethrow it on the caller's thread.
        failure = std::current_exception();
    }
    {
        const std::lock_guard<std::mutex> lock (mutex);
        load.package = std::move (package);
        load.failure = failure;
        load.done = true;
        // A placement stops at its first failure: the helpers claim nothing after it.
        stopClaims = stopClaims || failure != nullptr;
    }
    finished.notify_all();
}

void MovedViewLoads::help()
{
    while (auto* load = claimNext())
        run (*load);
}

std::shared_ptr<const Package> MovedViewLoads::take (std::size_t engine)
{
    Load* wanted = nullptr;
    bool loadHere = false;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        for (auto& load : loads)
            if (load.engine == engine)
                wanted = &load;
        jassert (wanted != nullptr);
        // Claiming here ignores stopClaims, so a load still unclaimed after another one failed is
        // run by the caller.
        loadHere = ! wanted->claimed;
        wanted->claimed = true;
    }
    if (loadHere)
        run (*wanted);
    std::unique_lock<std::mutex> lock (mutex);
    // Returns at once after a load run here; otherwise it sleeps until the claiming helper has set
    // done.
    finished.wait (lock, [wanted] { return wanted->done; });
    if (wanted->failure != nullptr)
        std::rethrow_exception (wanted->failure);
    return wanted->package;
}
} // namespace tarvelo::skin::native
