#pragma once

#include "platform/NamedLock.h"

#include <juce_core/juce_core.h>

namespace tarvelo::test
{
// A lock name of its own for one test; lock files are never deleted by their locks, so the test
// deletes its file when the scope ends.
struct ScopedLockFile
{
    explicit ScopedLockFile (juce::String lockName) : name (std::move (lockName)) {}
    ~ScopedLockFile() { file().deleteRecursively(); }
    ScopedLockFile (const ScopedLockFile&) = delete;
    ScopedLockFile& operator= (const ScopedLockFile&) = delete;

    [[nodiscard]] juce::File file() const { return platform::NamedLock::lockFileFor (name); }

    const juce::String name;
};

inline juce::String uniqueLockName()
{
    return "quorvane-test-" + juce::Uuid().toDashedString();
}
} // namespace tarvelo::test
