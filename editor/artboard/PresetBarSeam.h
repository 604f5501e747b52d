#pragma once

#include "editor/looks/QuorvaneLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace tarvelo::state
{
class PresetManager;
}

// The seam through which the preset bar reaches the artboard: the bar lives in a higher layer,
// which installs a maker for it before building an editor. With none installed the artboard has no
// preset bar. [message]
namespace tarvelo::ui
{
// What the bar asks of the editor; the maker hands each one to the bar.
struct PresetBarCallbacks
{
    // The screen area for a menu opened at the component; an empty rectangle: no constraint.
    std::function<juce::Rectangle<int> (juce::Component*)> menuAreaFor;
    std::function<int (bool up)> getPitchWheelRange; // semitones
    std::function<void (bool up, int semitones)> setPitchWheelRange;
    std::function<bool()> isLightCpuMode;
    std::function<void()> toggleLightCpuMode;
    std::function<bool()> isOneNoteEnabled;
    std::function<void()> toggleOneNote;
    std::function<void (const juce::File&)> importBank;
    std::function<void()> showEffects;
    std::function<void()> showMainPanel;
};

struct PresetBarView
{
    // Places itself on the artboard.
    std::unique_ptr<juce::Component> component;
    // Brings the shown preset name up to date; cheap when nothing changed.
    std::function<void()> refreshName;
    // The name the bar shows.
    std::function<juce::String()> shownName;
    // Opens the preset browser; the component is the page's button that asked.
    std::function<void (juce::Component* source)> openBrowser;
    std::function<void()> openSaveDialog;
    // The previous (false) or next preset; empty while the bar has no preset manager.
    std::function<void (bool next)> stepPreset;
};

// Builds the bar on the look, the preset manager and the version text, with the host its overlays
// open over when no editor is above it.
using PresetBarMaker = std::function<PresetBarView (wireframe::QuorvaneLookAndFeel& look, state::PresetManager& presets,
                                                    const juce::String& versionText, juce::Component& host,
                                                    PresetBarCallbacks callbacks)>;

// Replaces the maker for artboards built from now on; an empty maker removes it.
void installPresetBarMaker (PresetBarMaker maker);
[[nodiscard]] const PresetBarMaker& installedPresetBarMaker();
} // namespace tarvelo::ui
