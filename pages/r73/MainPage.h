#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "editor/lfo/LfoPitchReadout.h"
#include "engine/modulation/EditableShape.h"
#include "engine/output/ScopeFrame.h"
#include "pages/r73/ArpeggiatorTexts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The main editing page of the r73 layout, 1536 x 872 page units, built from the constant design
// tables: every control carries its design identity, and the page finds controls by it. The owner
// drives it through refresh and the setters; user actions leave through the callbacks. [message]
namespace tarvelo::ui::r73
{
class MainPage : public juce::Component
{
public:
    static constexpr int kWidth = 1536;
    static constexpr int kHeight = 872;
    static constexpr int kEnvelopeViews = 6;
    static constexpr int kLfoBanks = 3;

    explicit MainPage (ControlEnvironment& environment);
    ~MainPage() override;

    std::function<void (const juce::String& action, juce::Component* source)> onOneNoteAction;
    std::function<void (const juce::String& key, int value)> onArpeggiatorChange;
    std::function<void (float hz)> onArpeggiatorRate;
    std::function<void (bool begin)> onArpeggiatorRateGesture;
    std::function<void (const juce::String& artworkCode)> onArtworkAction;
    std::function<void (const juce::String& action, juce::Component* source)> onPresetAction;
    std::function<void (int bank)> onLfoBankChanged;
    std::function<void (int view)> onEnvelopeViewChanged;
    std::function<bool()> canEditLfoShape;
    std::function<void (int bank, const dsp::mod::EditableShape& shape)> onLfoShapeEdited;
    std::function<void (int bank, juce::Component* button)> onLfoShapeMenu;
    std::function<void (float value)> onPitchWheel;
    std::function<void (float value)> onModWheel;

    void refresh();
    void endGestures();
    void releaseHeldButtons();

    void setEnvelopeView (int view);
    [[nodiscard]] int getEnvelopeView() const noexcept;
    void setLfoBank (int bank);
    [[nodiscard]] int getLfoBank() const noexcept;

    // Display setters, called by the owner on its tick and timer; each repaints only on a change.
    void setLfoPitchReadout (const ui044::LfoPitchReadout& readout);
    // Taken only for the LFO bank shown, sanitised.
    void setLfoShape (int lfo, const dsp::mod::EditableShape& shape);
    // 0..1 each; NaN and negative read 0.
    void setMeterLevels (float left, float right);
    void setOneNoteEditAvailable (bool available);
    void setOneNoteStatus (bool enabled, const juce::String& mood, const juce::String& key);
    void setPresetName (const juce::String& name);
    // Positive and finite only.
    void setSampleRate (double sampleRate);
    // Host positions 0..1; a wheel being dragged keeps its own.
    void setWheelPositions (float pitch, float mod);
    void setOutputScopeSnapshot (const dsp::ScopeFrame& frame);
    // Copied whole; refreshes the arpeggiator panel only.
    void setArpeggiatorState (const ArpeggiatorDisplayState& state);
    [[nodiscard]] bool isLfoShapeBeingDragged() const noexcept;

    // A page menu before it is shown: its items and the handler of the chosen id (0: dismissed).
    // The handler re-reads the page when the result arrives and does nothing once the page is gone.
    struct Menu
    {
        juce::PopupMenu items;
        std::function<void (int id)> onResult;
    };
    // The menu a click on the control with this design ref opens: the glide buttons, the FILTER
    // and MOD tabs, the arpeggiator rate, mode and octaves. No items for any other ref.
    [[nodiscard]] Menu menuFor (const juce::String& sourceRef);

    [[nodiscard]] juce::Component* findComponentBySourceId (const juce::String& sourceId) const;
    [[nodiscard]] juce::Component* findVisibleComponentByRef (const juce::String& sourceRef) const;

    void visibilityChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;

    class Impl;

private:
    // Ends every gesture and releases held keys, so the last reports still reach the owner.
    void stopInteraction();

    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainPage)
};
} // namespace tarvelo::ui::r73
