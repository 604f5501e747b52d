// The content library of one library base from the command line:
//   quorvane-content --library <folder> list               the catalogue and the expansion skins
//   quorvane-content --library <folder> remove-skin <id>   removes every installed copy of a skin
//   quorvane-content [--library <folder>] inspect [--audio one-shot|wavetable] <source>
//                                                         the reviewed plan of an import; the library
//                                                         defaults to the user preset folder
// Failures print their sentence to stderr and exit with 1; wrong arguments print the usage (2).
#include "content/ContentLibrary.h"
#include "content/ExpansionSkinFolders.h"
#include "content/ExpansionSkinListing.h"
#include "content/ImportPlan.h"
#include "content/ImportStage.h"
#include "content/InstalledInventory.h"
#include "presets/PresetManager.h"
#include "tools/ToolMain.h"

#include <juce_core/juce_core.h>

#include <array>
#include <iostream>
#include <map>
#include <stdexcept>

namespace
{
using tarvelo::state::ContentLibrary;

constexpr const char* kUsage = "usage: quorvane-content --library <folder> list\n"
                               "       quorvane-content --library <folder> remove-skin <id>\n"
                               "       quorvane-content [--library <folder>] inspect [--audio one-shot|wavetable] <source>\n";

const std::map<int, const char*> kKindNames { { 1, "preset" }, { 2, "skin" }, { 4, "one-shot" }, { 8, "wavetable" } };
const std::map<juce::String, int> kAudioKinds { { "one-shot", 4 }, { "wavetable", 8 } };
constexpr std::array<const char*, 4> kConflictKinds { "presets", "skins", "one-shots", "wavetables" };

const char* kindName (int kind)
{
    const auto found = kKindNames.find (kind);
    return found != kKindNames.end() ? found->second : "?";
}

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
        std::cout << "  " << kindName (item.kind) << "  " << item.id << "  \""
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

void printPlan (const ContentLibrary::Plan& plan)
{
    std::cout << "Package " << plan.id << "  version " << plan.packageVersion << "  \"" << plan.name << "\"\n";
    std::cout << "Items (" << plan.items.size() << ", " << plan.totalBytes << " bytes):\n";
    for (const auto& kind : kKindNames)
        for (const auto& item : plan.items)
            if (item.kind == kind.first)
                std::cout << "  " << kind.second << "  " << item.id << "  \"" << item.name << "\"  " << item.bytes << " bytes\n";
    for (const auto& note : plan.notes)
        std::cout << "Note: " << note << "\n";
    for (std::size_t k = 0; k < plan.conflicts.size(); ++k)
        for (const auto& conflict : plan.conflicts[k])
            std::cout << "Conflict (" << kConflictKinds[k] << "): " << conflict << "\n";
    if (plan.blocker.isNotEmpty())
        std::cout << "Blocker: " << plan.blocker << "\n";
}

// Inspects on this thread; the stage folder is deleted here, not on the content job pool.
int inspect (const juce::File& base, const juce::StringArray& args)
{
    int audioKind = 0;
    auto sourceIndex = 0;
    if (args.size() == 3 && args[0] == "--audio" && kAudioKinds.count (args[1]) != 0)
    {
        audioKind = kAudioKinds.at (args[1]);
        sourceIndex = 2;
    }
    else if (args.size() != 1)
        throw std::invalid_argument (kUsage);
    const auto source = juce::File::getCurrentWorkingDirectory().getChildFile (args[sourceIndex]);
    const auto plan = ContentLibrary::inspect (source, base, audioKind, {}, {});
    printPlan (*plan);
    plan->stage->folder().deleteRecursively();
    plan->stage->release();
    return 0;
}

int run (const juce::StringArray& args)
{
    const bool libraryGiven = args.size() >= 2 && args[0] == "--library";
    const auto base = libraryGiven ? juce::File::getCurrentWorkingDirectory().getChildFile (args[1])
                                   : tarvelo::state::PresetManager::getUserPresetFolder();
    const juce::StringArray command (args.begin() + (libraryGiven ? 2 : 0), args.size() - (libraryGiven ? 2 : 0));
    if (! command.isEmpty() && command[0] == "inspect")
        return inspect (base, juce::StringArray (command.begin() + 1, command.size() - 1));
    if (! libraryGiven || command.isEmpty())
        throw std::invalid_argument (kUsage);
    if (command[0] == "list" && command.size() == 1)
        return list (base);
    if (command[0] == "remove-skin" && command.size() == 2)
        return removeSkin (base, command[1]);
    throw std::invalid_argument (kUsage);
}
} // namespace

int main (int argc, char** argv)
{
    ContentLibrary::retainSharedState();
    return tarvelo::tools::runToolMain (argc, argv, run);
}
