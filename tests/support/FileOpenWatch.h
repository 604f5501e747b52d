#pragma once

#include <juce_core/juce_core.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <map>
#include <stdexcept>

// Counts the opens of the files directly in one folder from now on, by name, through inotify: a
// file-open counter that needs no seam in the code that opens them.
namespace tarvelo::test
{
class FileOpenWatch
{
public:
    explicit FileOpenWatch (const juce::File& folder) : descriptor (inotify_init1 (IN_NONBLOCK | IN_CLOEXEC))
    {
        if (descriptor < 0 || inotify_add_watch (descriptor, folder.getFullPathName().toRawUTF8(), IN_OPEN) < 0)
            throw std::runtime_error ("cannot watch " + folder.getFullPathName().toStdString());
    }

    ~FileOpenWatch() { ::close (descriptor); }

    // The opens since the watch began, by file name; throws when events were lost.
    const std::map<juce::String, int>& opens()
    {
        alignas (inotify_event) std::array<char, 16384> buffer {};
        for (;;)
        {
            const auto got = ::read (descriptor, buffer.data(), buffer.size());
            if (got <= 0)
                return counted;
            for (auto* at = buffer.data(); at < buffer.data() + got;)
            {
                const auto* event = reinterpret_cast<const inotify_event*> (at);
                if ((event->mask & IN_Q_OVERFLOW) != 0)
                    throw std::runtime_error ("the watch lost events");
                if (event->len > 0)
                    ++counted[juce::String (event->name)];
                at += sizeof (inotify_event) + event->len;
            }
        }
    }

    // The opens of files whose names end so.
    int opensEndingWith (const juce::String& suffix)
    {
        int total = 0;
        for (const auto& [name, count] : opens())
            total += name.endsWith (suffix) ? count : 0;
        return total;
    }

private:
    int descriptor;
    std::map<juce::String, int> counted;

    JUCE_DECLARE_NON_COPYABLE (FileOpenWatch)
};
} // namespace tarvelo::test
