#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "editor/lfo/LfoPitchReadout.h"
#include "engine/modulation/EditableShape.h"
#include "engine/output/ScopeFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The synthesis page of the r34 layout, 1536 x 773 page units, built from its constant design
// tables: every control, button and key carries its design identity in the "r34." properties. The
// owner drives it through refresh and the setters; user actions leave through the callbacks, each
// called only while set. [message]
namespace tarvelo::ui::r34
{
class MainPage : public juce::Component
{
public:
    static constexpr int kWidth = 1536;
    static constexpr int kHeight = 773;
    static constexpr int kEnvelopeViews = 6;

    // Throws std::runtime_error when an embedded image does not decode; no page is made then.
    explicit MainPage (ControlEnvironment& environment);
    ~MainPage() override;

    std::function<void (const juce::String& action, juce::Component* anchor)> onOneNoteAction;
    std::function<void (const juce::String& target)> onNavigate;
    std::function<void (const juce::String& action, juce::Component* anchor)> onPresetAction;
    std::function<void (int bank)> onLfoBankChanged;
    std::function<bool()> onLfoShapeEditRequest;
    std::function<void (int bank, const dsp::mod::EditableShape& shape)> onLfoShapeEdited;
    std::function<void (int bank, juce::Component* anchor)> onLfoPresetMenu;
    std::function<void (float value)> onPitchWheel;
    std::function<void (float value)> onModWheel;

    void refresh();
    void endGestures();
    void releaseHeldButtons();

    // The LFO bank 0..2 the page shows.
    [[nodiscard]] int getLfoBank() const noexcept;
    // Ignored outside 0..5 and for the current view; otherwise ends the gestures, shows the view
    // and refreshes.
    void setEnvelopeView (int view);
    [[nodiscard]] int getEnvelopeView() const noexcept;

    // Display setters, called every tick; each repaints only what changed.
    // Ignored unless bank is the shown LFO bank; the sanitised shape replaces the graph's when it
    // differs field by field.
    void setLfoShape (int bank, const dsp::mod::EditableShape& shape);
    void setLfoPitchReadout (const ui044::LfoPitchReadout& readout);
    // Levels that are not finite or below 0 read 0, above 1 reads 1.
    void setMeterLevels (float left, float right);
    void setOneNoteStatus (bool on, const juce::String& mood, const juce::String& key);
    void setPresetName (const juce::String& text);
    // Ignored unless positive and finite.
    void setSampleRate (double rate);
    void setOutputScopeSnapshot (const dsp::ScopeFrame& snapshot);
    [[nodiscard]] bool isLfoShapeBeingDragged() const noexcept;

    // The component bound to this control index (the first made for it, or the selector that
    // replaced it), or null.
    [[nodiscard]] juce::Component* findControl (int controlIndex) const;
    // The component made for this design source id (a control node's active control), or null.
    [[nodiscard]] juce::Component* findComponentBySourceId (const juce::String& sourceId) const;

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
} // namespace tarvelo::ui::r34
