#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <mutex>

// The map work shared by the process-wide caches whose entries hold a mutex and a weak reference
// to the package last published for their key. [any]
namespace tarvelo::skin::native
{
// Erases the entries only the map refers to whose package is gone; an entry another thread holds
// is skipped, so the sweep never waits for a running load. Called with the map's mutex held.
template <typename Entry>
void sweepUnusedEntries (std::map<juce::String, std::shared_ptr<Entry>>& entries)
{
    for (auto it = entries.begin(); it != entries.end();)
    {
        bool gone = false;
        if (it->second.use_count() == 1)
        {
            const std::lock_guard<std::mutex> lock (it->second->mutex);
            gone = it->second->package.expired();
        }
        it = gone ? entries.erase (it) : std::next (it);
    }
}

// Under the map's mutex: the sweep, then the key's entry, made empty when there is none.
template <typename Entry>
std::shared_ptr<Entry> sharedEntryFor (std::mutex& mutex, std::map<juce::String, std::shared_ptr<Entry>>& entries,
                                       const juce::String& key)
{
    const std::lock_guard<std::mutex> lock (mutex);
    sweepUnusedEntries (entries);
    auto& entry = entries[key];
    if (entry == nullptr)
        entry = std::make_shared<Entry>();
    return entry;
}
} // namespace tarvelo::skin::native
