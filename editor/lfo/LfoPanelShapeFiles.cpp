// The LFO panel's shape files: one chooser at a time, loading under the view's revision, saving
// the shape the chooser opened with.
#include "editor/lfo/LfoPanel.h"

#include "editor/lfo/LfoShapeFile.h"
#include "editor/lfo/LfoShapeFileAccess.h"

namespace tarvelo::ui044
{
namespace
{
constexpr int kSaveFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                           | juce::FileBrowserComponent::warnAboutOverwriting;
constexpr int kLoadFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
} // namespace

// Runs from the button press to the launched dialog. chooserOpen stays set until
// applyChosenShapeFile clears it, so a second call in between returns without replacing the
// chooser still on screen.
void LfoPanel::chooseShapeFile (bool save)
{
    if (chooserOpen)
        return;
    refresh();
    chooserOpen = true;
    chooser.reset();
    const ShapeChooserRequest shown { save ? "Save LFO shape" : "Load LFO shape", kLfoShapeFileFilter,
                                      save ? kSaveFlags : kLoadFlags };
    // Ticket, direction and shape are copied now, so edits made while the dialog is open do not
    // change what a save writes. The SafePointer turns a late answer into a no-op once the panel
    // is gone.
    chooser = launchShapeChooser (shown, [safe = juce::Component::SafePointer<LfoPanel> (this),
                                          request = ShapeFileRequest { ticket(), save, graph.getShape() }] (const juce::File& chosen) {
        if (safe != nullptr)
            safe->applyChosenShapeFile (request, chosen);
    });
}

void LfoPanel::applyChosenShapeFile (const ShapeFileRequest& request, const juce::File& chosen)
{
    // Cleared before the early returns, because a cancelled dialog that left it set would block
    // later choosers.
    chooserOpen = false;
    if (chosen == juce::File())
        return;
    if (request.save)
    {
        if (! writeShapeFile (shapeFileTarget (chosen), request.shape))
            shapeButton.setLabel ("SAVE FAILED");
        return;
    }
    // Only a load checks the ticket, since it changes the current shape; a save has already
    // written its captured copy.
    if (! accepts (request.ticket, true))
        return;
    if (const auto loaded = readShapeFile (chosen))
        applyEditedShape (*loaded, nullptr);
    else
        shapeButton.setLabel ("INVALID SHAPE");
}
} // namespace tarvelo::ui044
