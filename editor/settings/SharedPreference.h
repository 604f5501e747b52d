#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The process-wide instance of a preference: while any holder keeps it, every caller gets the
// same object; after the last holder lets go, the next call builds a new one, which reads its file
// again. Callable from any thread; the last holder must let go on the message thread. [any]
namespace tarvelo::ui
{
template <typename Preference, typename Make>
std::shared_ptr<Preference> sharedPreference (Make&& make)
{
    static juce::SpinLock lock;
    static std::weak_ptr<Preference> cached;
    const juce::SpinLock::ScopedLockType scoped (lock);
    if (auto live = cached.lock())
        return live;
    auto made = make();
    cached = made;
    return made;
}
} // namespace tarvelo::ui
