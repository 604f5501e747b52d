/*
 * Decides when a press turns into a drag, and starts the drag of a modulation source with a
 * picture of its name under the mouse.
 */
#include "editor/controls/ModulationDrag.h"

#include "editor/controls/DragImageChip.h"
#include "editor/controls/ModulationAssignment.h"
#include "editor/support/DragStarter.h"

namespace tarvelo::ui::moddrag
{
namespace
{
constexpr int kDragThreshold = 3;
} // namespace

bool movedFarEnoughToDrag (const juce::MouseEvent& event) noexcept
{
    // The cast drops the fraction, so a distance of 3.9 still counts as 3 and the drag begins at
    // 4.0.
    return int (event.position.getDistanceFrom (event.mouseDownPosition)) > kDragThreshold;
}

void startModulationDrag (juce::Component& component, wireframe::QuorvaneLookAndFeel& look, int source, int slot)
{
    if (juce::DragAndDropContainer::findParentDragContainerFor (&component) == nullptr)
        return;
    DragImageChip chip (look, modulationSourceName (source));
    // The snapshot is an image of its own, so the chip can go out of scope when this function
    // returns.
    const auto image = chip.createComponentSnapshot (chip.getLocalBounds(), true, 1.0f);
    startInWindowDrag (makeModulationSourceDescription (source, slot), component, juce::ScaledImage (image), false);
}
} // namespace tarvelo::ui::moddrag
