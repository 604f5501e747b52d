/*
 * Shows a card that prepares MIDI files in the background for the chosen layers and then lets them
 * be dragged or saved. Construction and each change of selection run prepareFiles, which cancels
 * the earlier job, locks the controls and queues a new one; applyPreparation takes a result and
 * unlocks them if it is ready. Each job has its own cancel flag and its own folder under tempRoot.
 * The folder lists record what was prepared and what was dragged, and the destructor uses them to
 * decide what to delete.
 */
#include "editor/onenote/MidiExportCard.h"

#include "content/ContentJobPool.h"
#include "editor/onenote/MidiExportJob.h"
#include "editor/onenote/MidiExportTexts.h"
#include "phrases/OneNoteEngine.h"
#include "phrases/RenderedPhrase.h"

namespace tarvelo::onenote
{
namespace
{
constexpr int kSpinnerHz = 20;

const juce::Colour kSelectionText { 0xffdce0de };

const juce::Rectangle<int> kCloseArea { 472, 16, 28, 26 };
const juce::Rectangle<int> kSelectionArea { 24, 81, 472, 36 };
const juce::Rectangle<int> kDragTileArea { 24, 268, 230, 44 };
const juce::Rectangle<int> kSaveArea { 266, 268, 230, 44 };
const juce::Rectangle<int> kSpinnerArea { 244, 160, 32, 32 };

// Maps design units to card pixels: at scale 0.5 the close area { 472, 16, 28, 26 } becomes { 236,
// 8, 14, 13 }.
juce::Rectangle<int> scaled (juce::Rectangle<int> design, float scale)
{
    return design.toFloat().transformedBy (juce::AffineTransform::scale (scale)).toNearestInt();
}
} // namespace

MidiExportCard::MidiExportCard (const juce::String& json, double tempo, float cardScale)
    : scale (cardScale), performanceJson (json), bpm (tempo)
{
    setComponentID (exportcard::kComponentId);
    setLookAndFeel (&look);

    addControl (closeButton, "one-note.export.close");
    closeButton.onClick = [this] { closeEnclosingCallOut(); };
    addControl (saveButton, "one-note.export.save");
    saveButton.onClick = [this] { saveFiles(); };
    addControl (dragTile, "one-note.export.drag");
    dragTile.setTitle (exportcard::kDragTileTitle);

    selection.addItem (exportcard::kAllLayersItem, kAllLayersId);
    selection.addItem (exportcard::kEachLayerItem, kEachLayerId);
    // Single layers take consecutive ids, so the layer is the id less kFirstSingleLayerId.
    for (int layer = 0; layer < kPhraseLayerCount; ++layer)
        selection.addItem (Engine::layerName (layer) + exportcard::kSingleLayerSuffix, kFirstSingleLayerId + layer);
    selection.setColour (juce::ComboBox::textColourId, kSelectionText);
    selection.setSelectedId (kAllLayersId, juce::dontSendNotification);
    selection.onChange = [this] { prepareFiles(); };
    addControl (selection, "one-note.export.selection");
    addChildComponent (spinner);

    setSize (juce::roundToInt (float (kDesignWidth) * scale), juce::roundToInt (float (kDesignHeight) * scale));
    // Only a path is chosen here; no folder is made yet.
    tempRoot = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile (exportcard::kTemporaryFolder)
                   .getChildFile (juce::Uuid().toString());
    // Comes last because it reads the selected id and tempRoot.
    prepareFiles();
}

MidiExportCard::~MidiExportCard()
{
    // The flag is shared, so a job still running can read it after the card is gone.
    if (cancelFlag != nullptr)
        cancelFlag->store (true);
    // Cleared before the look member is destroyed, as JUCE requires.
    setLookAndFeel (nullptr);
    // Folders that files were dragged from stay, because the receiving program may still need
    // them.
    for (const auto& folder : preparedFolders)
        if (! draggedFolders.contains (folder))
            juce::File (folder).deleteRecursively();
    if (draggedFolders.isEmpty())
        tempRoot.deleteFile(); // only an empty folder can go: a running job removes its own
}

void MidiExportCard::addControl (juce::Component& control, const juce::String& componentId)
{
    control.setComponentID (componentId);
    addAndMakeVisible (control);
}

void MidiExportCard::prepareFiles()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (cancelFlag != nullptr)
        cancelFlag->store (true);
    // A new flag is needed for each job: setting the old one back to false would revive the job
    // just cancelled.
    cancelFlag = std::make_shared<std::atomic<bool>> (false);
    ExportRequest request { performanceJson, bpm, selection.getSelectedId(),
                            tempRoot.getChildFile (juce::Uuid().toString()), cancelFlag, layerWriter() };

    // The old results belong to the former selection, so they are dropped and both outputs
    // disabled until new ones arrive.
    files.clear();
    notes.clear();
    length = 1.0;
    preparing = true;
    message = exportcard::kPreparing;
    dragTile.setEnabled (false);
    dragTile.setMouseCursor (juce::MouseCursor::NormalCursor);
    saveButton.setEnabled (false);
    spinner.setVisible (true);
    spinner.startTimerHz (kSpinnerHz);
    repaint();

    // A refused job never runs: its folder was never made, so there is nothing to remove.
    if (! state::addContentJobUnlessClosing (
            std::make_unique<PreparationJob> (juce::Component::SafePointer<MidiExportCard> (this), std::move (request))))
        applyPreparation ({}, Preparation { {}, {}, 1.0, exportcard::kPreparationFailed, false });
}

// An empty jobFolder means that no folder was made, as for a refused job, so none is recorded for
// deletion. A result that is not ready still ends the preparing state and shows its message, but
// leaves drag and save disabled.
void MidiExportCard::applyPreparation (const juce::File& jobFolder, Preparation result)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (jobFolder != juce::File())
        preparedFolders.addIfNotAlreadyThere (jobFolder.getFullPathName());
    files = std::move (result.files);
    notes = std::move (result.notes);
    length = result.length;
    message = result.message;
    preparing = false;
    spinner.setVisible (false);
    dragTile.setEnabled (result.ready);
    saveButton.setEnabled (result.ready);
    dragTile.setMouseCursor (result.ready ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void MidiExportCard::setMessage (const juce::String& text)
{
    message = text;
    repaint();
}

void MidiExportCard::closeEnclosingCallOut()
{
    // Outside a call-out box this does nothing. JUCE's dismiss posts a message, so the card is not
    // deleted while its close button's click is still running.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void MidiExportCard::resized()
{
    // The areas follow the fixed scale, not the current size, so resizing the card alone does not
    // move its controls.
    closeButton.setBounds (scaled (kCloseArea, scale));
    selection.setBounds (scaled (kSelectionArea, scale));
    dragTile.setBounds (scaled (kDragTileArea, scale));
    saveButton.setBounds (scaled (kSaveArea, scale));
    spinner.setBounds (scaled (kSpinnerArea, scale));
}
} // namespace tarvelo::onenote
