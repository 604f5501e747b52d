#pragma once

#include "content/integrity/ContentCancellation.h"
#include "presets/PresetManager.h"

#include <juce_core/juce_core.h>

#include <set>
#include <vector>

// The working state of one bank import: the bank name, the presets staged so far with their keys
// and byte totals, and the hidden staging folder in the user folder (".bank-import-" and a random
// UUID) that becomes the bank folder when the import is published. The staging folder is created
// with the first staged preset and deleted, links not followed, when the worker ends unpublished.
// [import thread]
namespace tarvelo::state
{
class BankImportSourceFile;

struct StagedPreset
{
    PresetMetadata metadata; // name, bank, author, comment and sourceCategory of the rewritten document
    juce::String relativePath; // CATEGORY/NNNN.quorvanepreset inside the staging folder
};

class BankImportWorker
{
public:
    BankImportWorker (const juce::File& userFolder, const PresetManager::List& listCopy, CancelCheck cancel);
    ~BankImportWorker();
    BankImportWorker (const BankImportWorker&) = delete;
    BankImportWorker& operator= (const BankImportWorker&) = delete;

    // True, with the cancellation sentence as the error, when the import is to stop.
    bool stopRequested (juce::String& error) const;
    [[nodiscard]] const CancelCheck& cancelCheck() const noexcept { return cancel; }

    void setBankName (const juce::String& name) { bank = name; }
    [[nodiscard]] const juce::String& bankName() const noexcept { return bank; }
    [[nodiscard]] const juce::File& userFolder() const noexcept { return user; }
    [[nodiscard]] const juce::File& stagingFolder() const noexcept { return staging; }
    [[nodiscard]] const std::vector<StagedPreset>& stagedPresets() const noexcept { return staged; }

    // Checks, rewrites with the bank name and stages the bytes of one preset document; false with
    // the sentence the user sees.
    bool stagePreset (const juce::MemoryBlock& bytes, juce::String& error);

    // Counts a skin resource of this many bytes into both totals; false when either would pass
    // its limit.
    bool addSkinBytes (juce::int64 bytes);

    // Moves the staging folder to the bank folder's place after the final checks; on success the
    // published list holds one row per staged preset at its final place. fileSource is null for a
    // folder source.
    bool publish (BankImportSourceFile* fileSource, PresetManager::List& published, juce::String& error);

private:
    bool checkDocument (const juce::String& text, PresetData& data, std::unique_ptr<juce::XmlElement>& root,
                        juce::String& error);
    bool rewriteWithBank (juce::XmlElement& root, juce::String& text, PresetData& data, juce::String& error);
    bool createStagingFolder (juce::String& error);
    bool writeStaged (const juce::String& text, const PresetData& data, juce::String& error);
    bool rescanFindsNoKey (juce::String& error) const;

    const juce::File user;
    const PresetManager::List& list;
    const CancelCheck cancel;
    juce::File staging; // empty until created
    juce::String bank;
    std::vector<StagedPreset> staged;
    std::set<juce::String> keys; // category + ":" + lower-case name
    juce::int64 expandedTotal = 0, rewrittenTotal = 0;
    bool isPublished = false;
};
} // namespace tarvelo::state
