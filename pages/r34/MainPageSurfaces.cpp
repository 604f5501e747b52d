/*
 * Updates captions, toggles and enabled states of the surfaces, and takes in the values the owner
 * pushes between refreshes. refreshSurfaces works from the envelope view, the LFO bank, the model
 * and which callbacks are set: a control whose callback is missing is disabled. A callback set or
 * cleared later therefore shows in the enabled state at the next refresh. The setters write
 * straight to the components, and the shape and pitch readout are first compared with what the
 * graph holds.
 */
#include "editor/controls/NormalisedValues.h"
#include "pages/common/DisplayComparisons.h"
#include "pages/r34/MainPageImpl.h"
#include "parameters/ParameterLookup.h"

#include <cmath>

// The surfaces' part of the refresh and the display setters the owner calls every tick. [message]
namespace tarvelo::ui::r34
{
namespace
{
const juce::String kDropMark = juce::String::fromUTF8 (" \xe2\x96\xbe");
// Indexed by envelope view: view 4 gives "FILTER C", while views outside the filter family give
// the plain "FILTER".
constexpr std::array<const char*, MainPage::kEnvelopeViews> kFilterTexts { "FILTER",   "FILTER A", "FILTER B",
                                                                           "FILTER",   "FILTER C", "FILTER" };
constexpr std::array<const char*, 3> kShapeEditable { "lfo1.shape.editable", "lfo2.shape.editable",
                                                      "lfo3.shape.editable" };
constexpr std::array<const char*, 3> kShape { "lfo1.shape", "lfo2.shape", "lfo3.shape" };

std::uint16_t controlNamed (const char* id) { return (std::uint16_t) state::parameterIndexOf (std::string_view (id)); }

// Together with the amp view 0, these two groups split 0..5 without overlap, so exactly one of the
// three envelope buttons is lit.
bool isFilterView (int view) { return view == 1 || view == 2 || view == 4; }
bool isModulationView (int view) { return view == 3 || view == 5; }

void setToggle (juce::Button* button, bool on)
{
    // No notification is sent, so showing the state does not act like a click.
    if (button != nullptr)
        button->setToggleState (on, juce::dontSendNotification);
}

void setText (juce::Button* button, const juce::String& text)
{
    if (button != nullptr)
        button->setButtonText (text);
}

void enableAll (const std::vector<juce::Button*>& buttons, bool enabled)
{
    for (auto* button : buttons)
        button->setEnabled (enabled);
}
} // namespace

// The cases go from strongest to weakest: no model gives "SHAPE", an editable switch at 0.5 or
// above gives "CUSTOM" whatever shape is chosen, and otherwise the chosen shape's text is used,
// with "SHAPE" in place of an empty one.
juce::String MainPage::Impl::lfoShapeText() const
{
    auto* model = environment.model;
    if (model == nullptr)
        return "SHAPE";
    const auto bank = (std::size_t) juce::jlimit (0, 2, lfoBank);
    if (clampNormalised (model->getValue (controlNamed (kShapeEditable[bank]))) >= 0.5f)
        return "CUSTOM";
    const auto text = model->getChoiceText (controlNamed (kShape[bank]));
    return text.isEmpty() ? juce::String ("SHAPE") : text;
}

void MainPage::Impl::refreshSurfaces()
{
    setToggle (ampButton, envelopeView == 0);
    setToggle (filterButton, isFilterView (envelopeView));
    setToggle (modButton, isModulationView (envelopeView));
    setText (filterButton, kFilterTexts[(std::size_t) juce::jlimit (0, kEnvelopeViews - 1, envelopeView)] + kDropMark);
    // Views outside the modulation family also read "MOD 1"; only view 5 gives "MOD 2".
    setText (modButton, juce::String (envelopeView == 5 ? "MOD 2" : "MOD 1") + kDropMark);
    setText (lfoShapeButton, lfoShapeText() + kDropMark);

    if (lfoShapeButton != nullptr)
        lfoShapeButton->setEnabled ((bool) page.onLfoPresetMenu);
    // The graph needs both callbacks, one to ask for permission and one to deliver the result.
    // Even when enabled, each edit still depends on canEdit.
    lfoGraph.setEnabled (page.onLfoShapeEditRequest && page.onLfoShapeEdited);
    const auto oneNote = (bool) page.onOneNoteAction;
    oneNoteButton.setEnabled (oneNote);
    dice.setEnabled (oneNote);
    enableAll (oneNoteButtons, oneNote);
    enableAll (presetButtons, (bool) page.onPresetAction);
    pitchWheel.setEnabled ((bool) page.onPitchWheel);
    modWheel.setEnabled ((bool) page.onModWheel);
}

void MainPage::setLfoShape (int bank, const dsp::mod::EditableShape& shape)
{
    if (bank != impl->lfoBank)
        return;
    // Sanitising comes before the comparison, so the incoming shape is judged in the form that
    // would be stored, not in its raw form.
    const auto sanitized = dsp::mod::EditableShape::sanitize (shape);
    if (! sameShape (sanitized, impl->lfoGraph.getShape()))
        impl->lfoGraph.setShape (sanitized);
}

void MainPage::setLfoPitchReadout (const ui044::LfoPitchReadout& readout)
{
    if (! sameReadout (readout, impl->lfoGraph.getPitchReadout()))
        impl->lfoGraph.setPitchReadout (readout);
}

void MainPage::setMeterLevels (float left, float right)
{
    impl->meters[0].setLevel (left);
    impl->meters[1].setLevel (right);
}

// Until the first call the mood and key buttons keep their built captions, which have no drop
// mark. Either button may be missing, as setText skips null.
void MainPage::setOneNoteStatus (bool on, const juce::String& mood, const juce::String& key)
{
    setText (impl->keyButton, key + kDropMark);
    impl->oneNoteButton.setButtonText (juce::String::fromUTF8 (on ? "ONE NOTE \xc2\xb7 ON" : "ONE NOTE \xc2\xb7 OFF"));
    setText (impl->moodButton, mood + kDropMark);
}

void MainPage::setPresetName (const juce::String& text) { impl->presetLabel.setText (text, juce::dontSendNotification); }

void MainPage::setSampleRate (double rate)
{
    // The finite test is needed beside the sign test because NaN <= 0.0 is false and would get
    // through.
    if (! std::isfinite (rate) || rate <= 0.0)
        return;
    impl->sampleRate = rate;
    impl->envelopeGraph.setSampleRate (rate); // re-reads its controls when the rate changed
}

void MainPage::setOutputScopeSnapshot (const dsp::ScopeFrame& snapshot) { impl->outputScope.pushFrame (snapshot); }

bool MainPage::isLfoShapeBeingDragged() const noexcept { return impl->lfoGraph.isDragging(); }
} // namespace tarvelo::ui::r34
