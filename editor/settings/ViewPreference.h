#pragma once

#include "editor/settings/SettingsFile.h"

#include <juce_events/juce_events.h>

#include <memory>

// The editor-view settings file ("QuorvaneEditor", saved 3 s after a change), shared by every
// editor of the process. It holds no keys yet; editors listen to it. [message], but shared() [any]
namespace tarvelo::skin
{
class ViewPreference : public juce::ChangeBroadcaster
{
public:
    ViewPreference();

    static std::shared_ptr<ViewPreference> shared();

    [[nodiscard]] bool isConstructing() const noexcept { return constructing; }
    [[nodiscard]] ui::SettingsFile& getFile() noexcept { return file; }

private:
    bool constructing = true;
    ui::SettingsFile file;
};
} // namespace tarvelo::skin
