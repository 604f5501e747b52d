#include "content/ContentDescriptor.h"

#include "content/ContentTexts.h"
#include "content/OrdinaryFiles.h"
#include "platform/BoundedJson.h"

#include <cstring>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
[[noreturn]] void fail (const char* sentence, const juce::File& file)
{
    throw std::runtime_error ((sentence + file.getFileName()).toStdString());
}

bool hasDescriptorSize (juce::int64 bytes)
{
    return bytes >= 1 && bytes <= kMaxDescriptorBytes;
}
} // namespace

juce::var readContentDescriptor (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! isOrdinaryFile (file) || ! hasDescriptorSize (file.getSize()) || ! file.loadFileAsData (bytes)
        || ! hasDescriptorSize (juce::int64 (bytes.getSize())))
        fail (contentText::kMissingDescriptor, file);

    // A zero byte would end the text early and hide what follows it from the reader.
    juce::var parsed;
    if (std::memchr (bytes.getData(), 0, bytes.getSize()) != nullptr
        || ! platform::parseBoundedJson (juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()),
                                                                 int (bytes.getSize())),
                                         parsed)
        || ! platform::isJsonObject (parsed))
        fail (contentText::kInvalidJsonIn, file);
    return parsed;
}
} // namespace tarvelo::state
