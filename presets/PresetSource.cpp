#include "presets/PresetSource.h"

#include "content/integrity/Sha256Digests.h"
#include "presets/PresetDocument.h"
#include "presets/PresetLibraryTexts.h"
#include "presets/TextBytesDecoder.h"
#include "platform/RegularFile.h"

#include <atomic>

namespace tarvelo::state
{
namespace
{
std::atomic<int> reads { 0 };

// The file's bytes, at most one byte over the limit so that an oversized file shows.
bool readBoundedBytes (const juce::File& file, juce::MemoryBlock& bytes)
{
    platform::RegularFileInputStream stream (file);
    if (! stream.openedOk())
        return false;
    reads.fetch_add (1, std::memory_order_relaxed);
    const auto count = stream.readIntoMemoryBlock (bytes, ssize_t (kMaxPresetBytes + 1));
    return count > 0 && std::int64_t (count) <= kMaxPresetBytes && ! stream.getStatus().failed();
}

juce::String digestOf (const juce::MemoryBlock& bytes)
{
    try
    {
        return sha256HexOfMemoryBlock (bytes);
    }
    catch (const std::exception&)
    {
        return {};
    }
}
} // namespace

bool PresetSource::readText (juce::String& text, juce::String& error) const
{
    if (! file.existsAsFile())
    {
        error = presetLibraryTexts::kFileMissing;
        return false;
    }
    juce::MemoryBlock bytes;
    if (! readBoundedBytes (file, bytes))
    {
        error = presetLibraryTexts::kUnreadable;
        return false;
    }
    if (expectedSha256.isNotEmpty() && digestOf (bytes) != expectedSha256)
    {
        error = presetLibraryTexts::kFactoryChanged + name;
        return false;
    }
    if (! decodeTextBytes (bytes.getData(), bytes.getSize(), text))
    {
        error = presetLibraryTexts::kUnreadable;
        return false;
    }
    return true;
}

bool PresetSource::readPresetData (PresetData& data, juce::String& error) const
{
    juce::String text;
    return readText (text, error) && readPresetFile (text, data, error, expectedSha256);
}

int PresetSource::documentReads() noexcept
{
    return reads.load (std::memory_order_relaxed);
}
} // namespace tarvelo::state
