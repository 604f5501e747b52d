#include "content/ContentDescriptor.h"

#include "content/integrity/ContentTexts.h"
#include "content/OrdinaryFiles.h"
#include "platform/BoundedJson.h"
#include "platform/RegularFile.h"

#include <algorithm>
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

// Reads through one open descriptor to its end, at most one byte past the limit. The framework's
// loadFileAsData and readIntoMemoryBlock ask the path for the size again after opening, so a
// receipt replaced in between (a rename over it) would read cut to the new file's length.
bool readBounded (const juce::File& file, juce::MemoryBlock& bytes)
{
    platform::RegularFileInputStream in (file);
    if (! in.openedOk())
        return false;
    char chunk[16384];
    for (auto room = kMaxDescriptorBytes + 1; room > 0;)
    {
        const auto got = in.read (chunk, int (std::min<juce::int64> (room, juce::int64 (sizeof (chunk)))));
        if (got <= 0)
            break;
        bytes.append (chunk, size_t (got));
        room -= got;
    }
    return in.getStatus().wasOk();
}
} // namespace

juce::var readContentDescriptor (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! isOrdinaryFile (file) || ! hasDescriptorSize (file.getSize()) || ! readBounded (file, bytes)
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
