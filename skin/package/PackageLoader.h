#pragma once

#include "skin/package/Package.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

// Background loads of skin packages for one view. Each request gets a generation; a newer request
// supersedes every older one, whose work stops at its next cancel point and whose result is
// dropped. The view polls for the completion of the newest request. Jobs run on a two-thread pool
// shared by every loader in the process. [calls: the message thread; jobs: the loader pool]
namespace tarvelo::skin::native
{
class PackageLoader
{
public:
    struct Request
    {
        std::uint64_t generation = 0;
        juce::File manifest;
        juce::String expectedSha256;
        std::shared_ptr<const Package> current; // the package the view already shows, or null
    };

    struct Completion
    {
        std::uint64_t generation = 0;
        std::shared_ptr<const Package> package; // null on failure
        juce::String error;                     // empty on success
    };

    // Shared by the loader and its running job.
    struct State
    {
        std::mutex mutex;                          // guards everything below but generation
        std::atomic<std::uint64_t> generation { 0 }; // the newest request; only grows
        std::shared_ptr<const Completion> completion;
        std::optional<Request> pending;
        bool running = false;
    };

    PackageLoader();
    ~PackageLoader();
    PackageLoader (const PackageLoader&) = delete;
    PackageLoader& operator= (const PackageLoader&) = delete;

    // The request's generation; never waits for a load.
    std::uint64_t loadAsync (const juce::File& manifest, const juce::String& expectedSha256,
                             std::shared_ptr<const Package> current);

    // Supersedes every request so far, dropping the pending one and any finished completion.
    void cancel();

    // The newest request's completion, once, or null while it has not finished.
    std::shared_ptr<const Completion> takeCompletion();

    // Whether a job works for this loader.
    [[nodiscard]] bool isRunning() const;

private:
    std::shared_ptr<State> state;
};
} // namespace tarvelo::skin::native
