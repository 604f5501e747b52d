/*
 * Turns the stored text into an id once, at construction, and an accepted id back into text on
 * each call of the setter. One name table serves both directions.
 */
#include "editor/settings/VisualizerPreference.h"

#include "editor/settings/SettingsFiles.h"
#include "editor/settings/SharedPreference.h"

#include <array>

namespace tarvelo::ui::lunavist
{
namespace
{
constexpr const char* kVisualizerKey = "editor.visualizerId";
// A name's position is its id, so the order must match the constants: "lissajous" at position 1 is
// kLissajous.
constexpr std::array<const char*, 3> kVisualizerNames { "waveform", "lissajous", "ribbon" };

int visualizerOf (const juce::String& text)
{
    for (std::size_t i = 0; i < kVisualizerNames.size(); ++i)
        if (text == kVisualizerNames[i])
            return int (i);
    return Preference::kRibbon;
}
} // namespace

Preference::Preference (const juce::File& settingsFile)
    : file (settingsFile, visualizerSettingsOptions()), id (visualizerOf (file.getValue (kVisualizerKey)))
{
}

std::shared_ptr<Preference> Preference::shared()
{
    return sharedPreference<Preference> ([] { return std::make_shared<Preference> (visualizerSettingsFile()); });
}

void Preference::setVisualizer (int visualizer)
{
    if (visualizer < kWaveform || visualizer > kRibbon)
        return;
    // Written even when the id is unchanged, so choosing it again retries a failed save.
    file.setValue (kVisualizerKey, kVisualizerNames[std::size_t (visualizer)]);
    saved = file.save();
    if (visualizer != id)
    {
        // A failed save still changes the id; it shows only in the saved flag.
        id = visualizer;
        sendChangeMessage();
    }
}
} // namespace tarvelo::ui::lunavist
