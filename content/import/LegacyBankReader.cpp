/*
 * Reads a preset bank folder into the import plan and throws at the first rule the folder breaks.
 * run() checks the descriptor's version first, then each listed preset, then the optional skin,
 * and last compares the folder with what was declared. The steps share one set of declared paths,
 * which is why the folder scan has to come after both readers.
 */
#include "content/import/LegacyBankReader.h"

#include "content/ContentDescriptor.h"
#include "content/ContentFolderScan.h"
#include "content/ContentIds.h"
#include "content/ContentPaths.h"
#include "content/integrity/ContentTexts.h"
#include "content/ExpansionSkinDescriptor.h"
#include "content/ExpansionSkinFolders.h"
#include "content/import/LibraryDescriptor.h"
#include "content/import/PresetItem.h"
#include "content/integrity/Sha256Digests.h"
#include "content/StagedText.h"
#include "platform/BoundedJson.h"

#include <set>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
constexpr int kJsonDecimalPlaces = 15;

[[noreturn]] void fail (const char* sentence)
{
    throw std::runtime_error (sentence);
}

// The bank's version, 1 or 2; throws for another format, version or name.
juce::int64 bankVersion (const juce::var& descriptor)
{
    const auto& version = descriptor["version"];
    if (descriptor["format"].toString() != "QUORVANE preset bank" || ! platform::isJsonInteger (version)
        || (juce::int64 (version) != 1 && juce::int64 (version) != 2)
        || ! isValidDisplayName (descriptor["name"].toString()))
        fail (contentText::kUnsupportedBank);
    return juce::int64 (version);
}

class BankReader
{
public:
    BankReader (const SkinContext& skinContext, const juce::File& bankFolder)
        : context (skinContext), folder (bankFolder)
    {
    }

    void run()
    {
        const auto descriptor = readContentDescriptor (folder.getChildFile (kBankDescriptorName));
        const auto version = bankVersion (descriptor);
        readPresets (descriptor["presets"], descriptor["name"].toString());
        // bankVersion() has already matched a format text and a name, so the descriptor is an
        // object and this pointer is not null.
        const auto* fields = descriptor.getDynamicObject();
        if (fields->hasProperty ("skin"))
            readSkin (version, descriptor["skin"]);
        for (const auto& file : scanContentFolder (folder))
            if (declared.count (portableRelativePath (file, folder)) == 0)
                fail (contentText::kUndeclaredBankFile);
    }

private:
    void readPresets (const juce::var& presets, const juce::String& bankName)
    {
        const auto* entries = presets.getArray();
        if (entries == nullptr || entries->isEmpty() || entries->size() > kMaxListEntries)
            fail (contentText::kBankWithoutPresets);
        for (const auto& entry : *entries)
        {
            const auto path = entry["path"].toString();
            validateContentPath (path);
            const auto sha256 = entry["sha256"].toString();
            const auto file = folder.getChildFile (path);
            // The digest's form and the containment are tested first, so no hash is computed for a
            // file that fails them.
            if (! isSha256Digest (sha256) || ! skin::isSafeContainedFile (file, folder) || ! contentFileHasDigest (file, sha256))
                fail (contentText::kBankPresetChecksum);
            // The set compares exact text and already holds "bank.json", so a second entry for one
            // path and an entry for the descriptor itself both fail.
            if (! declared.insert (path).second)
                fail (contentText::kDuplicateBankPreset);
            context.plan->items.push_back (presetItemFromFile (file, bankName));
        }
    }

    void readSkin (juce::int64 version, const juce::var& descriptor)
    {
        // A version 1 bank fails here even when its skin value is null, because run() tests only
        // that the key is present.
        if (version != 2)
            fail (contentText::kVersion1BankSkin);
        const auto parsed = skin::parseExpansionSkinPackage (descriptor);
        const auto skinFolder = folder.getChildFile (kBankSkinFolder);
        writeStagedText (skinFolder.getChildFile (skin::kSkinDescriptorFileName),
                         juce::JSON::toString (parsed.package, false, kJsonDecimalPlaces));
        addExpansionSkinToPlan (context, skinFolder, {});
        // The descriptor file written above is not in the bank's preset list, so it is declared
        // here, or the final scan in run() would refuse it.
        for (const auto& file : scanContentFolder (skinFolder))
            declared.insert (portableRelativePath (file, folder));
    }

    const SkinContext& context;
    const juce::File folder;
    std::set<juce::String> declared { kBankDescriptorName };
};
} // namespace

void readLegacyBank (const SkinContext& context, const juce::File& folder)
{
    BankReader (context, folder).run();
}
} // namespace tarvelo::state
