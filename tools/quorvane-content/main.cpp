// The content library of one library base from the command line:
//   quorvane-content --library <folder> list               the catalogue and the expansion skins
//   quorvane-content --library <folder> remove-skin <id>   removes every installed copy of a skin
//   quorvane-content [--library <folder>] inspect [--audio one-shot|wavetable] <source>
//                                                         the reviewed plan of an import; the library
//                                                         defaults to the user preset folder
//   quorvane-content [--library <folder>] publish [--audio one-shot|wavetable] [--kinds <kind,...>] <source>
//                                                         inspects, prints the plan, then installs the
//                                                         kinds (preset, skin, one-shot, wavetable;
//                                                         default all)
// Failures print their sentence to stderr and exit with 1; wrong arguments print the usage (2).
#include "content/CatalogRebuild.h"
#include "content/ContentLibrary.h"
#include "content/ExpansionSkinFolders.h"
#include "content/ExpansionSkinListing.h"
#include "content/ImportPlan.h"
#include "content/ImportStage.h"
#include "presets/PresetManager.h"
#include "tools/ToolMain.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <stdexcept>

namespace
{
using tarvelo::state::ContentLibrary;

constexpr const char* kUsage = "usage: quorvane-content --library <folder> list\n"
                               "       quorvane-content --library <folder> remove-skin <id>\n"
                               "       quorvane-content [--library <folder>] inspect [--audio one-shot|wavetable] <source>\n"
                               "       quorvane-content [--library <folder>] publish [--audio one-shot|wavetable] "
                               "[--kinds <kind,...>] <source>\n";

const std::map<int, const char*> kKindNames { { 1, "preset" }, { 2, "skin" }, { 4, "one-shot" }, { 8, "wavetable" } };
const std::map<juce::String, int> kAudioKinds { { "one-shot", 4 }, { "wavetable", 8 } };
constexpr std::array<const char*, 4> kConflictKinds { "presets", "skins", "one-shots", "wavetables" };

const char* kindName (int kind)
{
    const auto found = kKindNames.find (kind);
    return found != kKindNames.end() ? found->second : "?";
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
    // Read here, as a rebuild reads it: the content job pool's threads would outlive main and the
    // crypto library's exit clean-up.
    printCatalog (tarvelo::state::readInstalledCatalog (base));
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

// What inspect and publish are given: the options, then the source.
struct ImportArguments
{
    juce::File source;
    int audioKind = 0;
    int kinds = 15;
};

// "preset,skin,…" as ContentKind bits; 0 when a name is unknown.
int kindsNamed (const juce::String& list)
{
    int kinds = 0;
    for (const auto& name : juce::StringArray::fromTokens (list, ",", ""))
    {
        const auto found = std::find_if (kKindNames.begin(), kKindNames.end(), [&] (const auto& kind) { return name == kind.second; });
        if (found == kKindNames.end())
            return 0;
        kinds |= found->first;
    }
    return kinds;
}

ImportArguments importArguments (const juce::StringArray& args, bool kindsAllowed)
{
    ImportArguments parsed;
    int next = 0;
    for (; next + 1 < args.size(); next += 2)
    {
        if (args[next] == "--audio" && kAudioKinds.count (args[next + 1]) != 0)
            parsed.audioKind = kAudioKinds.at (args[next + 1]);
        else if (args[next] == "--kinds" && kindsAllowed && kindsNamed (args[next + 1]) != 0)
            parsed.kinds = kindsNamed (args[next + 1]);
        else
            throw std::invalid_argument (kUsage);
    }
    if (next != args.size() - 1)
        throw std::invalid_argument (kUsage);
    parsed.source = juce::File::getCurrentWorkingDirectory().getChildFile (args[next]);
    return parsed;
}

// Inspects on this thread.
std::shared_ptr<ContentLibrary::Plan> inspectAndPrint (const juce::File& base, const ImportArguments& arguments)
{
    const auto plan = ContentLibrary::inspect (arguments.source, base, arguments.audioKind, {}, {});
    printPlan (*plan);
    return plan;
}

// The inspection's stage folder is deleted on this thread, not on the content job pool.
void deleteStageOf (const ContentLibrary::Plan& plan)
{
    plan.stage->folder().deleteRecursively();
    plan.stage->release();
}

int inspect (const juce::File& base, const juce::StringArray& args)
{
    deleteStageOf (*inspectAndPrint (base, importArguments (args, false)));
    return 0;
}

void printResult (const ContentLibrary::Result& result)
{
    std::cout << result.message << "\n";
    std::cout << "Selected: " << result.counts[0] << " presets, " << result.counts[1] << " skins, " << result.counts[2]
              << " one-shots, " << result.counts[3] << " wavetables\n";
}

// The inspection's stage goes whatever the publish gives.
int publish (const juce::File& base, const juce::StringArray& args)
{
    const auto arguments = importArguments (args, true);
    const auto plan = inspectAndPrint (base, arguments);
    try
    {
        printResult (ContentLibrary::publish (plan, arguments.kinds, base, {}, {}));
    }
    catch (...)
    {
        deleteStageOf (*plan);
        throw;
    }
    deleteStageOf (*plan);
    return 0;
}

int run (const juce::StringArray& args)
{
    const bool libraryGiven = args.size() >= 2 && args[0] == "--library";
    const auto base = libraryGiven ? juce::File::getCurrentWorkingDirectory().getChildFile (args[1])
                                   : tarvelo::state::PresetManager::getUserPresetFolder();
    const juce::StringArray command (args.begin() + (libraryGiven ? 2 : 0), args.size() - (libraryGiven ? 2 : 0));
    const auto rest = command.isEmpty() ? juce::StringArray() : juce::StringArray (command.begin() + 1, command.size() - 1);
    if (! command.isEmpty() && command[0] == "inspect")
        return inspect (base, rest);
    if (! command.isEmpty() && command[0] == "publish")
        return publish (base, rest);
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
