/*
 * Builds and recognises the text keys that tell presets apart, from either a category and name or
 * a hashed file path.
 */
#include "presets/format/PresetIdentities.h"

#include "content/integrity/Sha256Digests.h"

namespace tarvelo::state
{
namespace
{
const juce::String kUserFilePrefix ("user-file:");
} // namespace

bool isUserFileIdentity (const juce::String& text)
{
    // Checks the digest too, so the prefix alone is not enough.
    return text.startsWith (kUserFilePrefix) && isSha256Digest (text.substring (kUserFilePrefix.length()));
}

juce::String namedPresetIdentity (bool factory, const juce::String& sourceCategory, const juce::String& name)
{
    return (factory ? "factory:" : "user:") + sourceCategory + ":" + name;
}

juce::String userFileIdentity (const juce::String& fullPath)
{
    return kUserFilePrefix + sha256HexOfText (fullPath);
}

juce::String presetNameKey (const juce::String& sourceCategory, const juce::String& name)
{
    // Only the name is folded: "Bass" with "Deep Sub" or "deep sub" gives "Bass:deep sub", while
    // "bass" stays a different category.
    return sourceCategory + ":" + name.toLowerCase();
}

juce::String presetListKey (bool factory, const juce::String& sourceCategory, const juce::String& name)
{
    return (factory ? "F:" : "U:") + presetNameKey (sourceCategory, name);
}
} // namespace tarvelo::state
