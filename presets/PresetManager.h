#pragma once

#include "content/ContentLibrary.h"
#include "parameters/ParameterTable.h"
#include "state/PresetSelection.h"
#include "presets/PresetHost.h"
#include "presets/PresetSource.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

// The preset library of one processor: the sorted list of factory, user, installed and recovered
// presets, filled by a background scan, the hidden set kept in the curation file, the loaded
// preset as the list sees it and the last failure. Constructed after the processor's parameter
// tree and destroyed before it. Everything runs on the message thread unless marked otherwise.
namespace tarvelo::state
{
class PresetManager : private juce::AudioProcessorValueTreeState::Listener, private juce::Timer
{
public:
    using Source = PresetSource;
    using List = std::vector<Source>;
    using KeySet = std::set<juce::String>;
    using CancelTest = std::function<bool()>;

    struct ScanRequest
    {
        std::uint64_t generation = 0;
        juce::File factoryFolder, userFolder, legacyFolder;
        bool useIdentityCache = true;
    };

    struct ScanResult
    {
        std::uint64_t generation = 0;
        List list;
        juce::String message; // empty when nothing went wrong
    };

    // Shared by the manager and its scan job; the job never touches the manager.
    struct ScanState
    {
        std::mutex mutex; // guards request, result and jobRunning
        std::optional<ScanRequest> request;
        std::optional<ScanResult> result;
        std::atomic<std::uint64_t> generation { 0 };
        std::atomic<bool> cancelled { false };
        bool jobRunning = false;
    };

    struct Listener
    {
        virtual ~Listener() = default;
        virtual void presetListChanged() {}
        virtual void scanStateChanged() {}
    };

    explicit PresetManager (PresetHost& owner);
    ~PresetManager() override;
    PresetManager (const PresetManager&) = delete;
    PresetManager& operator= (const PresetManager&) = delete;

    [[nodiscard]] int getNumPresets() const noexcept { return int (presets.size()); }
    // Out of range: empty texts, factory true, hidden false, position -1.
    [[nodiscard]] PresetMetadata getPreset (int n) const;
    // Makes the entry the running sound under the processor's state mutex; false with lastError,
    // nothing else changed.
    bool loadPreset (int index);
    // Installs the document's sound; false, before anything changed, only when a parameter is missing.
    bool applyPresetData (const PresetData& data);
    // The live sound becomes the reference and the processor's record names the loaded preset.
    void recordLoadedPreset();
    [[nodiscard]] const juce::String& getLastError() const noexcept { return lastError; }
    // The loaded preset as shown, after taking a record the processor got from elsewhere.
    [[nodiscard]] int getCurrentPresetIndex();
    [[nodiscard]] juce::String getCurrentPresetName();
    [[nodiscard]] juce::String getCurrentPresetCategory();
    [[nodiscard]] bool isCurrentPresetModified();
    // Takes the processor's record when its revision moved; true when it did. Nothing off the message thread.
    bool syncFromProcessor();
    // Compares the live sound with the reference, stopping at the first difference; true when `modified` changed.
    bool updateModifiedFlag();
    // The timer's sync and notify steps: onChange after a taken record, a changed flag or a pending notice.
    void syncAndNotify();
    [[nodiscard]] bool isScanning() const noexcept { return scanning; }
    [[nodiscard]] bool isListReady() const noexcept { return listReady; }

    // The one entry with this identity; -1 for an empty text, none or more than one.
    [[nodiscard]] int findPresetByIdentity (const juce::String& identity) const;
    // The first entry of that name, source category and kind without a user-file identity; -1 when none.
    [[nodiscard]] int findPresetByNameAndCategory (const juce::String& name, const juce::String& category,
                                                   bool factory) const;
    // "User Presets", then each valid bank name in list order, once.
    [[nodiscard]] juce::StringArray getBankNames() const;
    // The ten categories, then each other source category in list order ("WQZE" never), once.
    [[nodiscard]] juce::StringArray getCategoryNames() const;
    // Deletes a user preset's file, hides an installed library preset; false with lastError.
    bool deletePreset (int n);

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }
    std::function<void()> onChange;

    // Installs a sorted list: hidden flags from a fresh read of the curation file, the loaded
    // preset's index, then presetListChanged and onChange.
    void replacePresetList (List list);
    // Category rank, factory first, sort name ignoring case, then arrival; sets every position. [any]
    static void sortPresetList (List& list);
    // Whether an entry is replaced by a newly saved user file with this metadata.
    static bool refersToSamePreset (const Source& entry, const juce::File& file, const PresetMetadata& metadata);

