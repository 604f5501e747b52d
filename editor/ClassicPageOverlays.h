#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "editor/navigation/NavigationPages.h"
#include "pages/r30/EffectsPage.h"
#include "pages/r34/MainPage.h"

namespace tarvelo::ui
{
class EditorArtboard;

// The earlier generation's pages in their artboard slots, each at its page's size (the opener
// places it on its overlay). The artboard's page operations reach the page, the page's navigation
// reaches the slot's callback; the setters a page does not take keep the stand-in's behaviour.
// [message]

// The r34 main page.
class ClassicMainOverlay : public ClassicMainStandIn
{
public:
    explicit ClassicMainOverlay (ControlEnvironment& environment);

    [[nodiscard]] r34::MainPage& getPage() noexcept { return page; }

    void refresh() override { page.refresh(); }
    void endGestures() override { page.endGestures(); }
    void releaseHeldButtons() override { page.releaseHeldButtons(); }
    void setEnvelopeView (int view) override { page.setEnvelopeView (view); }
    [[nodiscard]] int getEnvelopeView() const noexcept override { return page.getEnvelopeView(); }
    [[nodiscard]] int getLfoBank() const noexcept override { return page.getLfoBank(); }

    // The display setters reach the page; the stand-in still records what it was given.
    void setSampleRate (double sampleRate) override { page.setSampleRate (sampleRate); }
    void setMeterLevels (float left, float right) override;
    void setOneNoteStatus (bool enabled, const juce::String& mood, const juce::String& key) override;
    void setOutputScopeSnapshot (const dsp::ScopeFrame& frame) override { page.setOutputScopeSnapshot (frame); }
    void setPresetName (const juce::String& name) override { page.setPresetName (name); }
    void setLfoShape (int lfo, const dsp::mod::EditableShape& shape) override;
    void setLfoPitchReadout (const ui044::LfoPitchReadout& readout) override;

    void resized() override;

private:
    r34::MainPage page;
};

// The r30 effects page; its rack order and the order a drag gives pass through the slot.
class ClassicEffectsOverlay : public ClassicEffectsStandIn
{
public:
    explicit ClassicEffectsOverlay (ControlEnvironment& environment);

    [[nodiscard]] r30::EffectsPage& getPage() noexcept { return page; }

    void refresh() override { page.refresh(); }
    void setRackOrder (const std::array<std::uint8_t, 5>& order) override { page.setRackOrder (order); }

    void resized() override;

private:
    r30::EffectsPage page;
};

// Makes the artboard's r34 main and r30 effects slots open the real pages.
void installClassicPages (EditorArtboard& artboard);
} // namespace tarvelo::ui
