#include "editor/artboard/EditorArtboard.h"

#include "editor/artboard/ProcessorToggles.h"
#include "editor/controls/PitchWheelRange.h"
#include "editor/window/TarveloAudioProcessorEditor.h"
#include "processor/TarveloAudioProcessor.h"

// The preset bar along the artboard's foot with what it asks of the editor, and the button that
// opens and closes the modulation matrix.
namespace tarvelo::ui
{
namespace
{
constexpr const char* kVersionText = "v1.2.0";
} // namespace

void EditorArtboard::addPresetBar()
{
    const auto& maker = installedPresetBarMaker();
    if (! maker)
        return;
    presetBar = maker (*lookAndFeel, processor.getPresetManager(), kVersionText, *this, presetBarCallbacks());
    if (presetBar.component != nullptr)
        addAndMakeVisible (*presetBar.component);
}

PresetBarCallbacks EditorArtboard::presetBarCallbacks()
{
    PresetBarCallbacks callbacks;
    callbacks.menuAreaFor = [this] (juce::Component* component)
    {
        if (component == nullptr || ! environment.menuAreaFor)
            return juce::Rectangle<int>();
        return environment.menuAreaFor (*component);
    };
    callbacks.getPitchWheelRange = [this] (bool up) { return pitchWheelRange (environment, up); };
    callbacks.setPitchWheelRange = [this] (bool up, int semitones) { setPitchWheelRange (environment, up, semitones); };
    callbacks.isLightCpuMode = [this] { return processor.isLightCpuModeRequested(); };
    callbacks.toggleLightCpuMode = [this]
    {
        if (auto* editor = findParentComponentOfClass<TarveloAudioProcessorEditor>())
            editor->toggleLightCpuMode();
        else
            toggleLightCpuRequest (processor);
    };
    callbacks.isOneNoteEnabled = [this] { return processor.getOneNote().isEnabled(); };
    callbacks.toggleOneNote = [this] { toggleOneNote (processor); };
    callbacks.importBank = [this] (const juce::File& file)
    {
        if (auto* editor = findParentComponentOfClass<TarveloAudioProcessorEditor>())
            editor->importPresetBank (file);
    };
    callbacks.showEffects = [this] { openEffects(); };
    callbacks.showMainPanel = [this]
    {
        if (productionMode)
            openProductionPanel();
        else
            openMainPanel();
    };
    return callbacks;
}

void EditorArtboard::refreshPresetName()
{
    if (presetBar.refreshName)
        presetBar.refreshName();
}
} // namespace tarvelo::ui
