/*
 * Brings the widgets into line with the model, the view choices and the owner's callbacks, and
 * ends interactions that are under way. A refresh visits banks, rows, previews, keys and surfaces;
 * for each row it works out the wanted alternative, switches if that differs from the one on show,
 * then updates the bound controls. Switching can destroy and rebuild a component, so the lookup
 * tables are updated in the same step. Toggle states are set without notification, so a refresh
 * does not act like a click.
 */
#include "editor/controls/NormalisedValues.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/ParameterValue.h"
#include "editor/preview/OscillatorSource.h"
#include "pages/r73/MainPageImpl.h"
#include "pages/r73/MainPageRows.h"

#include <array>

namespace tarvelo::ui::r73
{
namespace
{
// Without a model every switch reads as off. The value is clamped before the test, and 0.5 counts
// as on.
bool readsOn (const preview::UiModel* model, std::uint16_t parameter)
{
    return model != nullptr && clampNormalised (model->getValue (parameter)) >= 0.5f;
}

void finishRotaryGesture (juce::Component& control)
{
    if (auto* rotary = dynamic_cast<ParameterRotary*> (&control))
        rotary->finishGesture();
}
} // namespace

void MainPage::Impl::refresh()
{
    placeMacroCaptions();
    refreshArpeggiatorPanel();
    refreshBanks();
    for (auto& row : rows)
        refreshRow (row);
    for (auto& [designBounds, preview] : previews)
    {
        preview->refresh();
        // Runs on each refresh, so any other bounds the preview was given are replaced by its
        // design position.
        preview->setBounds (designBounds);
    }
    refreshKeys();
    envelopeGraph.refresh();
    refreshEnvelopeTabs();
    refreshLfoShapeButton();
    refreshEnablement();
}

void MainPage::Impl::refreshBanks()
{
    // The glide bank buttons are visible only in per-oscillator mode; in linked mode the row shows
    // the voice glide and a bank choice would do nothing.
    const auto perOscillatorGlide = readsOn (environment.model, glideModeParameter());
    for (std::size_t i = 0; i < glideBankButtons.size(); ++i)
    {
        glideBankButtons[i].setVisible (perOscillatorGlide);
        glideBankButtons[i].setToggleState (glideBank == (int) i, juce::dontSendNotification);
    }
    for (std::size_t i = 0; i < lfoBankButtons.size(); ++i)
        if (auto* button = lfoBankButtons[i])
            button->setToggleState (lfoBank == (int) i, juce::dontSendNotification);
    if (oneNoteEditButton != nullptr)
        oneNoteEditButton->setEnabled (oneNoteEditAvailable && owner.onOneNoteAction);
}

void MainPage::Impl::refreshEnvelopeTabs()
{
    // Indexed by view without a range check, so view must be 0..5. Views 1, 2 and 4 name their
    // filter envelope; 0, 3 and 5 belong to other tabs and give the plain text.
    static const std::array<const char*, MainPage::kEnvelopeViews> filterTexts { "FILTER", "FILTER ENV 1", "FILTER ENV 2",
                                                                                 "FILTER", "FILTER ENV 3", "FILTER" };
    const auto view = envelopeView;
    ampTab->setToggleState (view == 0, juce::dontSendNotification);
    filterTab->setToggleState (view == 1 || view == 2 || view == 4, juce::dontSendNotification);
    modTab->setToggleState (view == 3 || view == 5, juce::dontSendNotification);
    filterTab->setButtonText (withDropMark (filterTexts[(std::size_t) view]));
    modTab->setButtonText (withDropMark (view == 5 ? "MOD 2" : "MOD 1"));
}

void MainPage::Impl::refreshLfoShapeButton()
{
    auto* model = environment.model;
    juce::String text ("SHAPE");
    // A custom shape takes precedence over the chosen one. With neither a model nor a choice text,
    // the label stays SHAPE.
    if (readsOn (model, lfoShapeEditableParameter (lfoBank)))
        text = "CUSTOM";
    else if (model != nullptr)
        if (const auto choice = model->getChoiceText (lfoShapeParameter (lfoBank)); choice.isNotEmpty())
            text = choice;
    lfoShapeButton->setButtonText (withDropMark (text));
    lfoShapeButton->setEnabled ((bool) owner.onLfoShapeMenu);
}

void MainPage::Impl::refreshEnablement()
{
    // Editing needs both the permission flag and a callback to receive the result. The widgets
    // below likewise follow their callbacks, so one set later takes effect at the next refresh.
    lfoGraph.setEnabled (owner.canEditLfoShape && owner.onLfoShapeEdited);
    const auto oneNote = (bool) owner.onOneNoteAction;
    oneNoteHeader.setEnabled (oneNote);
    dice.setEnabled (oneNote);
    for (auto* button : oneNoteButtons)
        button->setEnabled (oneNote);
    for (auto* button : presetButtons)
        button->setEnabled ((bool) owner.onPresetAction);
    pitchWheel.setEnabled ((bool) owner.onPitchWheel);
    modWheel.setEnabled ((bool) owner.onModWheel);
}

void MainPage::Impl::placeMacroCaptions()
{
    for (int macro = 0; macro < (int) macroCaptions.size(); ++macro)
    {
        const auto knob = controlsByParameter.find (macroValueParameter (macro));
        if (knob == controlsByParameter.end())
            continue;
        // Uses the knob's current bounds rather than the design table, so the caption follows a
        // moved knob. A knob at x 100, y 200, sized 60 x 60, gives a caption at x 93, y 262.
        const auto b = knob->second->getBounds();
        auto& caption = *macroCaptions[(std::size_t) macro];
        caption.setBounds (toRectangle (geometry::macroCaptionBounds ({ b.getX(), b.getY(), b.getWidth(), b.getHeight() })));
        caption.refreshFromModel();
    }
}

int MainPage::Impl::desiredIndex (const ControlRow& row) const
{
    const auto& spec = *row.spec;
    const auto* model = environment.model;
    // POSITION boxes are decided before their group is looked at: slot 1 is the one-shot selector
    // and slot 0 the position.
    if (const auto oscillator = positionRowOscillator (spec); oscillator >= 0)
        return readsOn (model, oscillatorControls (oscillator).oneShot) ? 1 : 0;
    switch (spec.group)
    {
        case geometry::ControlGroup::oscillatorSource: return oscillatorSourceKind (model, (int) spec.oscillator);
        case geometry::ControlGroup::envelopeView: return envelopeView;
        case geometry::ControlGroup::lfoBank: return lfoBank;
        // Slot 0 is the voice glide, so oscillators are shifted by one: glideBank 2 gives slot 3.
        case geometry::ControlGroup::glideTarget: return readsOn (model, glideModeParameter()) ? glideBank + 1 : 0;
        case geometry::ControlGroup::none: break;
    }
    return 0;
}

void MainPage::Impl::showAlternative (ControlRow& row, int index)
{
    const auto& spec = *row.spec;
    // Replaces the alternative about to be hidden with a new component. The first showing skips
    // this, as activeIndex is still -1.
    if (row.activeIndex >= 0 && rebuildsHiddenAlternative (spec))
    {
        const auto slot = (std::size_t) row.activeIndex;
        auto fresh = makeSlot (row, slot);
        // A one-shot selector sits past the parameters and has no entry in the map: with
        // parameterCount 1, slot 1 is skipped.
        if (slot < (std::size_t) spec.parameterCount)
            controlsByParameter[spec.parameters[slot]] = fresh.get();
        configureSourceDrop (*fresh, spec);
        bindSource (*fresh, spec.sourceId, spec.sourceRef, spec.bounds);
        owner.addChildComponent (*fresh);
        // Destroys the old component, so the new one is registered and added to the page first. It
        // was added hidden, and the loop below sets the final visibility.
        row.controls[slot] = std::move (fresh);
    }
    for (std::size_t i = 0; i < row.controls.size(); ++i)
    {
        auto& control = *row.controls[i];
        // A rotary that is hidden during a drag must close its gesture here, before it disappears.
        if ((int) i != index)
            finishRotaryGesture (control);
        control.setVisible ((int) i == index);
    }
    row.activeIndex = index;
    componentsBySourceId[spec.sourceId] = row.controls[(std::size_t) index].get();
}

void MainPage::Impl::refreshRow (ControlRow& row)
{
    // Limits the wanted slot to those that exist, so kind 3 in a row of two controls shows slot 1.
    // The row needs at least one control.
    const auto index = juce::jlimit (0, (int) row.controls.size() - 1, desiredIndex (row));
    if (index != row.activeIndex)
        showAlternative (row, index);
    // Hidden alternatives are updated too, so they are current when they come into view.
    for (auto& control : row.controls)
        if (auto* bound = dynamic_cast<BoundControl*> (control.get()))
            bound->refreshFromModel();
    // Has to follow the switch above, since it enables the control in the slot now active.
    if (isLfoDivisionRow (*row.spec))
        row.controls[(std::size_t) row.activeIndex]->setEnabled (readsOn (environment.model, lfoSyncParameter (lfoBank)));
}

void MainPage::Impl::refreshKeys()
{
    auto* model = environment.model;
    for (auto& key : keys)
        key->setHeldBySound (model != nullptr && model->isKeyHeld (key->note()));
}

void MainPage::Impl::endGestures()
{
    endRateDrag();
    for (auto& row : rows)
        for (auto& control : row.controls)
        {
            finishRotaryGesture (*control);
            // Switching the box off and on again ends whatever it has under way. The isEnabled
            // test keeps a disabled box from being switched on by this.
            if (auto* value = dynamic_cast<ui044::ParameterValue*> (control.get()); value != nullptr && value->isEnabled())
            {
                value->setEnabled (false);
                value->setEnabled (true);
            }
        }
    endSurfaceGestures();
}

void MainPage::Impl::endSurfaceGestures()
{
    envelopeGraph.setEnabled (false);
    envelopeGraph.setEnabled (true);
    // Sets the same shape again, from a separate copy, so the graph never reads from the storage
    // it is replacing.
    lfoGraph.setShape (dsp::mod::EditableShape (lfoGraph.getShape()));
    pitchWheel.stopDragging();
    modWheel.stopDragging();
}

void MainPage::Impl::releaseHeldButtons()
{
    // Releases keys held by the pointer; keys lit because the sound holds them are left to
    // refreshKeys.
    for (auto& key : keys)
        if (key->isPressedByPointer())
            key->release();
}
} // namespace tarvelo::ui::r73
