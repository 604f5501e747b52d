/*
 * Turns preset metadata into list entries, whether it came from a document or from an inventory
 * record. Both ways end in makeSource, which settles the bank first, then derives the shown
 * category, the identity and the sort name. The source category stays unchanged beside the shown
 * one, because the identity is built from it.
 */
#include "presets/PresetCategories.h"
#include "presets/PresetCollections.h"
#include "presets/format/PresetIdentities.h"
#include "presets/PresetManager.h"

namespace tarvelo::state
{
namespace
{
constexpr const char* kDraftFactoryBank = "Factory (Draft)";
// The name prefixes that give a "WQZE" preset its shown category, in the order they are tried.
const juce::StringArray kBankWordPrefixes { "BASS", "CHORDS", "ARP", "LEAD", "SYNTH" };

juce::String defaultBank (bool factory, const juce::String& sourceCategory)
{
    if (! factory)
        return kUserPresetsBank;
    return sourceCategory == kBankWordCategory ? kBankWordCategory : kFactoryBank;
}

// The first folder below the root on the way to the file, when it may name a bank.
juce::String folderBank (const juce::File& file, const juce::File& root)
{
    // For root/Pads/Soft/a the relative path is Pads/Soft and the bank Pads; a file directly in
    // the root gives "." and no bank.
    const auto relative = file.getParentDirectory().getRelativePathFrom (root);
    const auto first = relative.upToFirstOccurrenceOf (juce::File::getSeparatorString(), false, false);
    if (first.isEmpty() || first == "." || first == ".." || kCategoryFolderNames.contains (first.toUpperCase()))
        return {};
    return first;
}

juce::String shownCategory (const juce::String& sourceCategory, const juce::String& name)
{
    if (sourceCategory != kBankWordCategory)
        return sourceCategory;
    // The " -" must follow the word directly: "Bass - Deep" is shown under BASS, while "Bassline -
    // Deep" keeps its source category.
    for (const auto& prefix : kBankWordPrefixes)
        if (name.startsWithIgnoreCase (prefix + " -"))
            return prefix;
    return sourceCategory;
}
} // namespace

PresetManager::Source PresetManager::makeSource (const juce::File& file, bool factory, PresetMetadata metadata,
                                                 const juce::File& root, bool fileIdentities)
{
    Source source;
    static_cast<PresetMetadata&> (source) = std::move (metadata);
    source.file = file;
    source.factory = factory;
    // The metadata's own bank wins, then the first folder, then the default.
    if (source.bank.isEmpty())
    {
        source.bank = defaultBank (factory, source.sourceCategory);
        if (const auto fromFolder = folderBank (file, root); fromFolder.isNotEmpty())
            source.bank = fromFolder;
    }
    // Comes after the bank is settled, so that a draft name taken from a folder is replaced too.
    if (factory && source.bank == kDraftFactoryBank)
        source.bank = kFactoryBank;
    source.category = shownCategory (source.sourceCategory, source.name);
    source.identity = namedPresetIdentity (factory, source.sourceCategory, source.name);
    if (factory)
        source.sortName = file.getFileNameWithoutExtension();
    else
    {
        // Replaces the name-based identity, under which two user files of the same name and
        // category would be one preset.
        if (fileIdentities)
            source.identity = userFileIdentity (file.getFullPathName());
        source.sortName = source.name;
    }
    return source;
}

PresetManager::Source PresetManager::makeFactoryItemSource (const ContentLibrary::Item& item, const juce::File& userFolder)
{
    PresetMetadata metadata;
    metadata.name = item.name;
    metadata.bank = item.bank;
    metadata.author = item.author;
    metadata.comment = item.comment;
    metadata.sourceCategory = item.category;
    auto source = makeSource (item.file, true, std::move (metadata), userFolder, false);
    // Set afterwards because makeSource leaves it empty, and readText skips the digest check for
    // an empty value.
    source.expectedSha256 = item.sha256;
    return source;
}
} // namespace tarvelo::state
