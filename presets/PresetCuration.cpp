#include "presets/PresetCuration.h"

#include "platform/BoundedJson.h"
#include "presets/PresetLibraryTexts.h"
#include "presets/StepFailure.h"
#include "presets/TextBytesDecoder.h"

#include <cinttypes>
#include <cstdio>

namespace tarvelo::state
{
namespace
{
const juce::Identifier kVersion ("version"), kHidden ("hidden");

bool isCuratedIdentity (const juce::var& element)
{
    if (! element.isString())
        return false;
    const auto length = element.toString().length();
    return length >= 1 && length <= kMaxCuratedIdentityLength;
}
} // namespace

bool readCurationIdentities (const juce::File& file, juce::StringArray& identities, juce::String& error)
{
    if (! file.existsAsFile())
    {
        identities.clear();
        return true;
    }
    if (file.getSize() > kMaxCurationBytes)
        return failWith (error, presetLibraryTexts::kCurationTooLarge);
    juce::MemoryBlock bytes;
    juce::String text;
    juce::var parsed;
    if (! file.loadFileAsData (bytes) || std::int64_t (bytes.getSize()) > kMaxCurationBytes
        || ! decodeTextBytes (bytes.getData(), bytes.getSize(), text) || ! platform::parseBoundedJson (text, parsed)
        || ! platform::isJsonObject (parsed))
        return failWith (error, presetLibraryTexts::kCurationUnreadable);
    const auto& version = parsed[kVersion];
    const auto* hidden = parsed[kHidden].getArray();
    if (! platform::isJsonInteger (version) || juce::int64 (version) != 1 || hidden == nullptr)
        return failWith (error, presetLibraryTexts::kCurationUnreadable);

    juce::StringArray read;
    for (const auto& element : *hidden)
    {
        if (! isCuratedIdentity (element))
            return failWith (error, presetLibraryTexts::kCurationInvalidIdentity);
        read.addIfNotAlreadyThere (element.toString());
    }
    identities = std::move (read);
    return true;
}

juce::String curationText (const juce::StringArray& identities)
{
    juce::Array<juce::var> hidden;
    for (const auto& identity : identities)
        hidden.add (identity);
    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty (kVersion, 1);
    object->setProperty (kHidden, hidden);
    return juce::JSON::toString (juce::var (object.release()), false);
}

juce::String curationLockName (const juce::String& userFolderPath)
{
    std::uint64_t hash = 0;
    for (auto p = userFolderPath.getCharPointer(); ! p.isEmpty();)
        hash = hash * 101u + std::uint64_t (p.getAndAdvance());
    char digits[17] {};
    std::snprintf (digits, sizeof (digits), "%" PRIx64, hash);
    return "QUORVANE-curation-" + juce::String (digits);
}
} // namespace tarvelo::state
