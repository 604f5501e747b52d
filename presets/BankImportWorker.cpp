/*
 * Takes presets one at a time as bytes and turns each into a file in a staging folder. A document
 * is decoded, checked against earlier and listed presets, given the bank name, read again and then
 * written. The bank name must be set before the first stagePreset call, which refuses a name that
 * cannot be imported. Keys and byte totals build up across calls and are not rolled back when a
 * call fails, so a failure is meant to end the import.
 */
#include "presets/BankImportWorker.h"

#include "platform/BoundedJson.h"
#include "platform/BoundedXml.h"
#include "presets/BankArchiveFormat.h"
#include "presets/BankFolders.h"
#include "presets/StepFailure.h"
#include "presets/BankImportFolders.h"
#include "presets/BankImportTexts.h"
#include "presets/BankTexts.h"
#include "presets/PresetDocument.h"
#include "presets/PresetFileWrite.h"
#include "presets/format/PresetIdentities.h"
#include "presets/TextBytesDecoder.h"

namespace tarvelo::state
{
using bankArchive::kLimits;

namespace
{
constexpr const char* kStagingPrefix = ".bank-import-";

// Factory rows are passed over, so an import may reuse a factory name. The category must match
// exactly, the name without regard to case.
bool isListedUserPreset (const PresetManager::List& list, const PresetData& data)
{
    for (const auto& row : list)
        if (! row.factory && row.sourceCategory == data.category && row.name.equalsIgnoreCase (data.name))
            return true;
    return false;
}

juce::String documentText (const juce::XmlElement& root)
{
    juce::XmlElement::TextFormat format;
    // The framework's default line ending is "\r\n"; setting it keeps the text, and so its
    // measured size, the same on each platform.
    format.newLineChars = "\n";
    return root.toString (format);
}
} // namespace

BankImportWorker::BankImportWorker (const juce::File& userFolder, const PresetManager::List& listCopy,
                                    CancelCheck cancelCheck)
    : user (userFolder), list (listCopy), cancel (std::move (cancelCheck))
{
}

// An import that failed before its first staged preset has an empty path here, and there is
// nothing to delete.
BankImportWorker::~BankImportWorker()
{
    if (staging != juce::File() && ! isPublished)
        staging.deleteRecursively (false);
}

bool BankImportWorker::stopRequested (juce::String& error) const
{
    // failWith returns false, so the negation gives true once the sentence is set.
    return cancelRequested (cancel) && ! failWith (error, bankTexts::kImportCancelled);
}

bool BankImportWorker::addSkinBytes (juce::int64 bytes)
{
    // Subtracting from the limit avoids a sum that could overflow. With a limit of 100 and a total
    // of 90, 11 bytes are refused and 10 accepted. Both totals are tested before either changes,
    // so a refusal counts nothing.
    if (bytes < 0 || bytes > kLimits.maxExpandedBytes - expandedTotal || bytes > kLimits.maxExpandedBytes - rewrittenTotal)
        return false;
    expandedTotal += bytes;
    rewrittenTotal += bytes;
    return true;
}

bool BankImportWorker::stagePreset (const juce::MemoryBlock& bytes, juce::String& error)
{
    if (stopRequested (error))
        return false;
    if (int (staged.size()) >= kLimits.maxPresets)
        return failWith (error, bankImportText::tooManyPresets (kLimits.maxPresets));
    const auto size = juce::int64 (bytes.getSize());
    if (size < 1 || size > kMaxPresetBytes)
        return failWith (error, bankTexts::kPresetTooLarge);
    // Counts the bytes as they came; rewriteWithBank keeps a separate total for the rewritten
    // text, which may be longer.
    expandedTotal += size;
    if (expandedTotal > kLimits.maxExpandedBytes)
        return failWith (error, bankTexts::kExpandedTooLarge);
    if (! isImportableBankName (bank))
        return failWith (error, bankImportText::kInvalidBankName);

    juce::String text;
    PresetData data;
    std::unique_ptr<juce::XmlElement> root;
    if (! decodeTextBytes (bytes.getData(), bytes.getSize(), text))
        return failWith (error, bankImportText::kNotXml);
    if (! checkDocument (text, data, root, error) || ! rewriteWithBank (*root, text, data, error))
        return false;
    // Waiting until the first preset has passed its checks means an import that fails on it leaves
    // no folder behind.
    if (staged.empty() && ! createStagingFolder (error))
        return false;
    return writeStaged (text, data, error);
}

// Steps that read the document as it came: XML, the document reader, the name checks.
bool BankImportWorker::checkDocument (const juce::String& text, PresetData& data,
                                      std::unique_ptr<juce::XmlElement>& root, juce::String& error)
{
    root = platform::parseBoundedXml (text);
    if (root == nullptr)
        return failWith (error, bankImportText::kNotXml);
    if (! readPresetFile (text, data, error))
        return false;
    // Needs the data that readPresetFile just filled in, and must come before rewriteWithBank
    // turns this root into text.
    updatePresetDocument (*root, data);
    // insert reports false for a key already present, so "Pad" and "pad" in one category clash
    // within the bank.
    if (! keys.insert (presetNameKey (data.category, data.name)).second)
        return failWith (error, bankImportText::duplicatePresetNames (data.category));
    if (isListedUserPreset (list, data))
        return failWith (error, bankImportText::userPresetExists (data.name, data.category));
    return true;
}

// The document with its bank set, checked against the limits and read again into `data`.
bool BankImportWorker::rewriteWithBank (juce::XmlElement& root, juce::String& text, PresetData& data,
                                        juce::String& error)
{
    root.setAttribute ("bank", bank);
    text = documentText (root);
    // The limit is in bytes, and a character outside ASCII takes more than one in UTF-8.
    const auto size = juce::int64 (platform::utf8ByteCount (text));
    if (size > kMaxPresetBytes)
        return failWith (error, bankImportText::kRewrittenTooLarge);
    rewrittenTotal += size;
    if (rewrittenTotal > kLimits.maxExpandedBytes)
        return failWith (error, bankImportText::kRewrittenTotal);
    // Clearing first keeps values of the earlier reading out. The second reading shows that the
    // rewritten text is still accepted, and its result supplies the staged metadata.
    data = {};
    return readPresetFile (text, data, error);
}

bool BankImportWorker::createStagingFolder (juce::String& error)
{
    if (hasChildFolderNamed (user, bank))
        return failWith (error, bankImportText::bankFolderExists (bank));
    if (user.createDirectory().failed())
        return failWith (error, bankImportText::kCannotCreateUserFolder);
    staging = createBankStagingFolder (user, kStagingPrefix);
    if (staging == juce::File())
        return failWith (error, bankImportText::kCannotCreateStaging);
    return true;
}

bool BankImportWorker::writeStaged (const juce::String& text, const PresetData& data, juce::String& error)
{
    // The number is the count staged so far, across categories: the first preset in "Bass" gets
    // Bass/0000, and if the next is in "Lead" it gets Lead/0001. File names therefore do not
    // depend on preset names.
    const auto relativePath = data.category + "/" + juce::String (staged.size()).paddedLeft ('0', 4) + kPresetFileExtension;
    const auto file = staging.getChildFile (relativePath);
    if (file.getParentDirectory().createDirectory().failed() || writePresetFileAtomically (file, text).failed())
        return failWith (error, bankImportText::kCannotSave);
    // Recorded only after the write succeeded, so each row has its file.
    staged.push_back ({ presetMetadataOf (data), relativePath });
    return true;
}
} // namespace tarvelo::state
