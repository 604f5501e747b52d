/*
 * Builds a bank archive from staged files and puts it in place as the last step. runExport drives
 * one BankExportRun through presets, skin, manifest and archive, and that order matters: the
 * manifest needs the finished rows and the skin's package, and the ZIP builder reads the staged
 * files only when the archive is written. Presets and skin draw on one running total of expanded
 * bytes. Failures travel up as exceptions, past the guards that remove the temporary files, and
 * exportBankArchive turns them into a message.
 */
#include "presets/BankExport.h"

#include "content/ExpansionSkinFolders.h"
#include "content/integrity/Sha256Digests.h"
#include "platform/BoundedXml.h"
#include "platform/FileReplace.h"
#include "platform/RegularFile.h"
#include "presets/BankArchiveFormat.h"
#include "presets/BankArchiveWriter.h"
#include "presets/BankFolders.h"
#include "presets/BankSkinStaging.h"
#include "presets/BankTexts.h"
#include "presets/PresetDocument.h"
#include "presets/PresetFileWrite.h"
#include "presets/format/PresetIdentities.h"

#include <set>

namespace tarvelo::state
{
namespace
{
namespace texts = bankTexts;
constexpr int kArchiveBufferBytes = 32768;

// Ends an export with its sentence; deliberately no std::exception, so the skin step's handler
// passes it through unprefixed.
struct ExportFailure
{
    juce::String message;
};

[[noreturn]] void fail (const juce::String& message) { throw ExportFailure { message }; }

// Deletes the file or folder (recursively, never through a link) when the scope ends.
struct RemovedOnExit
{
    juce::File path;
    ~RemovedOnExit()
    {
        if (path.isDirectory() && ! path.isSymbolicLink())
            path.deleteRecursively (false);
        else
            path.deleteFile();
    }
};

// Carries the state of one export between its steps. It keeps references to the request and the
// sources, so both must outlive it.
class BankExportRun
{
public:
    BankExportRun (const BankExportRequest& r, const BankExportSources& s, const juce::File& folder)
        : request (r), sources (s), staging (folder)
    {
    }

    void stagePresets()
    {
        for (const auto& entry : sources.presets)
            if (isTaken (entry))
                stagePreset (entry);
        if (rows.empty())
            fail (texts::kNoVisiblePresets);
    }

    void stageBankSkin()
    {
        // The skin is looked up by the filter's bank name, so an export of every bank carries
        // none.
        if (request.bankFilter.isEmpty())
            return;
        juce::File skinFolder;
        try
        {
            skinFolder = findBankSkinFolder (sources.userFolder, request.bankFilter);
        }
        catch (const std::exception& e)
        {
            fail (e.what());
        }
        if (skinFolder == juce::File())
            return;
        // Only the request's bank name was validated at the start; the filter is a separate string
        // and is validated here.
        if (! isValidBankName (request.bankFilter) || skinFolder.getParentDirectory().isSymbolicLink())
            fail (texts::kInvalidSkinBank);
        try
        {
            stageSkin (skinFolder);
        }
        catch (const std::exception& e)
        {
            fail (texts::kSkinExportFailed + juce::String (e.what()));
        }
    }

    void addManifest()
    {
        const auto manifest = makeBankManifest (request.bankName, rows, skinPackage);
        const auto bytes = bankManifestBytes (manifest);
        // Reads the version back from the manifest, so the bound fits the manifest just built:
        // 262144 bytes without a skin, 4194304 with one.
        if (juce::int64 (bytes.getSize()) > bankArchive::maxManifestBytes (int (manifest[bankArchive::keys::kVersion])))
            fail (texts::kManifestTooLarge);
        archive.addManifest (bytes);
    }

    void writeArchive (const juce::File& temporary) const
    {
        auto stream = sources.openArchive ? sources.openArchive (temporary)
                                          : std::make_unique<juce::FileOutputStream> (temporary, kArchiveBufferBytes);
        if (stream == nullptr || ! stream->openedOk() || ! archive.writeTo (*stream))
            fail (texts::kNotWritten);
        // With the default stream up to 32768 bytes may still be in the buffer, so a full disk can
        // show itself as late as this flush; the status is read after it for that reason.
        stream->flush();
        if (stream->getStatus().failed())
            fail (stream->getStatus().getErrorMessage());
    }

private:
    bool isTaken (const PresetSource& entry) const
    {
        return ! entry.hidden && (! entry.factory || request.includeFactory)
               && (request.bankFilter.isEmpty() || entry.bank == request.bankFilter);
    }

