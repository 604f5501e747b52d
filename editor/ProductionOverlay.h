#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "editor/navigation/NavigationPages.h"
#include "editor/navigation/PagePlacement.h"
#include "pages/r73/EffectsPage.h"
#include "pages/r73/MainPage.h"

namespace tarvelo::ui
{
class EditorArtboard;

// The r73 main page in its artboard slot, at the page's size (the opener places it on its
// overlay). The artboard's page operations and display setters reach the page; the page's
// callbacks reach the slot's. [message]
class ProductionOverlay : public ProductionMainStandIn
{
public:
    explicit ProductionOverlay (ControlEnvironment& environment);

    [[nodiscard]] r73::MainPage& getPage() noexcept { return page; }

    void refresh() override { page.refresh(); }
    void endGestures() override { page.endGestures(); }
    void releaseHeldButtons() override { page.releaseHeldButtons(); }
    void setEnvelopeView (int view) override { page.setEnvelopeView (view); }
    void setLfoBank (int bank) override { page.setLfoBank (bank); }
    [[nodiscard]] int getEnvelopeView() const noexcept override { return page.getEnvelopeView(); }
    [[nodiscard]] int getLfoBank() const noexcept override { return page.getLfoBank(); }

    // The display setters reach the page; the stand-in still records what it was given.
    void setSampleRate (double sampleRate) override;
    void setWheelPositions (float pitch, float mod) override;
    void setMeterLevels (float left, float right) override;
    void setOneNoteStatus (bool enabled, const juce::String& mood, const juce::String& key) override;
    void setOutputScopeSnapshot (const dsp::ScopeFrame& frame) override;
    void setPresetName (const juce::String& name) override;
    void setLfoShape (int lfo, const dsp::mod::EditableShape& shape) override;
    void setLfoPitchReadout (const ui044::LfoPitchReadout& readout) override;
    void setArpeggiatorState (const ArpeggiatorDisplayState& state) override;
    void setOneNoteEditAvailable (bool available) override { page.setOneNoteEditAvailable (available); }

    void resized() override;

private:
    r73::MainPage page;
};

// The r73 effects page, the pedal board, in its artboard slot at the page's size. Its rack order,
// menu layer and its callbacks pass through the slot. [message]
class ProductionEffectsOverlay : public ProductionEffectsStandIn
{
public:
    explicit ProductionEffectsOverlay (ControlEnvironment& environment);

    [[nodiscard]] r73::EffectsPage& getPage() noexcept { return page; }

    void refresh() override { page.refresh(); }
    void endGestures() override { page.endGestures(); }
    void releaseHeldButtons() override { page.releaseHeldButtons(); }
    void setRackOrder (const std::array<std::uint8_t, 5>& order) override { page.setRackOrder (order); }
    void setWheelPositions (float pitch, float mod) override { page.setWheelPositions (pitch, mod); }
    void setOneNoteStatus (bool enabled, const juce::String& mood, const juce::String& key) override;
    void setPresetName (const juce::String& name) override { page.setPresetName (name); }
    void setMenuLayer (juce::Component* layer) override { page.setMenuLayer (layer); }
    void setOneNoteEditAvailable (bool available) override { page.setOneNoteEditAvailable (available); }

    void resized() override;

private:
    r73::EffectsPage page;
};

// Makes the artboard's r73 main page slot open the real page.
void installProductionMainPage (EditorArtboard& artboard);
// Makes the artboard's r73 effects page slot open the real page.
void installProductionEffectsPage (EditorArtboard& artboard);
} // namespace tarvelo::ui
