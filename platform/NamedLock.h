#pragma once

#include <juce_core/juce_core.h>

// A lock shared by every process of the machine under one name: an flock on the file of that name in
// "/var/tmp" ("/tmp" when "/var/tmp" is not a folder), fixed folders that do not follow the
// environment. The lock belongs to this object's open file, so two objects of one name exclude each
// other inside one process too, and it ends with the process. The file is never deleted: deleting it
// would let two processes each hold a lock of the same name. Not copyable. [one thread at a time]
namespace tarvelo::platform
{
class NamedLock
{
public:
    // Touches no file.
    explicit NamedLock (const juce::String& name);
    ~NamedLock();
    NamedLock (const NamedLock&) = delete;
    NamedLock& operator= (const NamedLock&) = delete;

    // Tries to take the lock, again every 10 ms until timeoutMs passed (0: once, negative counts as
    // 0). False when another holder keeps it or the file cannot be opened, created or locked; false
    // at once, never after a wait, when the entry at the name is not a regular file (a FIFO, a
    // device, a folder or a link).
    bool enter (int timeoutMs);

    // Unlocks and closes the file; nothing when not held.
    void exit();

    [[nodiscard]] bool isHeld() const noexcept { return descriptor >= 0; }

    // The file that carries the lock of a name.
    static juce::File lockFileFor (const juce::String& name);

private:
    static constexpr int kRetryIntervalMs = 10;

    int openLockFile() const;

    juce::File file;
    bool validName;
    int descriptor = -1;
};
} // namespace tarvelo::platform
