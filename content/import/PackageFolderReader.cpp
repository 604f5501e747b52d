/*
 * Decides what a staged folder is and passes it to the matching reader: a library descriptor wins
 * over a bank descriptor, and a folder with neither is read file by file. An archive among loose
 * files is extracted to a folder of its own and goes through the same decision again one level
 * deeper. The levels append to one plan and share one set of counters, so what is counted covers
 * the whole import rather than a single archive.
 */
#include "content/import/PackageFolderReader.h"

#include "content/ContentFolderScan.h"
#include "content/integrity/ContentTexts.h"
#include "content/ExpansionSkinFolders.h"
#include "content/ImportStage.h"
#include "content/import/LegacyBankReader.h"
#include "content/import/LibraryDescriptor.h"
#include "content/import/PackageAudioItem.h"
#include "content/import/PresetItem.h"
#include "content/ZipArchiveCheck.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
constexpr int kMaxAudioNameCharacters = 160;

enum class LooseFileType
{
    preset,
    archive,
    audio,
    unsupported
};

LooseFileType looseFileType (const juce::File& file)
{
    static const std::array<std::pair<const char*, LooseFileType>, 6> types { {
        { ".quorvanepreset", LooseFileType::preset },
        { ".zip", LooseFileType::archive },
        { ".quorvanebank", LooseFileType::archive },
        { ".wav", LooseFileType::audio },
        { ".aif", LooseFileType::audio },
        { ".aiff", LooseFileType::audio },
    } };
    const auto extension = file.getFileExtension();
    for (const auto& [name, type] : types)
        if (extension.equalsIgnoreCase (name))
            return type;
    return LooseFileType::unsupported;
}

// Any entry of that name, a link or a dangling one included.
bool hasEntry (const juce::File& folder, const char* name)
{
    const auto entry = folder.getChildFile (name);
    // exists() is false for a dangling link, so the link test keeps such a descriptor from being
    // passed over and the folder from being read as loose files.
    return entry.exists() || entry.isSymbolicLink();
}
} // namespace

PackageFolderReader::PackageFolderReader (SkinContext skinContext, ImportCounters& importCounters, int kind)
    : skins (std::move (skinContext)), counters (importCounters), audioKind (kind)
{
}

void PackageFolderReader::readPackageFolder (const juce::File& folder, int depth)
{
    throwIfImportCancelled (skins.cancel);
    if (depth > kMaxPackageDepth)
        throw std::runtime_error (contentText::kNestingTooDeep);
    if (hasEntry (folder, kLibraryDescriptorName))
    {
        if (depth != 0)
            throw std::runtime_error (contentText::kNestedLibrary);
        readLibraryDescriptor (skins, folder);
    }
    else if (hasEntry (folder, kBankDescriptorName))
        readLegacyBank (skins, folder);
    else
        readLooseFiles (folder, depth);
}

void PackageFolderReader::readLooseFiles (const juce::File& folder, int depth)
{
    const auto files = scanContentFolder (folder);
    std::vector<juce::File> skinFolders;
    // Skins are collected in a pass of their own, because a file listed before its skin's
    // descriptor would otherwise be read as a loose file. A descriptor directly in this folder
    // makes all its files skin files, and the second pass then reads none.
    for (const auto& file : files)
        if (file.getFileName() == skin::kSkinDescriptorFileName)
        {
            addExpansionSkinToPlan (skins, file.getParentDirectory(), {});
            skinFolders.push_back (file.getParentDirectory());
        }

    for (const auto& file : files)
    {
        throwIfImportCancelled (skins.cancel);
        const bool inSkin = std::any_of (skinFolders.begin(), skinFolders.end(),
                                         [&] (const juce::File& skinFolder) { return file.isAChildOf (skinFolder); });
        if (! inSkin)
            readLooseFile (file, depth);
    }
}

void PackageFolderReader::readLooseFile (const juce::File& file, int depth)
{
    auto& items = skins.plan->items;
    switch (looseFileType (file))
    {
        case LooseFileType::preset:
            items.push_back (presetItemFromFile (file, {}));
            return;
        case LooseFileType::archive:
            readNestedArchive (file, depth);
            return;
        case LooseFileType::audio:
        {
            ContentLibrary::Item item;
            item.file = file;
            // trimEnd() follows the cut because cutting at 160 characters can leave a space at the
            // end.
            item.name = file.getFileNameWithoutExtension().substring (0, kMaxAudioNameCharacters).trimEnd();
            // With audio kind 0 this throws, so loose audio can be read only after a kind has been
            // chosen.
            prepareAudioItem (item, audioKind, {});
            items.push_back (std::move (item));
            return;
        }
        case LooseFileType::unsupported:
            // Leads to the throw below: one unsupported file refuses the whole package.
            break;
    }
    throw std::runtime_error (contentText::unsupportedContentFile (file.getFileName()).toStdString());
}

void PackageFolderReader::readNestedArchive (const juce::File& archive, int depth)
{
    // Tested before extraction: an archive found at depth 2 opens as depth 3, while one found at
    // depth 3 is refused without being unpacked.
    if (depth > kMaxPackageDepth - 1)
        throw std::runtime_error (contentText::kNestingTooDeep);
    // The random name keeps two nested archives with the same file name apart.
    const auto nested = skins.plan->stage->folder().getChildFile ("nested-" + juce::Uuid().toString());
    if (nested.createDirectory().failed())
        throw std::runtime_error (contentText::kCannotCreateStagingFolder);
    validateZipArchive (archive, nested, counters, skins.cancel);
    readPackageFolder (nested, depth + 1);
}
} // namespace tarvelo::state
