#pragma once

#include "editor/artboard/ArpeggiatorDisplayState.h"
#include "editor/lfo/LfoPitchReadout.h"
#include "engine/modulation/EditableShape.h"
#include "engine/output/ScopeFrame.h"
#include "models/ModMatrixModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <utility>

// The artboard's six page slots and what a page in one of them offers the artboard's timer, tick
// and close operations. Until the pages exist each slot holds a StandInPage, which keeps what it
// is given and otherwise does nothing; a real page takes a slot by overriding the operations it
// has (EditorArtboard::setPageFactory), deriving from its slot's type when the slot has callbacks
// (editor/navigation/NavigationPages.h). [message]
namespace tarvelo::ui
{
enum class ArtboardPage
{
    productionMain,
    productionEffects,
    modMatrix,
    routing,
    classicMain,
    classicEffects
};

inline constexpr std::size_t kNumArtboardPages = 6;

class StandInPage : public juce::Component
{
public:
    ~StandInPage() override = default;

    virtual void refresh() { ++refreshes; }
    virtual void endGestures() {}
    virtual void releaseHeldButtons() {}
    void closeExtraSettings() {}

    // The envelope view 0..5 and LFO bank 0..2 a main page shows; others are ignored.
    virtual void setEnvelopeView (int view);
    virtual void setLfoBank (int bank);
    [[nodiscard]] virtual int getEnvelopeView() const noexcept { return envelopeView; }
    [[nodiscard]] virtual int getLfoBank() const noexcept { return lfoBank; }

    virtual void setSampleRate (double) {}
    virtual void setWheelPositions (float, float) {}
    virtual void setRackOrder (const std::array<std::uint8_t, 5>&) {}
    virtual void setArpeggiatorState (const ArpeggiatorDisplayState& state) { arpeggiator = state; }
    virtual void setMeterLevels (float left, float right) { meters = { left, right }; }
    virtual void setOneNoteStatus (bool enabled, const juce::String&, const juce::String&) { oneNoteOn = enabled; }
    virtual void setOutputScopeSnapshot (const dsp::ScopeFrame&) {}
    virtual void setPresetName (const juce::String&) {}
    virtual void setMatrixState (const preview::ModMatrixModel::RowsView&) {}
    virtual void setSelectedSource (int source) { selectedSource = source; }
    virtual void setLfoShape (int lfo, const dsp::mod::EditableShape& shape)
    {
        lfoShape = { lfo, shape };
        ++lfoShapesSet;
    }
    virtual void setLfoPitchReadout (const ui044::LfoPitchReadout& readout)
    {
        pitchReadout = readout;
        ++pitchReadoutsSet;
    }

    [[nodiscard]] int refreshCount() const noexcept { return refreshes; }
    [[nodiscard]] const ArpeggiatorDisplayState& arpeggiatorState() const noexcept { return arpeggiator; }
    [[nodiscard]] std::array<float, 2> meterLevels() const noexcept { return meters; }
    [[nodiscard]] bool showsOneNoteOn() const noexcept { return oneNoteOn; }
    [[nodiscard]] int getSelectedSource() const noexcept { return selectedSource; }
    // The last LFO shape given, with its LFO, and how many were given.
    [[nodiscard]] const std::pair<int, dsp::mod::EditableShape>& lastLfoShape() const noexcept { return lfoShape; }
    [[nodiscard]] int lfoShapeCount() const noexcept { return lfoShapesSet; }
    [[nodiscard]] const ui044::LfoPitchReadout& lastPitchReadout() const noexcept { return pitchReadout; }
    [[nodiscard]] int pitchReadoutCount() const noexcept { return pitchReadoutsSet; }

private:
    int envelopeView = 0;
    int lfoBank = 0;
    int refreshes = 0;
    ArpeggiatorDisplayState arpeggiator;
    std::array<float, 2> meters {};
    bool oneNoteOn = false;
    int selectedSource = -1;
    std::pair<int, dsp::mod::EditableShape> lfoShape { -1, {} };
    int lfoShapesSet = 0;
    ui044::LfoPitchReadout pitchReadout;
    int pitchReadoutsSet = 0;
};

inline void StandInPage::setEnvelopeView (int view)
{
    if (view >= 0 && view <= 5)
        envelopeView = view;
}

inline void StandInPage::setLfoBank (int bank)
{
    if (bank >= 0 && bank <= 2)
        lfoBank = bank;
}
} // namespace tarvelo::ui
