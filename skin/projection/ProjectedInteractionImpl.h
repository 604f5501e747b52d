#pragma once

#include "skin/projection/ProjectedInteraction.h"

#include <map>
#include <optional>

// The state behind a ProjectedInteraction and the records of its hit tests. [message]
namespace tarvelo::skin::r27
{
using Target = r25::ComponentRoutes::Target;

// What a lookup needs of the live control: pointer input wants it enabled and an input surface,
// a tooltip only showing and not painted, a file drop enabled and a drop target.
enum class ResolveMode
{
    pointer,
    tooltip,
    fileDrop
};

struct ProjectedTarget
{
    juce::String sourceId;
    Target target;
    juce::Point<float> localPoint;
    juce::Rectangle<float> projectedBounds;
    InteractionPlane plane;               // the plane matching the control's live size
    juce::AffineTransform nativeToLocal;  // host coordinates → the target's
};

struct ProjectedHit
{
    juce::String sourceId;
    Target target;
    juce::Point<float> localPoint; // in the target's coordinates
    juce::Rectangle<float> projectedBounds;
};

struct ActiveGesture
{
    ProjectedTarget target; // with the press's hit
    juce::Point<float> mouseDownPosition;
    juce::Time mouseDownTime;
    // The press, then every drag event. juce::MouseEvent cannot be assigned, only constructed.
    std::optional<juce::MouseEvent> lastEvent;
};

class ProjectedInteraction::Impl : private juce::Timer
{
public:
    using Delivery = std::function<void (juce::Component& target)>;

    Impl (ProjectedInteraction& owner, juce::Component& host, Adapter adapter);

    ProjectedInteraction& owner;
    const juce::Component::SafePointer<juce::Component> host; // the native root
    Adapter adapter;
    const bool popupScopeExisted;
    ProjectionDocument document;
    std::map<juce::String, size_t> controlIndex; // sourceId → position in document.controls
    juce::String lastError;
    std::optional<ActiveGesture> gesture;
    int generation = 0;
    std::optional<ProjectedHit> hovered;
    PointerSource pointer;

    void replaceDocument (ProjectionDocument replacement);

    [[nodiscard]] std::optional<CropFraming> framing() const noexcept;
    [[nodiscard]] std::optional<ProjectedTarget> resolveProjectedTarget (const juce::String& sourceId,
                                                                         ResolveMode mode) const;
    [[nodiscard]] std::optional<ProjectedTarget> resolveControl (const ControlProjection& control, ResolveMode mode,
                                                                 const CropFraming& framing) const;
    [[nodiscard]] std::optional<ProjectedHit> findProjectedTargetAt (juce::Point<float> point, ResolveMode mode,
                                                                     bool skipHitTest) const;
    // Where the gesture's control is under an interaction point now, in its own coordinates.
    [[nodiscard]] std::optional<juce::Point<float>> gestureLocalPoint (const ActiveGesture& active,
                                                                       juce::Point<float> point) const;

    // Delivers to the hit's target and reports a popup it opened; false once the interaction has gone.
    bool dispatchToNative (ProjectedHit hit, const Delivery& deliver);
    // A press, double click, wheel step or hover at the hit's own point; false once the interaction has gone.
    bool deliverAtHit (const ProjectedHit& hit, const juce::MouseEvent& e, juce::Time mouseDownTime,
                       const std::function<void (juce::Component&, const juce::MouseEvent&)>& handler);
    // An exit at the outside position to a hit no longer hovered.
    bool deliverExit (const ProjectedHit& hit, const juce::MouseEvent& e);

    void startGesture (const ProjectedTarget& pressed, const juce::MouseEvent& press);
    [[nodiscard]] bool gestureStillValid() const;
    void clearGesture();
    void endActiveGesture();
    void checkActiveGesture();

private:
    void timerCallback() override;
};

[[nodiscard]] ProjectedHit hitOf (const ProjectedTarget& target);
} // namespace tarvelo::skin::r27
