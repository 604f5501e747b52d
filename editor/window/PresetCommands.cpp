/*
 * Carries out preset commands on the processor and on the user preset folder. The folder and save
 * helpers return their outcome as text, which openUserPresetsFolder and setAsDefault put into
 * dialogs. initializePreset finds its preset through findInitialPreset and reports failure only by
 * its return value.
 */
#include "editor/window/PresetCommands.h"

#include "editor/looks/MessageDialogs.h"
#include "editor/settings/DefaultStateWriter.h"
#include "editor/support/FolderReveal.h"
#include "engine/notes/ArpSettings.h"
#include "presets/PresetManager.h"
#include "processor/TarveloAudioProcessor.h"

namespace tarvelo::ui
{
namespace
{
constexpr const char* kInitialCategory = "INIT";
constexpr std::array<const char*, 2> kInitialNames { "Init", "INIT - POLY" };
} // namespace

juce::String createUserPresetsFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        return {};
    const auto created = folder.createDirectory();
    return created.wasOk() ? juce::String() : folder.getFullPathName() + ": " + created.getErrorMessage();
}

void openUserPresetsFolder (juce::Component* dialogParent)
{
    const auto folder = state::PresetManager::getUserPresetFolder();
    if (const auto failure = createUserPresetsFolder (folder); failure.isNotEmpty())
        showNoticeDialog ("User presets", failure, dialogParent);
    else
        revealFolder (folder);
}

int findInitialPreset (TarveloAudioProcessor& processor)
{
    const auto& presets = processor.getPresetManager();
    for (int i = 0; i < presets.getNumPresets(); ++i)
    {
        const auto preset = presets.getPreset (i);
        // The factory flag and the category must match as well as the name, so a user preset
        // called "Init" is passed over.
        if (preset.factory && preset.sourceCategory == kInitialCategory
            && (preset.name == kInitialNames[0] || preset.name == kInitialNames[1]))
            return i;
    }
    return -1;
}

bool initializePreset (TarveloAudioProcessor& processor)
{
    const auto index = findInitialPreset (processor);
    if (index < 0 || ! processor.getPresetManager().loadPreset (index))
        return false;

    // Both resets come before the state is captured, so the state written back is that of the
    // processor after them.
    processor.getOneNote().resetPerformance();
    processor.changeArpeggiatorBits (~std::uint32_t (0), dsp::ArpSettings::kDefaultWord);
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    processor.setStateInformation (state.getData(), int (state.getSize()));
    return true;
}

juce::String saveDefaultState (TarveloAudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.writeStateWithoutView (state);
    // Success and failure both come back as text to show; only a comparison with
    // kDefaultStateSaved tells them apart.
    const auto written = writeDefaultState (state);
    return written.wasOk() ? juce::String (kDefaultStateSaved) : written.getErrorMessage();
}

void setAsDefault (TarveloAudioProcessor& processor, juce::Component* dialogParent)
{
    showNoticeDialog ("Default preset", saveDefaultState (processor), dialogParent);
}
} // namespace tarvelo::ui
