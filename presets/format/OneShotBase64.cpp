#include "presets/format/OneShotBase64.h"

#include "platform/BoundedJson.h"

#include <cstring>

namespace tarvelo::state
{
namespace
{
// The decoder writes byte by byte; a memory stream checks, copies and may grow its block for
// each. This one stores straight into a block that is large enough.
class PresizedOutput final : public juce::OutputStream
{
public:
    explicit PresizedOutput (juce::MemoryBlock& block) noexcept
        : data (static_cast<char*> (block.getData())), capacity (block.getSize())
    {
    }

    bool writeByte (char byte) override
    {
        if (used == capacity)
            return false;
        data[used++] = byte;
        return true;
    }

    bool write (const void* bytes, std::size_t count) override
    {
        if (count > capacity - used)
            return false;
        std::memcpy (data + used, bytes, count);
        used += count;
        return true;
    }

    void flush() override {}
    juce::int64 getPosition() override { return juce::int64 (used); }
    bool setPosition (juce::int64) override { return false; }

    [[nodiscard]] std::size_t size() const noexcept { return used; }

private:
    char* data;
    std::size_t capacity;
    std::size_t used = 0;
};
} // namespace

bool decodeOneShotBase64 (const juce::String& text, juce::MemoryBlock& bytes)
{
    // Four characters decode to at most three bytes; the decoder refuses a partial group.
    bytes.setSize (platform::utf8ByteCount (text) / 4u * 3u);
    PresizedOutput out (bytes);
    const bool decoded = juce::Base64::convertFromBase64 (out, text);
    bytes.setSize (out.size());
    return decoded;
}
} // namespace tarvelo::state
