// The manager's bank exports: the current list, its readiness and the user folder go to the
// archive writer of BankExport.
#include "presets/BankExport.h"
#include "presets/BankTexts.h"
#include "presets/PresetManager.h"

namespace tarvelo::state
{
bool PresetManager::exportBank (const juce::File& destination, const juce::String& bankName, bool includeFactory,
                                juce::String& error, const juce::String& bankFilter) const
{
    // The readiness flag travels with the list and is not tested here, so a caller learns of a
    // refusal from the returned false and the error text.
    const BankExportSources sources { presets, listReady, getUserPresetFolder() };
    return exportBankArchive ({ destination, bankName, includeFactory, bankFilter }, sources, error);
}

bool PresetManager::exportAllPresets (const juce::File& destination, const juce::String& bankName, juce::String& error) const
{
    return exportBank (destination, bankName, true, error, {});
}

bool PresetManager::exportSelectedBank (const juce::File& destination, const juce::String& bankName, juce::String& error) const
{
    // The name is passed on as the filter too, and an empty filter is what exportAllPresets uses
    // for the whole list, so an empty selection has to stop here.
    if (bankName.isEmpty())
    {
        error = bankTexts::kSelectBank;
        return false;
    }
    // Factory presets stay included; it is the filter that narrows the list to the bank.
    return exportBank (destination, bankName, true, error, bankName);
}

bool PresetManager::exportUserPresets (const juce::File& destination, const juce::String& bankName, juce::String& error) const
{
    // Differs from exportAllPresets only in leaving factory presets out.
    return exportBank (destination, bankName, false, error, {});
}
} // namespace tarvelo::state
