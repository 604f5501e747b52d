#pragma once

#include "editor/looks/QuorvaneLookAndFeel.h"
#include "pages/presets/PresetBar.h"
#include "pages/presets/PresetModalCard.h"
#include "processor/TarveloAudioProcessor.h"

#include "support/PresetBrowserRig.h"
#include "support/PresetBrowserSettingsFolder.h"
#include "support/PresetLoadFixture.h"

#include <memory>
#include <stdexcept>
#include <vector>

// A preset bar over a processor whose library is made of given presets, inside a host the size of
// the editor, with the browser's settings files in the test's own folder.
namespace tarvelo::test
{
using ui::PresetBar;

struct PresetBarRig
{
    explicit PresetBarRig (const std::vector<LibraryPreset>& user, const std::vector<LibraryPreset>& factory = {})
        : library (user, factory)
    {
        host.setSize (1536, 900);
        host.addAndMakeVisible (bar);
        bar.host = &host;
    }

    state::PresetManager& manager() { return processor->getPresetManager(); }
    juce::String current() { return manager().getPreset (manager().getCurrentPresetIndex()).name; }
    bool load (const juce::String& name, bool factory = false)
    {
        return manager().loadPreset (PresetLibrary::indexOf (manager(), name, factory));
    }
    PresetBar::ModalCard& card()
    {
        if (bar.getCard() == nullptr)
            throw std::runtime_error ("no card");
        return *bar.getCard();
    }
    [[nodiscard]] juce::File browserSettingsFile() const
    {
        return settings.product().getChildFile ("QuorvanePresetBrowser.settings");
    }

    PresetBrowserSettingsFolder settings;
    PresetLibrary library;
    std::unique_ptr<TarveloAudioProcessor> processor = library.makeProcessor();
    wireframe::QuorvaneLookAndFeel look;
    juce::Component host;
    PresetBar bar { look, &manager(), "v1.2.0" };
};

} // namespace tarvelo::test
