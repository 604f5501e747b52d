#pragma once

#include "content/ContentFolderScan.h"
#include "content/ContentPaths.h"
#include "content/integrity/Sha256Digests.h"
#include "presets/PresetFileWrite.h"
#include "support/ExpansionSkinFixture.h"
#include "support/PresetDocumentFixture.h"
#include "support/ZipArchiveBuilder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

// Content packages as authors make them: presets written through the verified preset write,
// one-shots and wavetables as WAV or AIFF, expansion skins, exact "library.json" and "bank.json"
// ledgers of what the folder holds, and ZIP archives of whole folders.
namespace tarvelo::test
{
inline constexpr int kTableFrame = 2048;

// The bytes of every file under the folder.
inline juce::int64 folderBytes (const juce::File& folder)
{
    juce::int64 bytes = 0;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true))
        bytes += file.getSize();
    return bytes;
}

inline juce::DynamicObject& fieldsOf (const juce::var& object)
{
    return *object.getDynamicObject();
}

inline juce::var jsonObject (std::initializer_list<std::pair<const char*, juce::var>> fields)
{
    auto* object = new juce::DynamicObject();
    for (const auto& [key, value] : fields)
        object->setProperty (key, value);
    return juce::var (object);
}

// The fresh sound's document with the texts set; a bank only when given.
inline juce::String presetDocument (const juce::String& name, const juce::String& bank = {}, const juce::String& category = "PAD")
{
    auto root = parsePreset (initPresetDocument());
    root->setAttribute ("name", name);
    root->setAttribute ("category", category);
    if (bank.isNotEmpty())
        root->setAttribute ("bank", bank);
    return root->toString();
}

inline juce::File writePresetFile (const juce::File& file, const juce::String& document)
{
    file.getParentDirectory().createDirectory();
    const auto written = state::writePresetFileAtomically (file, document);
    jassert (written.wasOk());
    juce::ignoreUnused (written);
    return file;
}

// 24-bit audio of a quiet sine per channel, WAV or AIFF by the file's extension.
inline juce::File writeAudioFile (const juce::File& file, int channels, int frames)
{
    juce::AudioBuffer<float> buffer (channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            buffer.setSample (c, i, 0.5f * float (std::sin (0.01 * i + c)));
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    std::unique_ptr<juce::AudioFormat> format;
    if (file.hasFileExtension ("aif;aiff"))
        format = std::make_unique<juce::AiffAudioFormat>();
    else
        format = std::make_unique<juce::WavAudioFormat>();
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format->createWriterFor (file.createOutputStream().release(), 48000.0, unsigned (channels), 24, {}, 0));
    if (writer != nullptr)
        writer->writeFromAudioSampleBuffer (buffer, 0, frames);
    return file;
}

inline juce::File writeWavetableFile (const juce::File& file, int frames)
{
    return writeAudioFile (file, 1, frames * kTableFrame);
}

inline juce::File writeTextFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text, false, false, nullptr);
    return file;
}

// A JSON number written exactly as given (1.0, 2048.0), in place of a text value.
inline juce::var rawJsonNumber (const juce::String& literal)
{
    return "<raw>" + literal + "</raw>";
}

inline juce::String withRawNumbers (juce::String json)
{
    for (int start; (start = json.indexOf ("\"<raw>")) >= 0;)
    {
        const int end = json.indexOf (start, "</raw>\"");
        json = json.substring (0, start) + json.substring (start + 6, end) + json.substring (end + 7);
    }
    return json;
}

// Every file below the folder, the descriptor excluded, as ledger entries in scan order.
inline juce::Array<juce::var> ledgerOf (const juce::File& folder, const juce::String& descriptorName)
{
    juce::Array<juce::var> entries;
    for (const auto& file : state::scanContentFolder (folder))
    {
        const auto path = state::portableRelativePath (file, folder);
        if (path != descriptorName)
            entries.add (jsonObject ({ { "path", path }, { "sha256", state::sha256HexOfFile (file) }, { "bytes", file.getSize() } }));
    }
    return entries;
}

inline juce::var soundDependency (const juce::var& kind, const juce::String& id, const juce::String& sha256, const juce::var& lane)
{
    return jsonObject ({ { "kind", kind }, { "id", id }, { "sha256", sha256 }, { "lane", lane } });
}

