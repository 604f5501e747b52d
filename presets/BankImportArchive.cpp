// The bank archive source: the manifest, the declared entry list, then the presets by their
// digests and the optional skin.
#include "content/integrity/Sha256Digests.h"
#include "platform/BoundedJson.h"
#include "presets/BankArchiveFormat.h"
#include "presets/BankFolders.h"
#include "presets/BankImportArchiveSkin.h"
#include "presets/StepFailure.h"
#include "presets/BankImportSources.h"
#include "presets/BankImportStreams.h"
#include "presets/BankImportTexts.h"
#include "presets/BankTexts.h"
#include "presets/TextBytesDecoder.h"

#include <memory>
#include <set>

namespace tarvelo::state
{
using bankArchive::kLimits;
namespace keys = bankArchive::keys;

namespace
{
// What the later steps need from "bank.json". It has to outlive every use of rows(), which points
// into json.
struct Manifest
{
    juce::var json;
    juce::int64 bytes = 0;
    std::optional<skin::ExpansionSkin> skin;

    // Null when "presets" is absent or not an array, so importBankArchive tests it before the
    // first use.
    [[nodiscard]] const juce::Array<juce::var>* rows() const { return json[keys::kPresets].getArray(); }
};

bool readManifestBytes (juce::ZipFile& zip, juce::MemoryBlock& bytes, juce::String& error)
{
    const auto index = zip.getIndexOfFileName (bankArchive::kManifestEntry);
    const auto* entry = zip.getEntry (index);
    // A missing entry gives a null pointer here, not an error from the lookup. The version is
    // still unknown, so the larger limit, the one with a skin, applies for now.
    if (entry == nullptr || entry->isSymbolicLink || entry->uncompressedSize < 1
        || entry->uncompressedSize > kLimits.maxManifestBytesWithSkin)
        return failWith (error, bankImportText::kNoBoundedManifest);
    const std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (index));
    // The size in the directory is only a claim: a stream that yields fewer or more bytes than
    // declared is refused.
    if (stream == nullptr || ! readStreamBounded (*stream, kLimits.maxManifestBytesWithSkin, bytes)
        || juce::int64 (bytes.getSize()) != entry->uncompressedSize)
        return failWith (error, bankImportText::kManifestUnreadable);
    return true;
}

bool isSupportedManifest (const juce::var& json)
{
    const auto& version = json[keys::kVersion];
    // Types are tested before values because a var converts freely: the text "1" would otherwise
    // pass as version 1.
    return platform::isJsonObject (json) && json[keys::kFormat].isString()
        && json[keys::kFormat].toString() == bankArchive::kFormatName && platform::isJsonInteger (version)
        && (juce::int64 (version) == bankArchive::kVersionWithoutSkin || juce::int64 (version) == bankArchive::kVersionWithSkin)
        && json[keys::kName].isString();
}

// Steps that read the manifest and its skin, before any entry but "bank.json" is looked at.
bool readManifest (juce::ZipFile& zip, const juce::File& userFolder, Manifest& manifest, juce::String& error)
{
    juce::MemoryBlock bytes;
    if (! readManifestBytes (zip, bytes, error))
        return false;
    // The stored byte count is kept, since the decoded text can have a different length and the
    // limit below is in bytes.
    manifest.bytes = juce::int64 (bytes.getSize());
    juce::String text;
    if (! decodeTextBytes (bytes.getData(), bytes.getSize(), text) || ! platform::parseBoundedJson (text, manifest.json)
        || ! isSupportedManifest (manifest.json))
        return failWith (error, bankImportText::kUnsupportedFormat);

    const bool hasSkin = manifest.json.hasProperty (keys::kSkin);
    const auto version = int (juce::int64 (manifest.json[keys::kVersion]));
    // Version 1 may not carry a skin and has its own size limit, so a manifest that passed the
    // first size test can still fail here. Version 2 without a skin is accepted.
    if (version == bankArchive::kVersionWithoutSkin && (hasSkin || manifest.bytes > bankArchive::maxManifestBytes (version)))
        return failWith (error, bankImportText::kVersion1Skin);
    return ! hasSkin || readBankSkin (manifest.json[keys::kSkin], userFolder, manifest.skin, error);
}

// Row n must name exactly the path made for n. Rows therefore cannot be reordered or point
// elsewhere, and the later steps can build the path from n instead of using text from the
// manifest.
bool isDeclaredRow (const juce::var& row, int n)
{
    const auto& sha256 = row[keys::kSha256];
    return row[keys::kPath].isString() && row[keys::kPath].toString() == bankPresetPath (n) && sha256.isString()
        && isSha256Digest (sha256.toString());
}

// "bank.json", every row's path and every skin resource under "skin/".
bool declaredNames (const Manifest& manifest, std::set<juce::String>& names, juce::String& error)
{
    names.insert (bankArchive::kManifestEntry);
    // The rows pointer is not tested again: importBankArchive has already refused a manifest
    // without a list.
    const auto& rows = *manifest.rows();
    for (int n = 0; n < rows.size(); ++n)
    {
        if (! isDeclaredRow (rows[n], n))
            return failWith (error, bankImportText::kInvalidPathOrChecksum);
        names.insert (bankPresetPath (n));
    }
    if (manifest.skin)
        for (const auto& resource : manifest.skin->resources)
            names.insert (bankArchive::kSkinPrefix + resource.path);
    return true;
}

// The last case stands for presets because checkEntries has already refused undeclared names
// before asking.
juce::int64 entryLimit (const juce::String& name)
{
    if (name == bankArchive::kManifestEntry)
        return kLimits.maxManifestBytesWithSkin;
    return name.startsWith (bankArchive::kSkinPrefix) ? kLimits.maxSkinResourceBytes : kLimits.maxPresetBytes;
}

// Every entry of the directory is declared once, unlinked and within its limit.
bool checkEntries (const juce::ZipFile& zip, int entries, const std::set<juce::String>& declared, juce::String& error)
{
    // Declared names are matched exactly but remembered in lower case, so "skin/A.png" and
    // "skin/a.png" are refused together even if both are declared; on a disk that ignores case one
    // would overwrite the other.
    std::set<juce::String> seen; // lower case
    juce::int64 total = 0;
    for (int i = 0; i < entries; ++i)
    {
        const auto* entry = zip.getEntry (i);
        // The order matters: the null test guards the rest, and a name is remembered only once it
        // is known to be declared. Empty entries are refused as well.
        if (entry == nullptr || entry->isSymbolicLink || entry->uncompressedSize <= 0
            || declared.count (entry->filename) == 0 || ! seen.insert (entry->filename.toLowerCase()).second)
            return failWith (error, bankImportText::kBadEntry);
        if (entry->uncompressedSize > entryLimit (entry->filename))
            return failWith (error, bankImportText::kEntryTooLarge);
        if (entry->filename == bankArchive::kManifestEntry)
            continue;
        // The sum is tested after each addition and each entry has already met its own limit, so
        // it stays far from overflowing. The manifest does not count towards it.
        total += entry->uncompressedSize;
        if (total > kLimits.maxExpandedBytes)
            return failWith (error, bankTexts::kArtworkTooLarge);
    }
    return true;
}

// Reads one preset, proves it against its row and only then hands the bytes to the worker. The
// digest covers the unpacked bytes, so damage to the packed data shows up as a mismatch too.
bool stageRow (BankImportWorker& worker, juce::ZipFile& zip, const juce::var& row, int n, juce::String& error)
{
    const auto index = zip.getIndexOfFileName (bankPresetPath (n));
    const auto* entry = zip.getEntry (index);
    if (entry == nullptr)
        return failWith (error, bankImportText::kPresetMissing);
    const std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (index));
    juce::MemoryBlock bytes;
    // The null test must come first, as the bounded read dereferences the stream.
    if (stream == nullptr || ! readStreamBounded (*stream, kLimits.maxPresetBytes, bytes)
        || juce::int64 (bytes.getSize()) != entry->uncompressedSize
        || sha256HexOfMemoryBlock (bytes) != row[keys::kSha256].toString())
        return failWith (error, bankImportText::kChecksumFailed);
    return worker.stagePreset (bytes, error);
}
} // namespace

