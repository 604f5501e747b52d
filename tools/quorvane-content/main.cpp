// The content library of one library base from the command line:
//   quorvane-content --library <folder> list               the catalogue and the expansion skins
//   quorvane-content --library <folder> remove-skin <id>   removes every installed copy of a skin
// Failures print their sentence to stderr and exit with 1; wrong arguments print the usage (2).
#include "content/ContentLibrary.h"
#include "content/ExpansionSkinFolders.h"
#include "content/ExpansionSkinListing.h"
#include "content/InstalledInventory.h"
#include "tools/ToolMain.h"

#include <juce_core/juce_core.h>

#include <iostream>
#include <map>
#include <stdexcept>

namespace
{
using tarvelo::state::ContentLibrary;

constexpr const char* kUsage = "usage: quorvane-content --library <folder> list\n"
                               "       quorvane-content --library <folder> remove-skin <id>\n";

const std::map<int, const char*> kKindNames { { 1, "preset" }, { 2, "skin" }, { 4, "one-shot" }, { 8, "wavetable" } };

// The catalogue as a rebuild reads it, here on this thread: the factory index and the receipts.
// (The content job pool's threads would outlive main and the crypto library's exit clean-up.)
ContentLibrary::Catalog readCatalog (const juce::File& base)
{
    ContentLibrary::Catalog catalog;
    try
    {
        catalog.items = tarvelo::state::loadInstalledInventory (base);
    }
    catch (const std::exception& failure)
    {
        catalog.error = juce::String::fromUTF8 (failure.what());
    }
    catalog.ready = true;
    return catalog;
}

void printCatalog (const ContentLibrary::Catalog& catalog)
{
    std::cout << "Installed content (" << catalog.items.size() << " items):\n";
    for (const auto& item : catalog.items)
    {
        const auto kind = kKindNames.find (item.kind);
        std::cout << "  " << (kind != kKindNames.end() ? kind->second : "?") << "  " << item.id << "  \""
                  << item.name << "\"" << (item.factory ? "  factory" : "") << "\n";
    }
    if (catalog.error.isNotEmpty())
        std::cout << "  The catalogue could not be read: " << catalog.error << "\n";
}

void printSkins (const juce::File& base)
{
    const auto skins = tarvelo::skin::listExpansionSkins (base, tarvelo::skin::allowSkinProof());
    std::cout << "Expansion skins (" << skins.size() << "):\n";
    for (const auto& skin : skins)
        std::cout << "  " << skin.id << "  \"" << skin.name << "\"  version " << skin.version << "  "
                  << skin.folder.getFullPathName() << "\n";
}

int list (const juce::File& base)
{
    printCatalog (readCatalog (base));
    printSkins (base);
    return 0;
}

int removeSkin (const juce::File& base, const juce::String& skinId)
{
    const auto result = ContentLibrary::removeSkin (base, skinId, {});
    std::cout << result.message << "\n";
    return 0;
}

int run (const juce::StringArray& args)
{
    if (args.size() < 3 || args[0] != "--library")
        throw std::invalid_argument (kUsage);
    const auto base = juce::File::getCurrentWorkingDirectory().getChildFile (args[1]);
    if (args[2] == "list" && args.size() == 3)
        return list (base);
    if (args[2] == "remove-skin" && args.size() == 4)
        return removeSkin (base, args[3]);
    throw std::invalid_argument (kUsage);
}
} // namespace

int main (int argc, char** argv)
{
    ContentLibrary::retainSharedState();
    return tarvelo::tools::runToolMain (argc, argv, run);
}
