/*
 * Builds the matrix page's source palette, keeps its child controls placed and in step with the
 * model, and turns mouse gestures on the tiles into a selection or a modulation drag. Positions
 * come from a Placement made afresh from the page's layout and the current height, so hit-testing,
 * painting and child bounds agree. A press records the item under the mouse; the gesture then
 * becomes either a drag, once it has moved far enough, or a click on release, not both.
 */
#include "pages/matrix/ModSourcePalette.h"

#include "editor/controls/EditorAction.h"
#include "editor/controls/MacroSourceCaption.h"
#include "editor/controls/ModulationDrag.h"
#include "editor/controls/NormalisedValues.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/ParameterValue.h"
#include "pages/matrix/MatrixSourceDrag.h"
#include "pages/matrix/ModMatrixPage.h"

namespace tarvelo::ui
{
namespace
{
constexpr preview::Control kFirstMacroControl = 104;
constexpr preview::Control kKeytrackCentre = 108;
constexpr float kCaptionFontHeight = 9.0f;
} // namespace

ModSourcePalette::ModSourcePalette (ModMatrixPage& owner, ControlEnvironment& pageEnvironment)
    : macroLook (owner.drawingLook()), page (&owner), environment (&pageEnvironment)
{
    setComponentID ("mod.matrix.palette");
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // The component usually has no height yet at this point; Placement then falls back to scale 1,
    // and resized() places the children again. The captions get no bounds in the constructor and
    // depend on resized() for them.
    const auto at = placement();

    for (int i = 0; i < palette::kMacros; ++i)
    {
        auto& knob = knobs[(size_t) i];
        // The macros use consecutive control numbers, 104 to 107, so knob 2 edits control 106.
        knob = std::make_unique<ParameterRotary> (*environment, (preview::Control) (kFirstMacroControl + i));
        knob->getProperties().set (kMacroIndexProperty, i);
        knob->setLookAndFeel (&macroLook);
        knob->setBounds (at.knob (i));
        addAndMakeVisible (*knob);
    }

    keytrackCentre = std::make_unique<ui044::ParameterValue> (*environment, kKeytrackCentre, "KEYTRACK CENTER");
    keytrackCentre->setBounds (at.place (palette::kKeytrackCentreDesign));
    addAndMakeVisible (*keytrackCentre);

    utilityAction = std::make_unique<ui044::EditorAction> (*environment, "EDIT UTILITY ENVELOPE",
                                                           [this]
                                                           {
                                                               // The callback is looked up on the click, so the
                                                               // page may set it after the palette has been built,
                                                               // or leave it empty.
                                                               if (page->onEditUtilityEnvelope)
                                                                   page->onEditUtilityEnvelope();
                                                           });
    utilityAction->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    utilityAction->setComponentID ("mod.matrix.utility.editor");
    utilityAction->setBounds (at.place (palette::kUtilityActionDesign));
    addAndMakeVisible (*utilityAction);

    for (int i = 0; i < palette::kMacros; ++i)
    {
        auto& caption = captions[(size_t) i];
        caption = std::make_unique<ui044::MacroSourceCaption> (*environment, i, kCaptionFontHeight);
        // Gives the same source number as the macro's entry in palette::kItems: macro 2 selects
        // source 13, as does "MACRO 3".
        caption->onClick = [this, i] { page->setSelectedSource (palette::kFirstMacroSource + i); };
        addAndMakeVisible (*caption);
    }
}

ModSourcePalette::~ModSourcePalette()
{
    // The knobs refer to macroLook, a member of this object, so they let go of it before anything
    // is destroyed. The children are then deleted while the palette and its look still exist.
    for (auto& knob : knobs)
        knob->setLookAndFeel (nullptr);
    utilityAction.reset();
    keytrackCentre.reset();
    for (auto& caption : captions)
        caption.reset();
    for (auto& knob : knobs)
        knob.reset();
}

palette::Placement ModSourcePalette::placement() const { return { page->isProductionLayout(), getHeight() }; }

int ModSourcePalette::itemAt (juce::Point<int> point) const { return placement().itemAt (point); }

void ModSourcePalette::resized()
{
    const auto at = placement();
    for (int i = 0; i < palette::kMacros; ++i)
    {
        knobs[(size_t) i]->setBounds (at.knob (i));
        captions[(size_t) i]->setBounds (at.caption (i));
    }
    keytrackCentre->setBounds (at.place (palette::kKeytrackCentreDesign));
    utilityAction->setBounds (at.place (palette::kUtilityActionDesign));
}

void ModSourcePalette::refreshControls()
{
    auto* model = environment->model;
    for (auto& knob : knobs)
    {
        // A knob the user is holding keeps its value; writing the model's value into it would pull
        // it from under the mouse. It catches up on a later refresh, after the gesture has ended.
        if (! knob->isVisible() || knob->isMouseButtonDown() || knob->isGestureOpen())
            continue;
        knob->refreshSyncDetents (false);
        const auto value = model != nullptr ? clampNormalised (model->getDisplayValue (knob->parameterIndex())) : 0.0f;
        // Without a notification, since the value comes from the model and must not be sent back
        // as an edit.
        knob->setValue (value, juce::dontSendNotification);
    }
    keytrackCentre->refreshFromModel();
    for (auto& caption : captions)
        caption->refreshFromModel();
}

void ModSourcePalette::repaintKnobs()
{
    for (auto& knob : knobs)
        knob->repaint();
}

void ModSourcePalette::mouseDown (const juce::MouseEvent& event)
{
    pressedItem = itemAt (event.getPosition());
    dragStarted = false;
}

void ModSourcePalette::mouseDrag (const juce::MouseEvent& event)
{
    // Starts at most one drag per press: dragStarted stays set until the next mouseDown. A press
    // outside the items has pressedItem -1 and starts none.
    if (dragStarted || pressedItem < 0 || event.getDistanceFromDragStart() < kSourceDragDistance)
        return;
    dragStarted = true;
    moddrag::startModulationDrag (*this, page->drawingLook(), palette::kItems[(size_t) pressedItem].source, -1);
}

void ModSourcePalette::mouseUp (const juce::MouseEvent& event)
{
    // The press is cleared before the early return, so no item stays pressed after a drag. A click
    // counts when the mouse is released over the item it went down on; sliding off first cancels
    // it.
    const auto pressed = pressedItem;
    pressedItem = -1;
    if (dragStarted || pressed < 0 || itemAt (event.getPosition()) != pressed)
        return;
    page->setSelectedSource (palette::kItems[(size_t) pressed].source);
}
} // namespace tarvelo::ui
