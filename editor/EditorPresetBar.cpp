#include "editor/EditorPresetBar.h"

#include "editor/artboard/PresetBarSeam.h"
#include "pages/presets/PresetBar.h"

#include <utility>

namespace tarvelo::ui
{
void installEditorPresetBar()
{
    installPresetBarMaker ([] (wireframe::QuorvaneLookAndFeel& look, state::PresetManager& presets,
                               const juce::String& versionText, juce::Component& host, PresetBarCallbacks callbacks)
                           {
                               auto bar = std::make_unique<PresetBar> (look, &presets, versionText);
                               bar->host = &host;
                               static_cast<PresetBarCallbacks&> (*bar) = std::move (callbacks);
                               PresetBarView made;
                               made.refreshName = [view = bar.get()] { view->refreshPresetName(); };
                               made.component = std::move (bar);
                               return made;
                           });
}
} // namespace tarvelo::ui
