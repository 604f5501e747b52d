#pragma once

#include "editor/artboard/StandInPage.h"
#include "editor/controls/ControlEnvironment.h"
#include "pages/r73/EffectsPage.h"
#include "pages/r73/MainPage.h"

class TarveloAudioProcessor;

namespace tarvelo::ui
{
class EditorArtboard;

// The fill of the opaque backdrop every page overlay of the artboard paints behind its page.
inline const juce::Colour kOverlayBackdrop { 0xffe5e1d7 };

// The artboard's r73 main page slot: an opaque backdrop over the artboard's bounds holding the
// page, scaled to fit and centred. The artboard's page operations and display setters reach the
// page. [message]
class ProductionOverlay : public StandInPage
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

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    r73::MainPage page;
};

// The artboard's r73 effects page slot "production.effects.overlay": the pedal board on the same
// backdrop and placement, showing the processor's rack order and storing the order a drag gives;
// its menus open on the artboard's menu layer. [message]
class ProductionEffectsOverlay : public StandInPage
{
public:
    ProductionEffectsOverlay (ControlEnvironment& environment, TarveloAudioProcessor& processor, juce::Component& menuLayer);

    [[nodiscard]] r73::EffectsPage& getPage() noexcept { return page; }

    void refresh() override { page.refresh(); }
    void endGestures() override { page.endGestures(); }
    void releaseHeldButtons() override { page.releaseHeldButtons(); }
    void setRackOrder (const std::array<std::uint8_t, 5>& order) override { page.setRackOrder (order); }
    void setWheelPositions (float pitch, float mod) override { page.setWheelPositions (pitch, mod); }
    void setOneNoteStatus (bool enabled, const juce::String& mood, const juce::String& key) override;
    void setPresetName (const juce::String& name) override { page.setPresetName (name); }

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    r73::EffectsPage page;
};

// The page transform of a main page of the given size on an area: the largest scale that fits,
// centred.
[[nodiscard]] juce::AffineTransform centredPageTransform (juce::Rectangle<int> area, int pageWidth, int pageHeight);

// Makes the artboard's r73 main page slot open the real page.
void installProductionMainPage (EditorArtboard& artboard);
// Makes the artboard's r73 effects page slot open the real page.
void installProductionEffectsPage (EditorArtboard& artboard, TarveloAudioProcessor& processor);
} // namespace tarvelo::ui
