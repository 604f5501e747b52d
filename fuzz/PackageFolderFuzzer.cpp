// libFuzzer target for the package folder reader. The first byte picks a valid package and the
// file that the rest of the input replaces: its "library.json", its "bank.json", a loose skin's
// "package.json" or a loose preset. The package is read with the real preset and audio readers
// and skins verified against the synthetic built-in contract through loader doubles; every preset
// read is then built into its install document. A failure must be a std::runtime_error with a
// sentence, and nothing may appear in the sandbox outside the run's folder.
// QUORVANE_FUZZ_SEEDS=<folder> first writes the valid files and deeply nested ones there.
#include "content/ContentLibrary.h"
#include "content/ImportPlan.h"
#include "content/ImportStage.h"
#include "content/import/PackageFolderReader.h"
#include "content/import/PresetInstallDocument.h"
#include "support/ArtworkContract.h"
#include "support/ContentPackageBuilder.h"

#include <juce_events/juce_events.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace
{
using namespace tarvelo;

// The replaced file of each package, in selector order.
constexpr std::array<const char*, 4> kMutatedFiles { "library.json", "bank.json", "Night/package.json", "loose.quorvanepreset" };

// Never destroyed: libFuzzer ends the process with exit().
const juce::File& sandbox()
{
    static const auto* folder = new juce::File (juce::File::createTempFile ("quorvane-package-fuzz"));
    return *folder;
}

juce::File templateFolder (std::size_t index)
{
    return sandbox().getChildFile ("templates").getChildFile (juce::String (int (index)));
}

const test::ArtworkContract& contract()
{
    static const auto* instance = new test::ArtworkContract (sandbox().getChildFile ("skins"), sandbox().getChildFile ("orders"));
    return *instance;
}

void writeLibrary (const juce::File& folder)
{
    test::LibraryPackageBuilder library (folder);
    library.addOneShot ("audio/hit.wav", "hit", "Hit", 1, 256);
    library.addWavetable ("tables/one.wav", "one", "One", 1);
    auto preset = library.addPreset ("presets/lead.quorvanepreset", "lead", "Lead");
    test::fieldsOf (preset).setProperty ("dependencies", juce::Array<juce::var> {
        test::soundDependency ("oneShots", "hit", library.sha256Of ("audio/hit.wav"), 0),
        test::soundDependency ("wavetables", "one", library.sha256Of ("tables/one.wav"), 1) });
    library.addSkin ("skins/night", contract().expansion ("expansion.night", "Night"));
    library.write();
}

void writeBank (const juce::File& folder)
{
    test::writePresetFile (folder.getChildFile ("a.quorvanepreset"), test::presetDocument ("A"));
    const auto skin = contract().expansion ("expansion.bank", "Bank Skin");
    for (const auto& [path, content] : skin.files)
        test::writeTextFile (folder.getChildFile ("skin").getChildFile (path), content);
    test::writeBankDescriptor (folder, "Bank", 2, { "a.quorvanepreset" }, skin.descriptor());
}

void writeLoose (const juce::File& folder)
{
    contract().expansion ("expansion.night", "Night").write (folder.getChildFile ("Night"));
    test::writePresetFile (folder.getChildFile ("loose.quorvanepreset"), test::presetDocument ("Loose", "Own Bank"));
    test::writeAudioFile (folder.getChildFile ("kick.wav"), 1, 128);
}

void writeTemplates()
{
    writeLibrary (templateFolder (0));
    writeBank (templateFolder (1));
    writeLoose (templateFolder (2));
    writeLoose (templateFolder (3));
}

juce::String nested (const juce::String& open, const juce::String& close, int levels)
{
    return juce::String::repeatedString (open, levels) + juce::String::repeatedString (close, levels);
}

void writeSeed (const juce::File& folder, const juce::String& name, std::uint8_t selector, const juce::String& text)
{
    juce::MemoryOutputStream out;
    out.writeByte (char (selector));
    out << text;
    folder.getChildFile (name).replaceWithData (out.getData(), out.getDataSize());
}

void writeSeeds (const juce::File& folder)
{
    folder.createDirectory();
    for (std::size_t i = 0; i < kMutatedFiles.size(); ++i)
        writeSeed (folder, "valid" + juce::String (int (i)), std::uint8_t (i), templateFolder (i).getChildFile (kMutatedFiles[i]).loadFileAsString());
    writeSeed (folder, "deep-json", 0, "{\"format\": " + nested ("[", "]", 5000) + "}");
    writeSeed (folder, "deep-skin", 2, nested ("{\"a\":", "}", 3000));
    const auto preset = templateFolder (3).getChildFile (kMutatedFiles[3]).loadFileAsString();
    const int close = preset.lastIndexOf ("</");
    writeSeed (folder, "deep-xml", 3, preset.substring (0, close) + nested ("<a>", "</a>", 5000) + preset.substring (close));
    writeSeed (folder, "doctype", 3, "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"ee\">]>" + preset.fromFirstOccurrenceOf ("?>", false, false));
}

[[noreturn]] void fault (const char* what)
{
    std::fputs (what, stderr);
    std::fputc ('\n', stderr);
    std::abort();
}

// Reads the package and builds every preset's install document; a refusal must say why.
void readPackage (const std::shared_ptr<state::ContentLibrary::Plan>& plan)
{
    state::SkinContext skins { plan, {},
                               [] (const skin::ExpansionSkin& skin, const juce::File&, bool allowProof, const state::CancelCheck& cancel,
                                   std::shared_ptr<const skin::native::Package>* kept, bool checkOrders) {
                                   contract().verify (skin, contract().root, allowProof, cancel, kept, checkOrders);
                               } };
    state::ImportCounters counters;
    try
    {
        state::PackageFolderReader (skins, counters, int (state::ContentKind::oneShots)).readPackageFolder (plan->stage->input(), 0);
        for (const auto& item : plan->items)
            if (item.isKind (state::ContentKind::presets))
                state::presetDocumentForInstall (item, plan->items);
    }
    catch (const std::runtime_error& e)
    {
        if (*e.what() == 0)
            fault ("a refusal without a sentence");
    }
}

bool onlyExpectedChildren()
{
    static const juce::StringArray expected { "templates", "skins", "orders", "content" };
    for (const auto& child : sandbox().findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
        if (! expected.contains (child.getFileName()))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    static auto* juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juceInitialiser);
    sandbox().deleteRecursively();
    sandbox().createDirectory();
    contract();
    writeTemplates();
    if (const auto* seeds = std::getenv ("QUORVANE_FUZZ_SEEDS"))
        writeSeeds (juce::File (seeds));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto selector = std::size_t (data[0] % kMutatedFiles.size());
    const auto contentRoot = sandbox().getChildFile ("content");
    contentRoot.deleteRecursively();
    {
        auto plan = std::make_shared<state::ContentLibrary::Plan>();
        plan->stage = state::ContentLibrary::Stage::create (contentRoot, state::ContentLibrary::Stage::Purpose::inspect);
        const auto input = plan->stage->input();
        if (! templateFolder (selector).copyDirectoryTo (input))
            fault ("the template could not be copied");
        input.getChildFile (kMutatedFiles[selector]).replaceWithData (data + 1, size - 1);
        readPackage (plan);
        plan->stage->release(); // the next run deletes the content root itself
    }
    if (! onlyExpectedChildren())
        fault ("a file appeared outside the run's folder");
    return 0;
}
