#pragma once

#include "editor/settings/SettingsFile.h"

#include <juce_events/juce_events.h>

#include <memory>

// The visualiser of the output scope, shared by every view and editor of the process and kept in
// the visualiser settings file: 0 waveform, 1 lissajous, 2 ribbon. [message], but shared() [any]
namespace tarvelo::ui::lunavist
{
class Preference : public juce::ChangeBroadcaster
{
public:
    static constexpr int kWaveform = 0, kLissajous = 1, kRibbon = 2;

    // "waveform" 0, "lissajous" 1; "ribbon", a missing key and any other text 2.
    explicit Preference (const juce::File& settingsFile);

    static std::shared_ptr<Preference> shared();

    [[nodiscard]] int visualizerId() const noexcept { return id; }
    // Writes the id's text and saves at once, keeping whether that worked; broadcasts when the
    // id changed. Ids outside 0..2 are ignored.
    void setVisualizer (int visualizer);
    [[nodiscard]] bool lastSaveSucceeded() const noexcept { return saved; }

private:
    SettingsFile file;
    int id = kRibbon;
    bool saved = true;
};
} // namespace tarvelo::ui::lunavist
