#pragma once

#include "presets/PresetManager.h"
#include "presets/ScanCoordinator.h"
#include "support/CatalogueTestSupport.h"
#include "support/PresetDocumentFixture.h"
#include "support/ScopedTempFolder.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

// Preset libraries in temporary folders: documents written from the fresh sound with their own
// name, category and bank, the three folder variables pointing into one temporary root, and
// waits for the scan pool so that the environment changes only while no scan job runs.
namespace tarvelo::test
{
inline bool waitForScanJobs (int timeoutMs = 30000)
{
    for (int waited = 0; state::scanCoordinator().pool().getNumJobs() > 0; waited += 2)
    {
        if (waited >= timeoutMs)
            return false;
        juce::Thread::sleep (2);
    }
    return waitForContentJobs (timeoutMs);
}

inline juce::String presetText (const juce::String& name, const juce::String& category, const juce::String& bank = {})
{
    auto root = parsePreset (initPresetDocument());
    root->setAttribute ("name", name);
    root->setAttribute ("category", category);
    if (bank.isNotEmpty())
        root->setAttribute ("bank", bank);
    return defaultText (*root);
}

inline juce::File writePreset (const juce::File& file, const juce::String& name, const juce::String& category,
                               const juce::String& bank = {})
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (presetText (name, category, bank), false, false, nullptr);
    return file;
}

// An environment variable set only while no scan or content job runs.
class ScopedScanEnvironment
{
public:
    ScopedScanEnvironment (const char* name, const std::optional<std::string>& value)
        : drained (waitForScanJobs()), environment (name, value)
    {
    }
    // Waits for the scans before the member restores the variable.
    ~ScopedScanEnvironment() { waitForScanJobs(); }
    ScopedScanEnvironment (const ScopedScanEnvironment&) = delete;
    ScopedScanEnvironment& operator= (const ScopedScanEnvironment&) = delete;

private:
    [[maybe_unused]] bool drained;
    ScopedContentEnvironment environment;
};

// User, legacy and factory folders below one temporary root, named by the three variables.
struct PresetFolders
{
    ScopedTempFolder temp;
    const juce::File user = temp.file ("User"), legacy = temp.file ("Legacy"), factory = temp.file ("Factory"),
                     recovered = temp.file ("Recovered User Presets");
    ScopedScanEnvironment userVariable { "QUORVANE_PRESET_USER_FOLDER", user.getFullPathName().toStdString() };
    ScopedScanEnvironment legacyVariable { "QUORVANE_PRESET_LEGACY_USER_FOLDER", legacy.getFullPathName().toStdString() };
    ScopedScanEnvironment factoryVariable { "QUORVANE_PRESET_FACTORY_FOLDER", factory.getFullPathName().toStdString() };

    state::PresetManager::List scan (bool useIdentityCache = true) const
    {
        juce::String message;
        return state::PresetManager::scanLibraries (factory, user, legacy, {}, message, useIdentityCache);
    }
};

// Polls the manager as its timer would until its scan result is installed.
inline bool waitForInstalledScan (state::PresetManager& manager, int timeoutMs = 30000)
{
    for (int waited = 0; manager.isScanning(); waited += 2)
    {
        if (waited >= timeoutMs)
            return false;
        juce::Thread::sleep (2);
        manager.pollScanResult();
    }
    return true;
}
} // namespace tarvelo::test
