/*
 * Reads one listed preset from disk in stages that each stop at the first failure: bounded file
 * read, digest check, decoding to text, then parsing. Each failure in readText sets the sentence
 * for the user.
 */
#include "presets/PresetSource.h"

#include "content/integrity/Sha256Digests.h"
#include "platform/RegularFile.h"
#include "presets/PresetDocument.h"
#include "presets/PresetLibraryTexts.h"
#include "presets/TextBytesDecoder.h"

#include <atomic>

namespace tarvelo::state
{
namespace
{
std::atomic<int> reads { 0 };

// A failed computation gives an empty digest, which never equals the non-empty one it is compared
// with, so it counts as a mismatch.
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
    const auto stored = platform::readRegularFile (file, std::size_t (kMaxPresetBytes));
    if (stored.failure == platform::RegularFileFailure::missing)
    {
        error = presetLibraryTexts::kFileMissing;
        return false;
    }
    // An empty file has to be refused here, because decodeTextBytes accepts zero bytes as empty
    // text.
    if (stored.failure != platform::RegularFileFailure::none || stored.bytes.isEmpty())
    {
        error = presetLibraryTexts::kUnreadable;
        return false;
    }
    // Counted before the digest and decoding checks, so refused documents count too.
    reads.fetch_add (1, std::memory_order_relaxed);
    const auto& bytes = stored.bytes;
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
