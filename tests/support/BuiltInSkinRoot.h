#pragma once

#include "editor/settings/SkinPreference.h"
#include "support/SkinLayoutContract.h"

#include <juce_core/juce_core.h>

// A built-in skin root for tests: each built-in skin as a folder named by its id with its main
// manifest, measured projection and effects manifest, the contract's documents under the skin's id.
namespace tarvelo::test
{
inline void writeSkinJson (const juce::File& file, const juce::var& document)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (juce::JSON::toString (document), false, false, nullptr);
}

inline juce::var withProperty (juce::var document, const juce::Identifier& key, const juce::var& value)
{
    document.getDynamicObject()->setProperty (key, value);
    return document;
}

inline juce::File builtInMainManifestFile (const juce::File& root, const juce::String& id)
{
    return root.getChildFile (id).getChildFile ("skin.json");
}

inline juce::File builtInEffectsManifestFile (const juce::File& root, const juce::String& id)
{
    return root.getChildFile (id).getChildFile ("effects/effects.json");
}

// The complete built-in skin `id` under the root.
inline void writeBuiltInSkin (const juce::File& root, const juce::String& id)
{
    writeSkinJson (builtInMainManifestFile (root, id), withProperty (deepCopy (builtInMainManifest()), "id", id));
    writeSkinJson (root.getChildFile (id).getChildFile ("projection.json"), parsedJson (R"({ "controls": [] })"));
    writeSkinJson (builtInEffectsManifestFile (root, id), withProperty (deepCopy (builtInEffectsManifest()), "id", id));
}

inline void writeAllBuiltInSkins (const juce::File& root)
{
    for (const auto* id : skin::kBuiltInSkinIds)
        writeBuiltInSkin (root, id);
}
} // namespace tarvelo::test
