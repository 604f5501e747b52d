/*
 * Connects the pages' callback members to the processor, the LFO panel, the One Note actions and
 * the preset bar. The wire methods fill a page's members and push the starting state it needs;
 * later events come back through the stored lambdas. For LFO work the panel holds the truth: a
 * page's request goes to the panel first, then the panel's state is pushed back to the page. The
 * optional parts (panel, actions, preset bar functions) are tested when an event arrives, not when
 * the page is wired.
 */
#include "editor/artboard/EditorArtboard.h"

#include "editor/lfo/LfoPanel.h"
#include "editor/navigation/ArpeggiatorFields.h"
#include "editor/onenote/OneNoteActions.h"
#include "engine/notes/ArpSettings.h"
#include "processor/TarveloAudioProcessor.h"

// What the pages' callbacks do: the wheels, the arpeggiator fields and rate, the LFO bank, shape
// and envelope view, the One Note actions the main pages share and the preset bar's actions.
namespace tarvelo::ui
{
// The lambdas that capture the page by reference are stored in that same page, so they must not be
// copied to anything that outlives it.
void EditorArtboard::wireProductionMain (ProductionMainStandIn& page)
{
    page.onPitchWheel = [this] (float value) { processor.setPitchBend (value); };
    page.onModWheel = [this] (float value) { processor.setModWheel (value); };
    // The wheel callbacks only carry moves made on the page, so its first positions have to be set
    // here.
    page.setWheelPositions (processor.getPitchBendPosition(), processor.getPerformanceModWheel());
    page.onArpeggiatorChange = [this] (const juce::String& field, int value)
    {
        changeArpeggiatorField (processor, environment, field, value);
        pushArpeggiatorState();
    };
    page.onArpeggiatorRate = [this] (float hz)
    {
        // The state is pushed back only when the rate change reports true, unlike the field change
        // above, which pushes every time.
        if (changeArpeggiatorRate (processor, environment, hz))
            pushArpeggiatorState();
    };
    page.onArpeggiatorRateGesture = [this] (bool begin) { arpeggiatorRateGesture (environment, begin); };
    page.onOneNoteAction = oneNoteAction();
    page.onPresetAction = presetAction (ArtboardPage::productionMain, page);
    page.onLfoBankChanged = [this, &page] (int bank)
    {
        selectPageLfoBank (page, bank);
        // View and bank are remembered as a pair; the half that did not change is read from the
        // page, here the view and in the next callback the bank.
        rememberModulationView (page.getEnvelopeView(), bank);
    };
    page.onEnvelopeViewChanged = [this, &page] (int view) { rememberModulationView (view, page.getLfoBank()); };
    page.canEditLfoShape = [this, &page] { return canEditLfoShapeOn (page); };
    page.onLfoShapeEdited = [this, &page] (int lfo, const dsp::mod::EditableShape& shape) { applyEditedLfoShape (page, lfo, shape); };
    page.onLfoShapeMenu = [this] (int lfo, juce::Component* source) { openLfoShapeMenu (lfo, source); };

    pushArpeggiatorState();
    makeOneNoteActions();
    page.setOneNoteEditAvailable (true);
}

void EditorArtboard::wireProductionEffects (ProductionEffectsStandIn& page)
{
    page.onPitchWheel = [this] (float value) { processor.setPitchBend (value); };
    page.onModWheel = [this] (float value) { processor.setModWheel (value); };
    page.setWheelPositions (processor.getPitchBendPosition(), processor.getPerformanceModWheel());
    page.onOneNoteAction = oneNoteAction();
    page.onPresetAction = presetAction (ArtboardPage::productionEffects, page);

    makeOneNoteActions();
    page.setOneNoteEditAvailable (true);
    showOneNoteStatus (page);
}

void EditorArtboard::wireClassicMain (ClassicMainStandIn& page)
{
    makeOneNoteActions();
    page.onOneNoteAction = oneNoteAction();
    page.onPresetAction = presetAction (ArtboardPage::classicMain, page);
    page.onLfoBankChanged = [this, &page] (int bank) { selectPageLfoBank (page, bank); };
    page.onLfoShapeEditRequest = [this, &page] { return canEditLfoShapeOn (page); };
    page.onLfoShapeEdited = [this, &page] (int lfo, const dsp::mod::EditableShape& shape) { applyEditedLfoShape (page, lfo, shape); };
    page.onLfoPresetMenu = [this] (int lfo, juce::Component* anchor) { openLfoShapeMenu (lfo, anchor); };
}

//================================================================================== One Note

onenote::Actions& EditorArtboard::makeOneNoteActions()
{
    // Built on first use and shared by the pages; later calls reuse the object but still bind the
    // view state again.
    if (oneNoteActions == nullptr)
        oneNoteActions = std::make_unique<onenote::Actions> (
            processor.getOneNote(), [this] { processor.beginOneNoteEdit(); },
            [this]
            {
                // The arpeggiator bit is changed before endOneNoteEdit, so the change falls
                // between the begin and end calls of the edit.
                if (processor.getOneNote().isEnabled())
                    processor.changeArpeggiatorBits (dsp::ArpSettings::kEnabledBit, 0);
                processor.endOneNoteEdit();
            },
            [this] { processor.randomizeSound (juce::Random::getSystemRandom().nextInt64()); });
    bindOneNoteViewState (oneNoteActions.get());
    return *oneNoteActions;
}

PageAction EditorArtboard::oneNoteAction()
{
    return [this] (const juce::String& action, juce::Component* source)
    {
        // The member is read at the time of the action, which is why wireProductionMain can hand
        // this callback out before it calls makeOneNoteActions.
        if (oneNoteActions != nullptr)
            oneNoteActions->perform (action, source);
    };
}

//==================================================================================== presets

PageAction EditorArtboard::presetAction (ArtboardPage slot, StandInPage& page)
{
    // The safe pointer turns null if the page is deleted, and the slot test also drops actions
    // from a page that has since been replaced in its slot.
    return [this, slot, target = juce::Component::SafePointer<StandInPage> (&page)] (const juce::String& action, juce::Component* source)
    {
        if (target == nullptr || pageIn (slot) != target.getComponent())
            return;
        followPresetAction (action, source);
        refreshPresetName();
        // Tested again because the action just followed may have led to the page's deletion.
        if (target != nullptr && presetBar.shownName)
            target->setPresetName (presetBar.shownName());
    };
}

void EditorArtboard::followPresetAction (const juce::String& action, juce::Component* source)
{
    if (action == "browse" || action == "menu")
    {
        if (presetBar.openBrowser)
            presetBar.openBrowser (source);
    }
    else if (action == "save")
    {
        if (presetBar.openSaveDialog)
            presetBar.openSaveDialog();
    }
    else if ((action == "previous" || action == "next") && presetBar.stepPreset)
        presetBar.stepPreset (action == "next");
}

//======================================================================================== LFO

void EditorArtboard::selectPageLfoBank (StandInPage& page, int bank)
{
    if (lfoPanel != nullptr)
        lfoPanel->selectLfo (bank);
    pushLfoStateTo (page);
}

bool EditorArtboard::canEditLfoShapeOn (StandInPage& page)
{
    // Editing may start only from a current panel view. Otherwise the page is brought up to date
    // and this attempt is turned down.
    if (lfoPanel != nullptr && lfoPanel->isViewCurrent())
        return true;
    pushLfoStateTo (page);
    return false;
}

void EditorArtboard::applyEditedLfoShape (StandInPage& page, int lfo, const dsp::mod::EditableShape& shape)
{
    // An edit for an LFO that is no longer selected is dropped: with LFO 2 edited and LFO 0
    // selected, nothing is applied, and the push below puts the panel's state back on the page.
    if (lfoPanel != nullptr && lfo == lfoPanel->getSelectedLfo())
        lfoPanel->applyEditedShape (shape, nullptr);
    pushLfoStateTo (page);
}

void EditorArtboard::openLfoShapeMenu (int lfo, juce::Component* source)
{
    if (lfoPanel == nullptr)
        return;
    if (lfo != lfoPanel->getSelectedLfo())
        lfoPanel->selectLfo (lfo);
    // The menu belongs to the selected LFO, so selection and refresh must come before it opens.
    lfoPanel->refresh();
    lfoPanel->openPresetMenu (source);
}
} // namespace tarvelo::ui
