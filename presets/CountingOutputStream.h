#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// An output stream that only counts the bytes written to it: measures a serialised size
// without holding the text.
namespace tarvelo::state
{
class CountingOutputStream final : public juce::OutputStream
{
public:
    void flush() override {}

    bool setPosition (juce::int64 newPosition) override
    {
        if (newPosition < 0)
            return false;
        count = newPosition;
        return true;
    }

    juce::int64 getPosition() override { return count; }

    bool write (const void*, size_t numBytes) override
    {
        count += juce::int64 (numBytes);
        return true;
    }

private:
    juce::int64 count = 0;
};
} // namespace tarvelo::state