// Checks run from cheap to costly, and nothing is staged until the whole directory has been
// matched with the manifest. A false return can leave presets staged by earlier rows; they reach
// the user's library only through publish.
bool importBankArchive (BankImportWorker& worker, juce::ZipFile& zip, int entries, juce::String& error)
{
    if (entries < kLimits.minEntries || entries > kLimits.maxEntries)
        return failWith (error, bankImportText::kEntryCount);
    Manifest manifest;
    if (! readManifest (zip, worker.userFolder(), manifest, error))
        return false;

    const auto name = manifest.json[keys::kName].toString();
    const auto* rows = manifest.rows();
    // This is the plain name rule; publish later refuses the names of built-in collections. The
    // null test has to precede isEmpty().
    if (! isValidBankName (name) || rows == nullptr || rows->isEmpty() || rows->size() > kLimits.maxPresets)
        return failWith (error, bankImportText::kInvalidNameOrList);
    worker.setBankName (name);
    const auto resources = manifest.skin ? int (manifest.skin->resources.size()) : 0;
    // With 3 presets and 2 skin resources the archive must have 3 + 2 + 1 = 6 entries. As
    // checkEntries then demands distinct, declared names, a matching count also proves that no
    // declared entry is missing.
    if (entries != rows->size() + resources + 1)
        return failWith (error, bankImportText::kIncompleteEntryList);

    std::set<juce::String> declared;
    if (! declaredNames (manifest, declared, error) || ! checkEntries (zip, entries, declared, error))
        return false;
    for (int n = 0; n < rows->size(); ++n)
        if (! stageRow (worker, zip, rows->getReference (n), n, error))
            return false;
    // The skin goes last, after every preset has passed its digest.
    return ! manifest.skin || stageBankSkin (worker, zip, *manifest.skin, error);
}
} // namespace tarvelo::state
