#pragma once

#include "skin/projection/ComponentRoutes.h"
#include "skin/projection/NearAreaPlacement.h"
#include "skin/projection/ProjectionDocument.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// A transparent layer over pre-rendered artwork that makes the artwork behave like the live
// controls under it: every position is mapped through the controls' measured planes into the
// native control beneath, which receives synthesised mouse, wheel, tooltip and file-drop input.
// A press starts a gesture bound to its control until release. Nothing is cached: every hit is
// resolved against the live tree. [message]
namespace tarvelo::skin::r27
{
class ProjectedInteraction : public juce::Component,
                             public juce::TooltipClient,
                             public juce::FileDragAndDropTarget
{
public:
    static constexpr const char* kComponentId = "quorvane.r27.projected-interaction";

    // What the owner learns after each delivery.
    struct DispatchContext
    {
        juce::String sourceId;
        juce::Component::SafePointer<juce::Component> target;
        juce::Rectangle<float> projectedBounds; // the control on the interaction
        juce::Component::SafePointer<juce::Component> popup; // a modal component the event opened
    };

    // How the interaction finds the live controls of a document's source ids.
    struct Adapter
    {
        size_t controlCount = 0; // the number of controls a document must hold
        std::function<r25::ComponentRoutes::Target (juce::StringRef sourceId)> resolve;
        std::function<juce::String (juce::StringRef ref)> sourceIdForRef;
        std::function<void (const juce::var&)> replaceProjection; // optional check; may throw
        juce::Component::SafePointer<juce::Component> popupScope; // optional: popups reported inside it
    };

    // Where the mouse is on screen; tooltips ask it. Empty: the real mouse.
    using PointerSource = std::function<juce::Point<float>()>;

    // Throws std::invalid_argument with the reader's text when the document is refused.
    ProjectedInteraction (juce::Component& nativeRoot, Adapter adapter, const juce::var& projection);
    // Through the routes: as many controls as routes, resolve and ref lookup by the routes (empty
    // answers for null routes), no replacement check, no popup scope.
    ProjectedInteraction (juce::Component& nativeRoot, std::shared_ptr<r25::ComponentRoutes> routes,
                          const juce::var& projection);
    ~ProjectedInteraction() override;

    std::function<void (juce::Component& popup, juce::Rectangle<float> projectedBounds)> onNativePopup;
    std::function<void (const DispatchContext&)> onDispatch;

    // Reads a document against the adapter. On success the active gesture ends and the controls
    // and crop are replaced; on failure they are kept and the text is stored as the last error.
    bool parseProjectionDocument (const juce::var& document);
    [[nodiscard]] juce::String lastError() const;
    [[nodiscard]] const std::vector<ControlProjection>& controlProjections() const noexcept;
    [[nodiscard]] ProjectionCrop projectionCrop() const noexcept;

    // Releases the gesture's control outside itself; owners call it before they hide, replace or
    // destroy the interaction.
    void endActiveGesture();
    [[nodiscard]] juce::String activeGestureSourceId() const;

    // The gesture watchdog's tick (30 Hz while a gesture is active): a gesture whose control
    // changed identity, hid or was disabled ends.
    void checkActiveGesture();

    // Where a native component, or its nearest projected ancestor, lies on the interaction, in
    // screen coordinates; empty when none.
    [[nodiscard]] juce::Rectangle<int> projectedBoundsOf (juce::Component* component) const;

    void setPointerSource (PointerSource source);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void visibilityChanged() override;
    void enablementChanged() override;
    void resized() override;

    juce::String getTooltip() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    class Impl;
    std::unique_ptr<Impl> impl;

    [[nodiscard]] bool isBlocked() const;

    JUCE_DECLARE_NON_COPYABLE (ProjectedInteraction)
};
} // namespace tarvelo::skin::r27
