/*
 * Takes a bank's optional skin from the manifest to a verified copy in the staging folder.
 * readBankSkin comes first and turns the manifest's description into a skin whose resource rows
 * then drive stageBankSkin. That step copies the resources, writes the descriptor and checks the
 * result as read back from disk. Exceptions from the skin code are turned into false with a
 * prefixed sentence, so callers see one kind of failure.
 */
#include "presets/BankImportArchiveSkin.h"

#include "content/ExpansionSkinDescriptor.h"
#include "content/ExpansionSkinFolders.h"
#include "content/ExpansionSkinListing.h"
#include "presets/BankArchiveFormat.h"
#include "presets/StepFailure.h"
#include "presets/BankImportTexts.h"
#include "presets/BankSkinStaging.h"
#include "presets/BankTexts.h"
#include "presets/PresetFileWrite.h"

#include <memory>

namespace tarvelo::state
{
namespace
{
constexpr const char* kStagedSkinFolder = ".quorvane-skin";

bool stageResource (BankImportWorker& worker, juce::ZipFile& zip, const juce::File& skinFolder,
                    const FileLedgerEntry& row, juce::String& error)
{
    // Tested before each resource, so a cancelled import does not begin another copy.
    if (worker.stopRequested (error))
        return false;
    const auto index = zip.getIndexOfFileName (bankArchive::kSkinPrefix + row.path);
    const auto* entry = zip.getEntry (index);
    if (entry == nullptr || entry->uncompressedSize != row.bytes)
        return failWith (error, bankImportText::kSkinResourceMissing);
    // The row's bytes are charged to the worker's budget before the stream is opened, so a skin
    // that exceeds it stops without this resource being written.
    if (! worker.addSkinBytes (row.bytes))
        return failWith (error, bankTexts::kArtworkTooLarge);
    const std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (index));
    if (stream == nullptr)
        return failWith (error, bankImportText::kSkinResourceMissing);
    return stageSkinResource (*stream, skinFolder.getChildFile (row.path), row, worker.cancelCheck(), error);
}

bool verifyStagedSkin (const BankImportWorker& worker, const juce::File& skinFolder, juce::String& error)
{
    try
    {
        // The skin is parsed again from the staged files, so the verifier judges what publish will
        // move, not what the manifest promised.
        const auto staged = skin::readExpansionSkin (skinFolder);
        bankSkinArtworkVerifier() (staged, skin::skinRoot(), skin::allowSkinProof(), worker.cancelCheck(), nullptr, true);
        return true;
    }
    catch (const std::exception& e)
    {
        return failWith (error, bankImportText::kSkinValidationPrefix + juce::String (e.what()));
    }
}
} // namespace

ArtworkVerifier& bankSkinArtworkVerifier()
{
    // Set on the first call and returned by reference, so a replacement assigned through it holds
    // for later calls.
    static ArtworkVerifier verifier = installedArtworkVerifier();
    return verifier;
}

bool readBankSkin (const juce::var& package, const juce::File& userFolder, std::optional<skin::ExpansionSkin>& skin,
                   juce::String& error)
{
    try
    {
        skin = skin::parseExpansionSkinPackage (package);
        skin::checkExpansionSkinInstallable (userFolder, skin->id);
        return true;
    }
    catch (const std::exception& e)
    {
        // Parsing may have succeeded before the install check threw; the reset keeps a refused
        // skin from looking accepted to the caller.
        skin.reset();
        return failWith (error, bankImportText::kInvalidSkinPrefix + juce::String (e.what()));
    }
}

bool stageBankSkin (BankImportWorker& worker, juce::ZipFile& zip, const skin::ExpansionSkin& skin, juce::String& error)
{
    const auto skinFolder = worker.stagingFolder().getChildFile (kStagedSkinFolder);
    for (const auto& row : skin.resources)
        if (! stageResource (worker, zip, skinFolder, row, error))
            return false;
    const auto descriptor = skinFolder.getChildFile (skin::kSkinDescriptorFileName);
    // A skin without resources has had no folder made for it yet, and creating one that exists
    // succeeds. The descriptor has to be in place before the read-back below.
    if (skinFolder.createDirectory().failed()
        || writePresetFileAtomically (descriptor, juce::JSON::toString (skin.package)).failed())
        return failWith (error, bankImportText::kSkinDescriptorNotSaved);
    return verifyStagedSkin (worker, skinFolder, error);
}
} // namespace tarvelo::state
