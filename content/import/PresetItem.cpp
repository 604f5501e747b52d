/*
 * Reads one preset file and fills a library item from its decoded texts, size and digest. The size
 * is checked before anything is read, and a file the preset reader rejects throws before an item
 * is built.
 */
#include "content/import/PresetItem.h"

#include "content/integrity/ContentTexts.h"
#include "content/integrity/Sha256Digests.h"
#include "presets/PresetDocument.h"
#include "presets/PresetSource.h"

#include <stdexcept>

namespace tarvelo::state
{
ContentLibrary::Item presetItemFromFile (const juce::File& file, const juce::String& defaultBank)
{
    const auto bytes = file.getSize();
    if (bytes < 1 || bytes > kMaxPresetBytes)
        throw std::runtime_error (contentText::kPresetTooLarge);

    // Bytes that are not UTF-8 (or UTF-16 with its mark) are refused, as the library scan refuses them.
    PresetSource source;
    source.file = file;
    PresetData data;
    juce::String error;
    if (! source.readPresetData (data, error))
        throw std::runtime_error (contentText::namedFailure (file.getFileName(), error).toStdString());

    ContentLibrary::Item item;
    item.kind = int (ContentKind::presets);
    item.file = file;
    item.sha256 = sha256HexOfContentFile (file);
    // The id follows the bytes, so two files with identical content get the same id whatever they
    // are called.
    item.id = "preset-" + item.sha256;
    item.name = data.name;
    item.category = data.category;
    item.author = data.author;
    item.comment = data.comment;
    item.bank = data.bank.isNotEmpty() ? data.bank : defaultBank;
    item.bytes = bytes;
    return item;
}
} // namespace tarvelo::state
