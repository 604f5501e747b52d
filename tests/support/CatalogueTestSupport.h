#pragma once

#include "content/CatalogRebuild.h"
#include "content/CatalogRegistry.h"
#include "content/ContentJobPool.h"
#include "content/FactoryDigests.h"
#include "content/FactoryIndex.h"
#include "support/ContentLibraryFixture.h"
#include "support/ScopedEnvironment.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>

// What the catalogue tests share: waiting for the content job pool to drain, environment variables
// changed only while no job runs, a factory library written with the receipt writer, a
// frozen catalogue clock and a watch that counts rebuilds and can hold one.
namespace tarvelo::test
{
// True once the content job pool holds no queued or running job.
inline bool waitForContentJobs (int timeoutMs = 30000)
{
    for (int waited = 0; state::contentJobPool().getNumJobs() > 0; waited += 2)
    {
        if (waited >= timeoutMs)
            return false;
        juce::Thread::sleep (2);
    }
    return true;
}

// Restores the generated factory digests when the scope ends.
struct ScopedFactoryDigests
{
    explicit ScopedFactoryDigests (state::FactoryDigests digests) { state::replacePinnedFactoryDigests (std::move (digests)); }
    ~ScopedFactoryDigests() { state::replacePinnedFactoryDigests (std::nullopt); }
    ScopedFactoryDigests (const ScopedFactoryDigests&) = delete;
    ScopedFactoryDigests& operator= (const ScopedFactoryDigests&) = delete;
};

// An environment variable for one scope, set and restored only while no content job runs: setenv
// beside a thread that reads the environment is unsafe.
class ScopedContentEnvironment
{
public:
    ScopedContentEnvironment (const char* name, const std::optional<std::string>& value)
    {
        waitForContentJobs();
        environment.emplace (name, value);
    }
    ~ScopedContentEnvironment()
    {
        waitForContentJobs();
        environment.reset();
    }
    ScopedContentEnvironment (const ScopedContentEnvironment&) = delete;
    ScopedContentEnvironment& operator= (const ScopedContentEnvironment&) = delete;

private:
    std::optional<ScopedEnvironment> environment;
};

// QUORVANE_PRESET_FACTORY_FOLDER for one scope.
struct ScopedFactoryFolder : ScopedContentEnvironment
{
    explicit ScopedFactoryFolder (const std::string& value) : ScopedContentEnvironment (state::kFactoryFolderVariable, value) {}
};

// A factory library in a temporary folder: its index written by the receipt writer with the
// factory package id, both digests pinned, and the factory folder variable pointing at it.
class ScopedFactoryLibrary
{
public:
    explicit ScopedFactoryLibrary (const std::vector<ContentLibraryFixture::PackageItem>& items,
                                   const juce::String& packageId = state::kFactoryPackageId)
        : receipt (ContentLibraryFixture::writePackage (folder, ContentLibraryFixture::receiptFor (packageId, items), items)),
          digests ({ state::sha256HexOfFile (index()), receipt.digest }),
          pinned (digests),
          variable (folder.getFullPathName().toStdString())
    {
    }

    [[nodiscard]] juce::File index() const { return folder.getChildFile (state::kReceiptFileName); }
    [[nodiscard]] juce::File items() const { return folder.getChildFile (state::kFactoryItemsFolderName); }

    ScopedTempFolder temp;
    const juce::File folder = temp.file ("QUORVANE Factory");
    const state::InstallReceipt receipt;
    const state::FactoryDigests digests;

private:
    ScopedFactoryDigests pinned;
    ScopedFactoryFolder variable;
};

// A catalogue clock that stands still until advanced, from 1,000,000 ms.
class ScopedCatalogClock
{
public:
    ScopedCatalogClock() { state::replaceCatalogClock (&read); }
    ~ScopedCatalogClock() { state::replaceCatalogClock (nullptr); }
    ScopedCatalogClock (const ScopedCatalogClock&) = delete;
    ScopedCatalogClock& operator= (const ScopedCatalogClock&) = delete;

    void advance (double ms) { nowMs = nowMs.load() + ms; }

private:
    static double read() { return nowMs.load(); }
    static inline std::atomic<double> nowMs { 1000000.0 };
};

// Counts the rebuilds of each base as they start and can hold those of one base until released.
// Release before the scope ends; it waits for the pool to drain.
class RebuildWatch
{
public:
    RebuildWatch() { state::replaceCatalogRebuildHook (&onRebuild); }
    ~RebuildWatch()
    {
        release();
        waitForContentJobs();
        state::replaceCatalogRebuildHook (nullptr);
        std::lock_guard<std::mutex> lock (shared().mutex);
        shared().started.clear();
    }
    RebuildWatch (const RebuildWatch&) = delete;
    RebuildWatch& operator= (const RebuildWatch&) = delete;

    [[nodiscard]] int started (const juce::File& base) const
    {
        std::lock_guard<std::mutex> lock (shared().mutex);
        return shared().started[base.getFullPathName()];
    }

    // True once `count` rebuilds of the base have started.
    bool waitForStarted (const juce::File& base, int count, int timeoutMs = 10000) const
    {
        std::unique_lock<std::mutex> lock (shared().mutex);
        return shared().changed.wait_for (lock, std::chrono::milliseconds (timeoutMs),
                                          [&] { return shared().started[base.getFullPathName()] >= count; });
    }

    void hold (const juce::File& base)
    {
        std::lock_guard<std::mutex> lock (shared().mutex);
        shared().held = base.getFullPathName();
    }

    void release()
    {
        {
            std::lock_guard<std::mutex> lock (shared().mutex);
            shared().held.clear();
        }
        shared().changed.notify_all();
    }

private:
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable changed;
        std::map<juce::String, int> started;
        juce::String held;
    };

    static Shared& shared()
    {
        static Shared instance;
        return instance;
    }

    static void onRebuild (const juce::File& base)
    {
        const auto key = base.getFullPathName();
        std::unique_lock<std::mutex> lock (shared().mutex);
        ++shared().started[key];
        shared().changed.notify_all();
        shared().changed.wait (lock, [&] { return shared().held != key; });
    }
};
} // namespace tarvelo::test
