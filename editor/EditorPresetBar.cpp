/*
 * Adapts a preset bar to the set of functions and the component through which the artboard uses
 * it, and registers a maker that builds such bars on request.
 */
#include "editor/EditorPresetBar.h"

#include "pages/presets/PresetBar.h"

#include <utility>

namespace tarvelo::ui
{
PresetBarView presetBarView (std::unique_ptr<PresetBar> bar, bool hasPresetManager)
{
    PresetBarView made;
    // Taken before the bar is moved below. Moving the unique_ptr leaves the bar at the same
    // address, so the lambdas stay valid as long as the component lives.
    auto* view = bar.get();
    made.refreshName = [view] { view->refreshPresetName(); };
    made.shownName = [view] { return view->getDisplayText(); };
    made.openBrowser = [view] (juce::Component* source) { view->openPresetMenu (source); };
    made.openSaveDialog = [view] { view->openSaveDialog(); };
    if (hasPresetManager)
        made.stepPreset = [view] (bool next) { view->stepPreset (next); };
    made.component = std::move (bar);
    return made;
}

void installEditorPresetBar()
{
    installPresetBarMaker ([] (wireframe::QuorvaneLookAndFeel& look, state::PresetManager& presets,
                               const juce::String& versionText, juce::Component& host, PresetBarCallbacks callbacks)
                           {
                               auto bar = std::make_unique<PresetBar> (look, &presets, versionText);
                               bar->host = &host;
                               // Assigns just the callbacks part of the bar, so its other members
                               // keep their values.
                               static_cast<PresetBarCallbacks&> (*bar) = std::move (callbacks);
                               return presetBarView (std::move (bar), true);
                           });
}
} // namespace tarvelo::ui