    void stagePreset (const PresetSource& entry)
    {
        if (int (rows.size()) >= bankArchive::kLimits.maxPresets)
            fail (texts::kTooManyPresetsStart + juce::String (bankArchive::kLimits.maxPresets) + texts::kTooManyPresetsEnd);
        juce::String text, error;
        PresetData data;
        if (! entry.readText (text, error) || ! readPresetFile (text, data, error, entry.expectedSha256, *sources.macroNameTables))
            fail (error);
        // The text changes here, so the size and digest below have to be taken afterwards.
        if (data.macroNamesFromTable)
            text = withTableMacroNames (text, data);
        // The bank isn't part of the key: in an export of every bank, two presets with the same
        // category and name in different banks stop it.
        if (! keys.insert (presetNameKey (data.category, data.name)).second)
            fail (texts::kDuplicateStart + data.name + texts::kDuplicateMiddle + data.category + texts::kDuplicateEnd);

        const auto size = juce::int64 (text.getNumBytesAsUTF8());
        if (size == 0 || size > bankArchive::kLimits.maxPresetBytes)
            fail (texts::kPresetTooLarge);
        expandedBytes += size;
        // Thirteen presets of the largest size, 79691776 bytes, come to 1035993088 and fit; a
        // fourteenth passes 1073741824.
        if (expandedBytes > bankArchive::kLimits.maxExpandedBytes)
            fail (texts::kExpandedTooLarge);

        // Taken before push_back, so the third preset gets 2: staged as 2.quorvanepreset, archived
        // as presets/0002.quorvanepreset.
        const auto n = int (rows.size());
        const auto file = staging.getChildFile (juce::String (n) + kPresetFileExtension);
        if (const auto written = writePresetFileAtomically (file, text); written.failed())
            fail (written.getErrorMessage());
        rows.push_back ({ bankPresetPath (n), sha256Hex (text.toRawUTF8(), size_t (size)) });
        archive.addStagedFile (file, rows.back().path);
    }

    static juce::String withTableMacroNames (const juce::String& text, const PresetData& data)
    {
        const auto root = platform::parseBoundedXml (text);
        if (root == nullptr)
            fail (texts::kFactoryNotExportable);
        updatePresetDocument (*root, data);
        return root->toString();
    }

    void stageSkin (const juce::File& skinFolder)
    {
        const auto skin = skin::readExpansionSkin (skinFolder);
        // Runs before the first resource is copied; a std::exception from here reaches
        // stageBankSkin, which puts its own sentence in front of the message.
        sources.verifyArtwork (skin, skin::skinRoot(), skin::allowSkinProof(), {}, nullptr, true);
        for (const auto& row : skin.resources)
        {
            // Subtracting from the limit can't overflow for a large row.bytes, while adding it to
            // the total first could. With 1073000000 bytes used, 741824 are left.
            if (row.bytes > bankArchive::kLimits.maxExpandedBytes - expandedBytes)
                fail (texts::kArtworkTooLarge);
            const auto entryPath = bankArchive::kSkinPrefix + row.path;
            const auto target = staging.getChildFile (entryPath);
            platform::RegularFileInputStream source (skinFolder.getChildFile (row.path));
            juce::String error;
            // The error can be empty, for instance when the source didn't open; a general sentence
            // then stands in.
            if (! source.openedOk() || ! stageSkinResource (source, target, row, {}, error) || source.getStatus().failed())
                fail (error.isNotEmpty() ? error : juce::String (texts::kSkinResourceNotExported));
            archive.addStagedFile (target, entryPath);
            expandedBytes += row.bytes;
        }
        // Set only after the last resource is staged; as long as it is void the manifest is
        // written in version 1.
        skinPackage = skin.package;
    }

    const BankExportRequest& request;
    const BankExportSources& sources;
    const juce::File staging;
    std::vector<BankManifestRow> rows;
    std::set<juce::String> keys;
    juce::int64 expandedBytes = 0;
    juce::var skinPackage;
    BankArchiveWriter archive;
};

// Steps 8 to 10: the archive goes to a temporary file beside the destination, then replaces it.
void writeAndReplace (const BankExportRun& run, const juce::File& destination, const juce::File& staging)
{
    // Takes the staging folder's name and sits in the destination's folder, so the rename needn't
    // cross volumes. After a successful rename the guard finds nothing at this path.
    const RemovedOnExit temporary { destination.getSiblingFile (staging.getFileName() + bankArchive::kExtension) };
    run.writeArchive (temporary.path);
    if (temporary.path.getSize() > bankArchive::kLimits.maxArchiveBytes)
        fail (texts::kArchiveTooLarge);
    if (platform::replaceFileByRename (temporary.path, destination) != 0)
        fail (texts::kNotReplaced);
}

void runExport (const BankExportRequest& request, const BankExportSources& sources)
{
    if (! isValidBankName (request.bankName))
        fail (texts::kInvalidBankName);
    // Declared before the run, so it is destroyed after it and the staged files last through
    // writeAndReplace.
    const RemovedOnExit staging { createBankStagingFolder (request.destination.getParentDirectory(), kExportStagingPrefix) };
    if (staging.path == juce::File())
        fail (texts::kNoExportFolder);
    BankExportRun run (request, sources, staging.path);
    run.stagePresets();
    run.stageBankSkin();
    run.addManifest();
    writeAndReplace (run, request.destination, staging.path);
}
} // namespace

bool exportBankArchive (const BankExportRequest& request, const BankExportSources& sources, juce::String& error)
{
    if (! sources.listReady)
    {
        error = texts::kWaitForScan;
        return false;
    }
    error.clear();
    try
    {
        runExport (request, sources);
        return true;
    }
    catch (const ExportFailure& failure)
    {
        error = failure.message;
    }
    catch (const std::exception& e)
    {
        error = e.what();
    }
    catch (...)
    {
        error = texts::kNotWritten;
    }
    return false;
}
} // namespace tarvelo::state
