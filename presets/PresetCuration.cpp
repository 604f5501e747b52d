#include "presets/PresetCuration.h"

#include "platform/BoundedJson.h"
#include "platform/RegularFile.h"
#include "presets/PresetLibraryTexts.h"
#include "presets/StepFailure.h"
#include "presets/TextBytesDecoder.h"

#include <cinttypes>
#include <cstdio>
#include <unordered_set>

namespace tarvelo::state
{
namespace
{
const juce::Identifier kVersion ("version"), kHidden ("hidden");

bool isCuratedIdentity (const juce::String& identity)
{
    // Within the limit in bytes is within it in characters; only longer texts are counted.
    if (identity.getNumBytesAsUTF8() <= size_t (kMaxCuratedIdentityLength))
        return identity.isNotEmpty();
    return identity.length() <= kMaxCuratedIdentityLength;
}
} // namespace

bool readCurationIdentities (const juce::File& file, juce::StringArray& identities, juce::String& error)
{
    const auto stored = platform::readRegularFile (file, std::size_t (kMaxCurationBytes));
    if (stored.failure == platform::RegularFileFailure::missing)
    {
        identities.clear();
        return true;
    }
    if (stored.failure == platform::RegularFileFailure::tooLarge)
        return failWith (error, presetLibraryTexts::kCurationTooLarge);
    juce::String text;
    juce::var parsed;
    if (stored.failure != platform::RegularFileFailure::none
        || ! decodeTextBytes (stored.bytes.getData(), stored.bytes.getSize(), text) || ! platform::parseBoundedJson (text, parsed)
        || ! platform::isJsonObject (parsed))
        return failWith (error, presetLibraryTexts::kCurationUnreadable);
    const auto& version = parsed[kVersion];
    const auto* hidden = parsed[kHidden].getArray();
    if (! platform::isJsonInteger (version) || juce::int64 (version) != 1 || hidden == nullptr)
        return failWith (error, presetLibraryTexts::kCurationUnreadable);

    juce::StringArray read;
    read.ensureStorageAllocated (hidden->size());
    std::unordered_set<juce::String> seen;
    seen.reserve (size_t (hidden->size()));
    for (const auto& element : *hidden)
    {
        if (! element.isString())
            return failWith (error, presetLibraryTexts::kCurationInvalidIdentity);
        auto identity = element.toString();
        if (! isCuratedIdentity (identity))
            return failWith (error, presetLibraryTexts::kCurationInvalidIdentity);
        if (seen.insert (identity).second)
            read.add (std::move (identity));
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