// A unified package in a folder: items are written as they are added; write() lists every file
// of the folder in the ledger and writes "library.json".
class LibraryPackageBuilder
{
public:
    explicit LibraryPackageBuilder (const juce::File& packageFolder) : folder (packageFolder)
    {
        folder.createDirectory();
    }

    juce::var addPreset (const juce::String& path, const juce::String& id, const juce::String& name,
                          const juce::String& document = {})
    {
        writePresetFile (folder.getChildFile (path), document.isEmpty() ? presetDocument (name) : document);
        return add ("presets", { { "id", id }, { "name", name }, { "path", path } });
    }

    juce::var addOneShot (const juce::String& path, const juce::String& id, const juce::String& name, int channels = 1,
                           int frames = 4800)
    {
        writeAudioFile (folder.getChildFile (path), channels, frames);
        return add ("oneShots", { { "id", id }, { "name", name }, { "path", path } });
    }

    juce::var addWavetable (const juce::String& path, const juce::String& id, const juce::String& name, int frames = 2)
    {
        writeWavetableFile (folder.getChildFile (path), frames);
        return add ("wavetables", { { "id", id }, { "name", name }, { "path", path }, { "frameSize", kTableFrame },
                                    { "frameCount", frames }, { "normalization", "peak-0.98" } });
    }

    juce::var addSkin (const juce::String& path, const ExpansionSkinFixture& skin)
    {
        skin.write (folder.getChildFile (path));
        return add ("skins", { { "id", skin.id }, { "name", skin.name }, { "path", path } });
    }

    juce::File addFile (const juce::String& path, const juce::String& text = "file")
    {
        return writeTextFile (folder.getChildFile (path), text);
    }

    // Sets "files" to the ledger of the folder as it is now; write() then keeps it.
    void takeLedger()
    {
        fieldsOf (descriptor).setProperty ("files", ledgerOf (folder, "library.json"));
        ledgerTaken = true;
    }

    // The descriptor with the ledger taken now (unless taken before), edited, then written;
    // returns the descriptor file.
    juce::File write (const std::function<void (juce::var&)>& edit = {})
    {
        if (! ledgerTaken)
            takeLedger();
        if (edit)
            edit (descriptor);
        return writeTextFile (folder.getChildFile ("library.json"), withRawNumbers (juce::JSON::toString (descriptor)));
    }

    [[nodiscard]] juce::String sha256Of (const juce::String& path) const
    {
        return state::sha256HexOfFile (folder.getChildFile (path));
    }

    const juce::File folder;
    juce::var descriptor = jsonObject ({ { "format", "QUORVANE content library" }, { "version", 1 }, { "id", "test.package" },
                                         { "packageVersion", "1.0.0" }, { "name", "Test Package" } });

private:
    bool ledgerTaken = false;

    juce::var add (const char* list, std::initializer_list<std::pair<const char*, juce::var>> fields)
    {
        auto& fieldsOfDescriptor = fieldsOf (descriptor);
        if (! fieldsOfDescriptor.hasProperty (list))
            fieldsOfDescriptor.setProperty (list, juce::Array<juce::var>());
        auto* entries = fieldsOfDescriptor.getProperty (list).getArray();
        entries->add (jsonObject (fields));
        return entries->getLast();
    }
};

// "bank.json" over the presets at the paths, with an optional skin descriptor.
inline juce::File writeBankDescriptor (const juce::File& folder, const juce::String& name, int version,
                                       const juce::StringArray& presetPaths, const juce::var& skin = {})
{
    juce::Array<juce::var> presets;
    for (const auto& path : presetPaths)
        presets.add (jsonObject ({ { "path", path }, { "sha256", state::sha256HexOfFile (folder.getChildFile (path)) } }));
    auto descriptor = jsonObject ({ { "format", "QUORVANE preset bank" }, { "version", version }, { "name", name }, { "presets", presets } });
    if (! skin.isVoid())
        fieldsOf (descriptor).setProperty ("skin", skin);
    return writeTextFile (folder.getChildFile ("bank.json"), juce::JSON::toString (descriptor));
}

// A stored ZIP of every file below the folder, junk entries included.
inline juce::File zipFolder (const juce::File& folder, const juce::File& archive)
{
    ZipTestArchive zip;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
    {
        ZipTestEntry entry;
        entry.name = file.getRelativePathFrom (folder);
        file.loadFileAsData (entry.data);
        zip.entries.push_back (std::move (entry));
    }
    return ZipArchiveBuilder::write (archive, zip);
}
} // namespace tarvelo::test
