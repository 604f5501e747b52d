#pragma once

#include "content/ExpansionSkinFolders.h"
#include "content/integrity/Sha256Digests.h"
#include "content/StagedText.h"

#include <juce_core/juce_core.h>

#include <map>

// Expansion skin descriptors and folders for tests: a valid "package.json" over the three entry
// points, which tests edit, and a writer that puts the resources and the descriptor into a folder.
namespace tarvelo::test
{
struct ExpansionSkinFixture
{
    // Resource path to content; manifests say "proofOnly": false.
    std::map<juce::String, juce::String> files {
        { "silver-console/skin.json", R"({"proofOnly": false, "part": "main"})" },
        { "silver-console/effects/effects.json", R"({"proofOnly": false, "part": "effects"})" },
        { "silver-console/projection.json", R"({"projection": 1})" },
    };
    // Resource path to a file copied in as it is: art, views and archives.
    std::map<juce::String, juce::File> binaries;
    juce::String id = "expansion.test";
    juce::String name = "Test Skin";
    int version = 2;

    static juce::var resourceEntry (const juce::String& path, juce::int64 bytes, const juce::String& sha256)
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("path", path);
        entry->setProperty ("bytes", bytes);
        entry->setProperty ("sha256", sha256);
        return juce::var (entry);
    }

    // The descriptor of the files as they are.
    [[nodiscard]] juce::var descriptor() const
    {
        auto* object = new juce::DynamicObject();
        object->setProperty ("schema", "quorvane-expansion-skin/v2");
        object->setProperty ("id", id);
        object->setProperty ("name", name);
        object->setProperty ("layout", "silver-console-v1");
        object->setProperty ("version", version);
        object->setProperty ("main", "silver-console/skin.json");
        object->setProperty ("projection", "silver-console/projection.json");
        object->setProperty ("effects", "silver-console/effects/effects.json");
        juce::Array<juce::var> entries;
        for (const auto& [path, content] : files)
            entries.add (resourceEntry (path, juce::int64 (content.getNumBytesAsUTF8()), state::sha256HexOfText (content)));
        for (const auto& [path, source] : binaries)
            entries.add (resourceEntry (path, source.getSize(), state::sha256HexOfFile (source)));
        object->setProperty ("files", entries);
        return juce::var (object);
    }

    // Writes the files and the descriptor (edited first) into the folder; returns the descriptor text.
    juce::String write (const juce::File& folder, const std::function<void (juce::var&)>& edit = {}) const
    {
        for (const auto& [path, content] : files)
            writeText (folder.getChildFile (path), content);
        for (const auto& [path, source] : binaries)
        {
            const auto target = folder.getChildFile (path);
            target.getParentDirectory().createDirectory();
            source.copyFileTo (target);
        }
        auto document = descriptor();
        if (edit)
            edit (document);
        const auto text = juce::JSON::toString (document);
        writeText (folder.getChildFile (skin::kSkinDescriptorFileName), text);
        return text;
    }

    static void writeText (const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text, false, false, nullptr);
    }
};
} // namespace tarvelo::test
