/*
 * Passes values pushed by the owner on to the page's widgets. The pitch readout, LFO shape and
 * sample rate are first compared with what their graph holds, and an equal value stops there;
 * meter levels, wheel positions, texts and scope frames go straight through. A change in one-note
 * edit availability refreshes the whole page instead.
 */
#include "pages/common/DisplayComparisons.h"
#include "pages/r73/MainPageImpl.h"
#include "pages/r73/MainPageRows.h"

#include <cmath>

// The display setters: values the owner pushes each tick, taken only when they change. [message]
namespace tarvelo::ui::r73
{
using dsp::mod::EditableShape;

void MainPage::setLfoPitchReadout (const ui044::LfoPitchReadout& readout)
{
    auto& graph = impl->lfoGraph;
    if (! sameReadout (readout, graph.getPitchReadout()))
        graph.setPitchReadout (readout);
}

void MainPage::setLfoShape (int lfo, const dsp::mod::EditableShape& shape)
{
    // A shape for an LFO that is not on show is dropped, not kept: with lfoBank 0, a push for lfo
    // 1 changes nothing.
    if (lfo != impl->lfoBank)
        return;
    // The graph is given sanitized shapes, so a raw one that needed correcting would compare as
    // different on each push.
    const auto sanitized = EditableShape::sanitize (shape);
    if (! sameShape (sanitized, impl->lfoGraph.getShape()))
        impl->lfoGraph.setShape (sanitized);
}

void MainPage::setMeterLevels (float left, float right)
{
    impl->meters[0].setLevel (left);
    impl->meters[1].setLevel (right);
}

void MainPage::setOneNoteEditAvailable (bool available)
{
    // The edit button's state also depends on onOneNoteAction, so the flag is stored and
    // refreshBanks combines the two.
    impl->oneNoteEditAvailable = available;
    refresh();
}

void MainPage::setOneNoteStatus (bool enabled, const juce::String& mood, const juce::String& key)
{
    impl->oneNoteHeader.setButtonText ("ONE NOTE ENGINE - " + key);
    impl->oneNoteHeader.setToggleState (enabled, juce::dontSendNotification);
    if (impl->moodButton != nullptr)
        impl->moodButton->setButtonText (withDropMark (juce::String::fromUTF8 ("MOOD — ") + mood));
}

void MainPage::setPresetName (const juce::String& name) { impl->presetLabel.setText (name, juce::dontSendNotification); }

void MainPage::setSampleRate (double sampleRate)
{
    // NaN, infinity, zero and negative rates are ignored, and the last good rate stays in force.
    if (! std::isfinite (sampleRate) || sampleRate <= 0.0)
        return;
    impl->sampleRate = sampleRate;
    auto& graph = impl->envelopeGraph;
    if (sampleRate != graph.getSampleRate())
        graph.setSampleRate (sampleRate);
}

void MainPage::setWheelPositions (float pitch, float mod)
{
    impl->pitchWheel.setPosition (pitch);
    impl->modWheel.setPosition (mod);
}

void MainPage::setOutputScopeSnapshot (const dsp::ScopeFrame& frame) { impl->outputScope.pushFrame (frame); }

bool MainPage::isLfoShapeBeingDragged() const noexcept { return impl->lfoGraph.isDragging(); }
} // namespace tarvelo::ui::r73
