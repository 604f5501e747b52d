/*
 * Lists the sounds an oscillator can load and turns a chosen id back into a file with its details.
 * Both directions use the same ids, the library identity for installed items and the SHA-256 text
 * for factory rows, so an entry's id leads back to its sound. Nothing is stored between calls: the
 * caller supplies the catalogue and, for one-shots, the folder that factory paths are resolved
 * against.
 */
#include "presets/OneShotLibrary.h"

#include "platform/EnvironmentText.h"
#include "platform/PlatformFolders.h"
#include "presets/FactoryOneShotCatalogue.h"

namespace tarvelo::state
{
namespace
{
// A string_view need not end in a zero byte, so the length is passed along.
juce::String textOf (std::string_view text)
{
    return juce::String::fromUTF8 (text.data(), int (text.size()));
}

preview::LibraryEntry entryOf (const ContentLibrary::Item& item, const juce::String& category)
{
    return { item.libraryIdentity().toStdString(), item.name.toStdString(), category.toStdString() };
}

// The fields are filled by position: the library identity goes to `identity` and the file's digest
// to `secondIdentity`.
OneShotLibrary::Load loadOf (const ContentLibrary::Item& item)
{
    return { item.file, item.name, item.libraryIdentity(), item.sha256, item.rootNote };
}
} // namespace

juce::File OneShotLibrary::folder()
{
    // A variable set to an empty text means no folder.
    if (const auto path = platform::environmentText (kFolderVariable))
        return juce::File::isAbsolutePath (*path) ? juce::File (*path) : juce::File();
    return platform::machineProgramDataFolder().getChildFile ("Corvo Audio").getChildFile ("QUORVANE").getChildFile ("OneShots");
}

std::vector<preview::LibraryEntry> OneShotLibrary::listOneShots (const ContentLibrary::Catalog& catalog)
{
    std::vector<preview::LibraryEntry> entries;
    // An upper bound, since wavetables and installed factory items are counted here but skipped
    // below.
    entries.reserve (kFactoryOneShots.size() + catalog.items.size());
    for (const auto& row : kFactoryOneShots)
        entries.push_back ({ std::string (row.sha256), std::string (row.name), std::string (row.category) });
    for (const auto& item : catalog.items)
        if (item.isKind (ContentKind::oneShots) && ! item.factory)
            entries.push_back (entryOf (item, item.category.isEmpty() ? juce::String ("Imported") : item.category));
    return entries;
}

std::vector<preview::LibraryEntry> OneShotLibrary::listWavetables (const ContentLibrary::Catalog& catalog)
{
    std::vector<preview::LibraryEntry> entries;
    for (const auto& item : catalog.items)
        if (item.isKind (ContentKind::wavetables))
            entries.push_back (entryOf (item, item.category));
    return entries;
}

std::optional<OneShotLibrary::Load> OneShotLibrary::findOneShot (const ContentLibrary::Catalog& catalog,
                                                                 const juce::String& id, const juce::File& libraryFolder)
{
    // Installed items are searched first, so they win over a factory row with the same id and are
    // found even without a library folder.
    for (const auto& item : catalog.items)
        if (item.isKind (ContentKind::oneShots) && (item.libraryIdentity() == id || (item.factory && item.id == id)))
            return loadOf (item);

    if (libraryFolder == juce::File())
        return std::nullopt;
    // The path is only put together, not checked for existence. A row supplies no second identity
    // and no root note, hence the empty text and -1.
    for (const auto& row : kFactoryOneShots)
        if (textOf (row.sha256) == id)
            return Load { libraryFolder.getChildFile (textOf (row.relativePath)), textOf (row.name), id, {}, -1 };
    return std::nullopt;
}

std::optional<OneShotLibrary::Load> OneShotLibrary::findWavetable (const ContentLibrary::Catalog& catalog,
                                                                   const juce::String& id)
{
    // Unlike findOneShot, this accepts no bare item id, and it leaves the root note at -1.
    for (const auto& item : catalog.items)
        if (item.isKind (ContentKind::wavetables) && item.libraryIdentity() == id)
            return Load { item.file, item.name, id, item.sha256, -1 };
    return std::nullopt;
}
} // namespace tarvelo::state
