#pragma once

#include "presets/BankImportPool.h"
#include "presets/PresetManager.h"
#include "presets/ScanCoordinator.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/BankImportFixture.h"
#include "support/PresetLibraryFixture.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// The manager's bank import in tests: a processor over temporary preset folders, the callback's
// outcome, pools held busy so that a job waits, and waits for the import pool to drain.
namespace tarvelo::test
{
inline bool waitForImportJobs (int timeoutMs = 60000)
{
    for (int waited = 0; state::bankImportPool().getNumJobs() > 0; waited += 2)
    {
        if (waited >= timeoutMs)
            return false;
        juce::Thread::sleep (2);
    }
    return true;
}

struct ImportCallbackRecord
{
    int calls = 0;
    bool success = false;
    juce::String message;

    state::PresetManager::ImportCallback callback()
    {
        return [this] (bool ok, const juce::String& text) {
            ++calls;
            success = ok;
            message = text;
        };
    }
};

// Jobs that hold every thread of a pool until released (or destroyed).
class PoolBlocker
{
public:
    PoolBlocker (juce::ThreadPool& pool, int threads)
    {
        for (int i = 0; i < threads; ++i)
            pool.addJob ([events = events] {
                ++events->started;
                events->released.wait (60000);
            });
        while (events->started < threads)
            juce::Thread::sleep (1);
    }
    ~PoolBlocker() { release(); }
    PoolBlocker (const PoolBlocker&) = delete;
    PoolBlocker& operator= (const PoolBlocker&) = delete;

    void release() { events->released.signal(); }

private:
    struct Events
    {
        std::atomic<int> started { 0 };
        juce::WaitableEvent released { true };
    };
    std::shared_ptr<Events> events = std::make_shared<Events>();
};

// The processor is made after `prepare` has filled the folders.
struct ImportingProcessor
{
    explicit ImportingProcessor (const std::function<void (const PresetFolders&)>& prepare = {})
    {
        if (prepare)
            prepare (folders);
        processor = std::make_unique<TarveloAudioProcessor>();
    }

    PresetFolders folders;
    std::unique_ptr<TarveloAudioProcessor> processor;

    state::PresetManager& manager() { return processor->getPresetManager(); }

    // Ticks as the manager's timer would until the callback ran.
    bool tickUntilCalled (const ImportCallbackRecord& record, int timeoutMs = 60000)
    {
        for (int waited = 0; record.calls == 0; waited += 2)
        {
            if (waited >= timeoutMs)
                return false;
            juce::Thread::sleep (2);
            manager().pollBankImport();
        }
        return true;
    }

    [[nodiscard]] int indexOf (const juce::String& name) const
    {
        auto& presets = processor->getPresetManager();
        for (int i = 0; i < presets.getNumPresets(); ++i)
            if (presets.getPreset (i).name == name && ! presets.getPreset (i).factory)
                return i;
        return -1;
    }
};
} // namespace tarvelo::test
