#pragma once

#include <juce_core/juce_core.h>

#include <deque>
#include <map>

// A map of at most `capacity` keys that forgets its oldest key first. Replacing the value of a
// key it holds does not make the key younger. Not thread-safe: the owner locks around it.
namespace tarvelo::state
{
template <typename Value>
class FifoKeyCache
{
public:
    explicit FifoKeyCache (std::size_t capacityToUse) : capacity (capacityToUse) {}

    [[nodiscard]] const Value* find (const juce::String& key) const
    {
        const auto found = values.find (key);
        return found == values.end() ? nullptr : &found->second;
    }

    // replaceExisting false keeps the first value of a key.
    void insert (const juce::String& key, Value value, bool replaceExisting)
    {
        if (auto found = values.find (key); found != values.end())
        {
            if (replaceExisting)
                found->second = std::move (value);
            return;
        }
        if (values.size() >= capacity)
        {
            values.erase (order.front());
            order.pop_front();
        }
        values.emplace (key, std::move (value));
        order.push_back (key);
    }

    [[nodiscard]] std::size_t size() const noexcept { return values.size(); }

private:
    std::size_t capacity;
    std::map<juce::String, Value> values;
    std::deque<juce::String> order;
};
} // namespace tarvelo::state
