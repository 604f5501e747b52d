#pragma once

#include "editor/artboard/EditorArtboard.h"
#include "processor/TarveloAudioProcessor.h"

#include "support/CountingUiModel.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedShowingOverride.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace tarvelo::ui::test
{
// A model whose output peaks and sounding keys the test sets.
class PeakModel : public CountingUiModel
{
public:
    float takeOutputPeak (std::size_t channel) override { return channel < peaks.size() ? peaks[channel] : 0.0f; }
    bool isKeyHeld (std::uint8_t note) override { return note < held.size() && held[note]; }

    std::array<float, 2> peaks {};
    std::array<bool, 128> held {};
};

// A registered control that counts its refreshes.
class CountingControl : public juce::Component, public RegisteredControl
{
public:
    explicit CountingControl (ControlEnvironment& environment) : RegisteredControl (environment) {}
    void refreshFromModel() override { ++refreshes; }

    int refreshes = 0;
};

// A processor and an artboard over it, with the settings files in a folder of their own. The
// artboard's timer is stopped: tests drive timerCallback themselves.
class ArtboardFixture : public ::testing::Test
{
protected:
    ArtboardFixture() { artboard->stopTimer(); }

    std::unique_ptr<EditorArtboard> makeArtboard()
    {
        auto made = std::make_unique<EditorArtboard> (processor, false);
        made->stopTimer();
        return made;
    }

    tarvelo::test::ScopedTempFolder temp;
    tarvelo::test::ScopedEnvironment config { "XDG_CONFIG_HOME", temp.file ("config").getFullPathName().toStdString() };
    TarveloAudioProcessor processor;
    std::unique_ptr<EditorArtboard> artboard = std::make_unique<EditorArtboard> (processor, false);
};
} // namespace tarvelo::ui::test
