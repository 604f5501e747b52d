#include "skin/package/SkinDocument.h"

#include "platform/BoundedJson.h"
#include "platform/RegularFile.h"
#include "skin/art/SkinValueReaders.h"

#include <cstring>

namespace tarvelo::skin::native
{
SkinDocument readSkinDocument (const juce::File& file, std::size_t maxBytes, const SkinDocumentFailures& failures)
{
    auto read = platform::readRegularFile (file, maxBytes);
    throwUnless (read.failure != platform::RegularFileFailure::unreadable, failures.readFailed);
    throwUnless (read.failure == platform::RegularFileFailure::none && ! read.bytes.isEmpty(), failures.size);
    SkinDocument document { std::move (read.bytes), {} };
    document.value = parseSkinDocumentBytes (document.bytes);
    return document;
}

juce::var parseSkinDocumentBytes (const juce::MemoryBlock& bytes)
{
    const auto* text = static_cast<const char*> (bytes.getData());
    const auto size = bytes.getSize();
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
} // namespace tarvelo::skin::native
