#pragma once

#include "editor/settings/SettingsFiles.h"

#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"

namespace tarvelo::test
{
// Every settings path of a test points into its own folder: HOME, the config folder and the
// overrides, which are unset so that the files sit in their default places under the folder.
struct EditorSettingsFolder
{
    ScopedTempFolder temp;
    ScopedEnvironment home { "HOME", temp.file ("home").getFullPathName().toStdString() };
    ScopedEnvironment config { "XDG_CONFIG_HOME", temp.file ("config").getFullPathName().toStdString() };
    ScopedEnvironment appearance { ui::kAppearanceSettingsVariable, std::nullopt };
    ScopedEnvironment interface { ui::kInterfaceSettingsVariable, std::nullopt };
    ScopedEnvironment visualizer { ui::kVisualizerSettingsVariable, std::nullopt };
    ScopedEnvironment defaultState { "QUORVANE_DEFAULT_STATE_FILE", std::nullopt };

    [[nodiscard]] juce::File product() const { return temp.file ("config/Corvo Audio/QUORVANE"); }
};
} // namespace tarvelo::test