    // Folders. [any] The user folder is never created here.
    static juce::File getUserPresetFolder();
    static juce::File getFactoryPresetFolder();
    static juce::File getLegacyUserPresetFolder();
    // The variable's value, trimmed, when it is an absolute path; else an empty File.
    static juce::File folderFromEnvironment (const char* variableName);
    // "Corvo Audio/QUORVANE/Presets/Factory" in the machine-wide folder, or ".../User" in the user's documents.
    static juce::File documentsPresetFolder (bool factory);

    // Requests a scan and returns at once; the newest request wins.
    void rescanAsync (bool useIdentityCache);
    // Withdraws the pending request and any untaken result.
    void cancelScan();
    // Installs the finished scan of the newest generation; called by the timer.
    void pollScanResult();

    // One whole scan of the three folders, the installed library and "Recovered User Presets";
    // `message` keeps the last failure. [scan workers]
    static List scanLibraries (const juce::File& factoryFolder, const juce::File& userFolder,
                               const juce::File& legacyFolder, const CancelTest& cancelled,
                               juce::String& message, bool useIdentityCache);
    // Appends the documents below the root, in path order, skipping links, dot folders and keys
    // already accepted unless keepDuplicates. [any]
    static void scanPresetFolder (const juce::File& root, bool factory, List& list, KeySet& keys,
                                  const CancelTest& cancelled, bool useIdentityCache, bool keepDuplicates,
                                  bool fileIdentities);
    // A document's metadata through the process-wide identity and digest caches; none when it does
    // not read. [any]
    static std::optional<PresetMetadata> readMetadataCached (const juce::File& file, bool useIdentityCache);
    // A list entry for a file: bank defaults and folder bank, shown category, identity, sort name. [any]
    static Source makeSource (const juce::File& file, bool factory, PresetMetadata metadata, const juce::File& root,
                              bool fileIdentities);
    // The entry of an installed factory item, from the item alone, checked against its digest on load. [any]
    static Source makeFactoryItemSource (const ContentLibrary::Item& item, const juce::File& userFolder);

    // The hidden set as last read from the curation file.
    [[nodiscard]] const juce::StringArray& getHiddenIdentities() const noexcept { return hiddenIdentities; }
    // Reads the curation file into the hidden set; false with the message, the set unchanged.
    bool readCurationFile (juce::String& error);
    // Under the curation lock: re-reads the file, hides, shows or clears, adds the further
    // identities, writes the file and applies the set to the list.
    bool updateCuration (const juce::String& identity, bool hide, bool clearAll, juce::String& error,
                         const juce::StringArray& furtherIdentities = {});
    bool setPresetHidden (int n, bool hide, juce::String& error);
    bool unhideAllPresets (juce::String& error);

    // Bank export, synchronous: an archive of the visible presets (all, factory ones only with
    // includeFactory, of the bank filter's bank when it is set, with that bank's skin); false with
    // the message in `error`. The list is read, never changed.
    bool exportBank (const juce::File& destination, const juce::String& bankName, bool includeFactory,
                     juce::String& error, const juce::String& bankFilter) const;
    bool exportAllPresets (const juce::File& destination, const juce::String& bankName, juce::String& error) const;
    // An empty bank name fails at once; else the bank's presets, factory ones included, and its skin.
    bool exportSelectedBank (const juce::File& destination, const juce::String& bankName, juce::String& error) const;
    bool exportUserPresets (const juce::File& destination, const juce::String& bankName, juce::String& error) const;

    // The document text of the live sound. The texts are already validated and trimmed; bank
    // "User Presets" or empty writes no bank. Holds the processor's state mutex throughout.
    [[nodiscard]] juce::String capturePresetDocument (const juce::String& name, const juce::String& category,
                                                      const juce::String& author, const juce::String& bank,
                                                      const juce::String& comment);

    // Saving and editing user presets: the library lock first, never waited for.
    // The live sound becomes a user preset and the loaded one; false with the message in `error`
    // and lastError, the files, the list and the record as they were.
    bool savePreset (const juce::String& name, const juce::String& category, bool overwrite, juce::String& error,
                     const juce::String& author = {}, const juce::String& bank = {},
                     const juce::String& description = {});
    // Rewrites entry n's details; a preset from outside the user folder is copied under "Edited
    // Factory" and hidden. False with the message in `error` only.
    bool editPresetDetails (int n, const juce::String& name, const juce::String& category, const juce::String& bank,
                            const juce::String& author, const juce::String& comment, juce::String& error);
    // Lists files just written at once in place of the entries they replace, then rescans.
    void mergeSavedPresets (const std::vector<juce::File>& files);
    // Stands in for a running bank import.
    void setImportRunningForTesting (bool running) noexcept { importRunning = running; }

