#pragma once

#include "platform/MessageThread.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <set>
#include <thread>
#include <vector>

namespace tarvelo::ui::test
{
// The model calls the counting fakes record.
enum class Operation
{
    beginEdit, setValue, endEdit, pressKey, releaseKey,
    setRow, beginDepthEdit, setDepth, endDepthEdit, clearRow
};

inline const char* nameOf (Operation operation)
{
    static constexpr std::array<const char*, 10> names { "beginEdit", "setValue", "endEdit", "pressKey", "releaseKey",
                                                         "setRow", "beginDepthEdit", "setDepth", "endDepthEdit", "clearRow" };
    return names[(size_t) operation];
}

struct ModelCall
{
    Operation operation;
    int key;     // the parameter index, matrix row or note
    float value; // what was set, 0 for calls without a value
    std::thread::id thread;

    bool operator== (const ModelCall& other) const
    {
        return operation == other.operation && key == other.key && value == other.value && thread == other.thread;
    }
};

// Records a fake model's calls in order and finds the faults in them: a write outside an open
// gesture of its key, a begin of a key whose gesture is open, an end without its begin, a gesture
// left open, and any call off the message thread. Tests assert that faults() is empty.
class ModelCallLog
{
public:
    void begin (Operation operation, int key)
    {
        record (operation, key, 0.0f);
        if (! open.insert (key).second)
            fault (operation, key, "while its gesture is open");
    }

    void write (Operation operation, int key, float value)
    {
        record (operation, key, value);
        if (open.count (key) == 0)
            fault (operation, key, "outside a gesture");
    }

    void end (Operation operation, int key)
    {
        record (operation, key, 0.0f);
        if (open.erase (key) == 0)
            fault (operation, key, "without its begin");
    }

    // A call that belongs to no gesture.
    void note (Operation operation, int key, float value = 0.0f) { record (operation, key, value); }

    [[nodiscard]] const std::vector<ModelCall>& calls() const { return recorded; }

    [[nodiscard]] int count (Operation operation) const
    {
        return (int) std::count_if (recorded.begin(), recorded.end(), [&] (const ModelCall& c) { return c.operation == operation; });
    }

    [[nodiscard]] std::vector<juce::String> faults() const
    {
        auto all = found;
        for (const auto key : open)
            all.push_back ("gesture of " + juce::String (key) + " left without its end");
        return all;
    }

    void clear()
    {
        recorded.clear();
        found.clear();
        open.clear();
    }

private:
    void record (Operation operation, int key, float value)
    {
        recorded.push_back ({ operation, key, value, std::this_thread::get_id() });
        if (! onMessageThread())
            fault (operation, key, "off the message thread");
    }

    void fault (Operation operation, int key, const char* what)
    {
        found.push_back (juce::String (nameOf (operation)) + " of " + juce::String (key) + " " + what);
    }

    std::vector<ModelCall> recorded;
    std::vector<juce::String> found;
    std::set<int> open;
};
} // namespace tarvelo::ui::test
