#include "skin/SkinDocumentBytes.h"

#include "platform/BoundedJson.h"

#include <cstring>
#include <limits>

namespace tarvelo::skin::native
{
juce::var parseSkinDocumentBytes (const void* data, std::size_t size)
{
    const auto* text = static_cast<const char*> (data);
    // A zero byte would end the text early and hide what follows it; invalid UTF-8 would trip the
    // framework's assertion in fromUTF8 before the bounded reader could refuse it.
    if (size == 0 || size > std::size_t (std::numeric_limits<int>::max()) || std::memchr (text, 0, size) != nullptr
        || ! juce::CharPointer_UTF8::isValidString (text, int (size)))
        return {};
    juce::var parsed;
    if (! platform::parseBoundedJson (juce::String::fromUTF8 (text, int (size)), parsed))
        return {};
    return parsed;
}

juce::var parseSkinDocumentBytes (const juce::MemoryBlock& bytes)
{
    return parseSkinDocumentBytes (bytes.getData(), bytes.getSize());
}
} // namespace tarvelo::skin::native