    // Bank deletion: an inspection that fingerprints what the user confirms, then the deletion.
    struct BankDeleteConfirmation
    {
        juce::String bank;
        juce::String fingerprint; // SHA-256 of the inventory text
        int presetCount = 0;
        bool installed = false;   // every preset of the bank is an installed library preset
    };
    // The file steps of a deletion, the platform's until replaced; tests replace them to make a step fail.
    struct BankDeletionFiles
    {
        // 0 or an errno value; never replaces an existing destination.
        std::function<int (const juce::File& source, const juce::File& destination)> move;
        std::function<juce::Result (const juce::File& destination, const juce::String& text)> writeReceipt;
    };
    // Resets the record and fills it when the bank may be deleted; false with the message.
    bool checkBankDeletable (const juce::String& bank, BankDeleteConfirmation& confirmation, juce::String& error);
    // Under the library lock: when nothing changed since the record was filled, moves a user bank
    // into a recovery folder with its receipt, or hides an installed bank; false with the message.
    bool deleteBank (const BankDeleteConfirmation& confirmation, juce::String& error);
    // Empty for a missing folder; throws std::runtime_error with the sentence the user sees. [any]
    static juce::String bankSkinFingerprint (const juce::File& skinFolder);
    // An existing file inside the folder, with no link from the folder down to the file. [any]
    static bool isUnlinkedFileInFolder (const juce::File& file, const juce::File& folder);
    static BankDeletionFiles platformBankDeletionFiles();
    BankDeletionFiles bankDeletionFiles = platformBankDeletionFiles();

    // Bank import: a folder, preset file, ZIP or bank archive becomes a new bank folder, off the message thread.
    struct ImportResult
    {
        bool success = false;
        juce::String message; // empty on success
        List published;       // the published presets at their final place
    };
    using ImportCallback = std::function<void (bool success, const juce::String& message)>;

    // Shared by the manager and its import job; the job never touches the manager.
    struct ImportState
    {
        std::atomic<bool> cancel { false }; // set once, by the manager's destruction
        std::mutex mutex;                   // guards result
        std::optional<ImportResult> result;
        ImportCallback onComplete; // message thread only; may be empty
    };

    // Starts one import on the import pool; a refusal (another import runs, the first scan has
    // not finished) and the outcome reach only the callback.
    void importBankAsync (const juce::File& source, ImportCallback onComplete);
    // Takes a finished import's result, merges its presets or keeps its message, then calls back;
    // called by the timer.
    void pollBankImport();
    // Installs the list with the published rows in place of user rows of the same files, then rescans.
    void mergeImportedEntries (const List& published);
    // Cancels a running import and drops its callback (the manager's destruction).
    void abandonImport();
    [[nodiscard]] bool isImportRunning() const noexcept { return importRunning; }
    // Reads the source, stages its presets in a hidden folder of the user folder and publishes
    // them as one new bank folder; true with the published rows, else false with one message and
    // the user folder's content as it was. Holds the library lock throughout. [import thread]
    static bool importBankFiles (const juce::File& source, const juce::File& userFolder, const List& list,
                                 const CancelTest& cancelled, List& published, juce::String& error);

private:
    static constexpr int kIdlePeriodMs = 120;
    static constexpr int kBusyPeriodMs = 16;

    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void timerCallback() override;
    void updateTimerPeriod();
    void buildProvisionalFactoryList();
    void applyHiddenFlags();
    void notifyListChanged();
    [[nodiscard]] int findLoadedPreset() const;
    // Index 51 and 209 from the filter-mode pair, else the live plain value (the default when missing).
    [[nodiscard]] float livePlainValue (int index, std::uint32_t filterPair) const;
    [[nodiscard]] bool liveSettingsDiffer() const;
    [[nodiscard]] bool liveValuesDiffer() const;
    [[nodiscard]] bool liveShapesDiffer();
    void resetShapeCache();

    bool importRunning = false; // a bank import runs
    std::shared_ptr<ImportState> importState;
    std::shared_ptr<ScanState> scanState;
    juce::ListenerList<Listener> listeners;
    bool scanning = false;
    bool listReady = false;
    PresetHost& processor;
    std::array<juce::RangedAudioParameter*, kNumParameters> parameters {};
    std::array<std::atomic<float>*, kNumParameters> rawValues {};
    List presets;
    juce::StringArray hiddenIdentities;
    int currentIndex = -1;
    bool currentFactory = false;
    juce::String currentName { "INIT" }, currentCategory { "INIT" };
    juce::String lastError;

    // What the sound was right after the last load, save or taken record.
    PresetSelection reference;
    std::array<std::int64_t, 3> shapeVersionSeen { -1, -1, -1 };
    std::array<bool, 3> shapeDiffers {};
    std::uint64_t selectionRevisionSeen = 0;
    bool notifyPending = false;
    bool modified = false;
    bool applying = false;
};
} // namespace tarvelo::state
