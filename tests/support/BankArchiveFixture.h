#pragma once

#include "content/integrity/Sha256Digests.h"
#include "presets/BankArchiveFormat.h"
#include "support/ExpansionSkinFixture.h"
#include "support/ZipArchiveBuilder.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// Bank archives written byte by byte for the import: presets under their row paths with their
// digests in the manifest, an optional skin's descriptor and resources (texts, then files copied
// in), and hooks that bend the manifest, its bytes or the entry list before the archive is built.
namespace tarvelo::test
{
struct TestBankArchive
{
    juce::String name = "Night Keys";
    std::vector<juce::MemoryBlock> presets;
    std::optional<ExpansionSkinFixture> skin;
    std::function<void (juce::var& manifest)> editManifest;
    std::function<void (juce::MemoryBlock& manifestBytes)> editManifestBytes;
    std::function<void (std::vector<ZipTestEntry>& entries)> editEntries;

    [[nodiscard]] juce::var manifest() const
    {
        std::vector<state::BankManifestRow> rows;
        for (std::size_t n = 0; n < presets.size(); ++n)
            rows.push_back ({ state::bankPresetPath (int (n)), state::sha256HexOfMemoryBlock (presets[n]) });
        auto json = state::makeBankManifest (name, rows, skin ? skin->descriptor() : juce::var());
        if (editManifest)
            editManifest (json);
        return json;
    }

    [[nodiscard]] juce::MemoryBlock manifestBytes() const
    {
        auto bytes = state::bankManifestBytes (manifest());
        if (editManifestBytes)
            editManifestBytes (bytes);
        return bytes;
    }

    [[nodiscard]] juce::MemoryBlock build() const
    {
        ZipTestArchive archive;
        for (std::size_t n = 0; n < presets.size(); ++n)
            archive.entries.push_back ({ state::bankPresetPath (int (n)), presets[n], true });
        if (skin)
        {
            for (const auto& [path, content] : skin->files)
                archive.entries.push_back ({ state::bankArchive::kSkinPrefix + path,
                                             { content.toRawUTF8(), content.getNumBytesAsUTF8() }, true });
            for (const auto& [path, source] : skin->binaries)
            {
                juce::MemoryBlock bytes;
                source.loadFileAsData (bytes);
                archive.entries.push_back ({ state::bankArchive::kSkinPrefix + path, bytes, true });
            }
        }
        archive.entries.push_back ({ state::bankArchive::kManifestEntry, manifestBytes(), true });
        if (editEntries)
            editEntries (archive.entries);
        return ZipArchiveBuilder::build (archive);
    }
};
} // namespace tarvelo::test
