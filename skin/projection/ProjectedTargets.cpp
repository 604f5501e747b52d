/*
 * Finds which live control lies under a point of the layer and where in that control the point
 * falls. For a document control, resolveControl asks the adapter for the current target, picks the
 * plane for its size and measures its projected bounds. findProjectedTargetAt then maps the point
 * back through that plane into host and target coordinates and keeps the frontmost match. During a
 * gesture, gestureLocalPoint reuses the plane and transform from the press instead of searching
 * again.
 */
#include "skin/projection/ProjectedInteractionImpl.h"

#include "pages/r73/SourceIdentity.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::skin::r27
{
namespace
{
// A state variant's plane is taken when its frame has the control's live size to within this.
constexpr double kPlaneSizeTolerance = 0.01;
// Each projected corner stands for a square of this side, so even a point-sized area has bounds.
constexpr float kCornerExtent = 0.0001f;

// The null test comes first because the file-drop case dereferences the component's dynamic type.
// Painted targets are turned away for pointer and tooltip lookups but can still take a file drop.
bool meetsMode (const Target& target, ResolveMode mode)
{
    if (target.component == nullptr || ! target.showing)
        return false;
    switch (mode)
    {
        case ResolveMode::pointer: return target.enabled && ! target.painted;
        case ResolveMode::tooltip: return ! target.painted;
        case ResolveMode::fileDrop:
            return target.enabled && dynamic_cast<juce::FileDragAndDropTarget*> (target.component.getComponent()) != nullptr;
    }
    return false;
}

const InteractionPlane* planeForSize (const ControlProjection& control, juce::Rectangle<int> area)
{
    // A lone plane is taken whatever the control's size. Once there are variants, the base plane
    // has to match too.
    if (control.planes.size() == 1)
        return &control.planes.front();
    // For a control 40 wide, a frame of 40.005 matches and one of 40.02 does not; height is judged
    // the same way. The first match in the list wins, and with no match the control cannot be hit.
    const auto matches = [area] (const InteractionPlane& plane) {
        return std::abs (plane.frame.getWidth() - area.getWidth()) < kPlaneSizeTolerance
               && std::abs (plane.frame.getHeight() - area.getHeight()) < kPlaneSizeTolerance;
    };
    const auto found = std::find_if (control.planes.begin(), control.planes.end(), matches);
    return found == control.planes.end() ? nullptr : &*found;
}

// The affine map from host coordinates into the target's, measured from three host points.
juce::AffineTransform nativeToLocalOf (juce::Component& host, juce::Component& target)
{
    // The images of the origin and the two unit points give the matrix columns. For an
    // untransformed target at (30, 10) in the host they are (-30, -10), (-29, -10) and (-30, -9),
    // so the host point (35, 12) becomes (5, 2).
    const auto p00 = target.getLocalPoint (&host, juce::Point<float> (0.0f, 0.0f));
    const auto p10 = target.getLocalPoint (&host, juce::Point<float> (1.0f, 0.0f));
    const auto p01 = target.getLocalPoint (&host, juce::Point<float> (0.0f, 1.0f));
    return { p10.x - p00.x, p01.x - p00.x, p00.x, p10.y - p00.y, p01.y - p00.y, p00.y };
}

// The area's four corners on the interaction; none when a corner does not map.
std::optional<juce::Rectangle<float>> projectedAreaOf (const InteractionPlane& plane, const CropFraming& framing,
                                                         juce::Component& host, juce::Component& target,
                                                         juce::Rectangle<int> area)
{
    const auto box = area.toFloat();
    const std::array<juce::Point<float>, 4> corners { box.getTopLeft(), box.getTopRight(), box.getBottomRight(),
                                                      box.getBottomLeft() };
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const auto native = host.getLocalPoint (&target, corners[i]);
        const auto projected = mapNativeToProjected (plane, framing, native.toDouble());
        if (! projected)
            return std::nullopt;
        // The first corner seeds the box, so the zeros above never count as a corner. Corners
        // projected to x = 12, 20, 22 and 10 give left 10 and right 22 plus the extent.
        left = i == 0 ? projected->x : std::min (left, projected->x);
        top = i == 0 ? projected->y : std::min (top, projected->y);
        right = i == 0 ? projected->x : std::max (right, projected->x);
        bottom = i == 0 ? projected->y : std::max (bottom, projected->y);
    }
    return juce::Rectangle<float>::leftTopRightBottom (left, top, right + kCornerExtent, bottom + kCornerExtent);
}

// Child indices from the host down to the component; a greater path is further in front.
std::vector<int> pathFrom (const juce::Component* host, const juce::Component& component)
{
    // Paths compare element by element: {2} beats {1, 5} because its branch is further in front,
    // and {1, 0} beats {1} because a child is drawn over its parent. The walk runs upwards, hence
    // the reversal.
    std::vector<int> path;
    for (auto* c = &component; c != host && c->getParentComponent() != nullptr; c = c->getParentComponent())
        path.push_back (c->getParentComponent()->getIndexOfChildComponent (c));
    std::reverse (path.begin(), path.end());
    return path;
}

bool containsHalfOpen (juce::Rectangle<int> area, juce::Point<float> point)
{
    // The right and bottom edges are excluded, so two controls that share an edge do not both
    // claim a point on it: with areas 0 to 10 and 10 to 20, x = 10 belongs to the second.
    return (float) area.getX() <= point.x && point.x < (float) area.getRight() && (float) area.getY() <= point.y
           && point.y < (float) area.getBottom();
}
} // namespace

ProjectedHit hitOf (const ProjectedTarget& target)
{
    return { target.sourceId, target.target, target.localPoint, target.projectedBounds };
}

std::optional<CropFraming> ProjectedInteraction::Impl::framing() const noexcept
{
    // Worked out anew at each call from the current size, so lookups after a resize need no update
    // step.
    return frameCrop (document.crop, owner.getWidth(), owner.getHeight());
}

std::optional<ProjectedTarget> ProjectedInteraction::Impl::resolveProjectedTarget (const juce::String& sourceId,
                                                                                   ResolveMode mode) const
{
    const auto index = controlIndex.find (sourceId);
    const auto frame = framing();
    if (index == controlIndex.end() || ! frame)
        return std::nullopt;
    return resolveControl (document.controls[index->second], mode, *frame);
}

std::optional<ProjectedTarget> ProjectedInteraction::Impl::resolveControl (const ControlProjection& control,
                                                                           ResolveMode mode,
                                                                           const CropFraming& frame) const
{
    if (host == nullptr || ! adapter.resolve)
        return std::nullopt;
    auto target = adapter.resolve (control.sourceId);
    if (! meetsMode (target, mode))
        return std::nullopt;
    const auto* plane = planeForSize (control, target.area);
    if (plane == nullptr)
        return std::nullopt;

    auto& component = *target.component.getComponent();
    const auto bounds = projectedAreaOf (*plane, frame, *host, component, target.area);
    if (! bounds)
        return std::nullopt;
    const auto toLocal = nativeToLocalOf (*host, component);
    // The local point stays at its default here, since no pointer position is known; mouseDown
    // fills it in from the hit.
    return ProjectedTarget { control.sourceId, std::move (target), {}, *bounds, *plane, toLocal };
}

std::optional<ProjectedHit> ProjectedInteraction::Impl::findProjectedTargetAt (juce::Point<float> point,
                                                                               ResolveMode mode,
                                                                               bool skipHitTest) const
{
    // A disabled layer, a lost host, a crop that cannot be framed or a point outside the layer
    // ends the search before the adapter is asked.
    const auto frame = framing();
    if (host == nullptr || ! owner.isEnabled() || ! frame || ! containsHalfOpen (owner.getLocalBounds(), point))
        return std::nullopt;

    std::optional<ProjectedHit> best;
    std::vector<int> bestPath;
    for (const auto& control : document.controls)
    {
        const auto candidate = resolveControl (control, mode, *frame);
        if (! candidate)
            continue;
        // The point is mapped through each candidate's own plane, so the same layer point can land
        // on different host points for different controls.
        const auto native = mapProjectedToNative (candidate->plane, *frame, point.toDouble());
        if (! native)
            continue;
        const auto local = native->toFloat().transformedBy (candidate->nativeToLocal);
        auto* component = candidate->target.component.getComponent();
        // The area test runs before hitTest, so a component is only asked about points inside its
        // target area. Skipping the hit test leaves the area as the sole criterion.
        if (! containsHalfOpen (candidate->target.area, local)
            || (! skipHitTest && ! component->hitTest (juce::roundToInt (local.x), juce::roundToInt (local.y))))
            continue;

        // The hit test may have run any code; only a component still there can compete.
        if (candidate->target.component == nullptr)
            continue;
        auto path = pathFrom (host.getComponent(), *candidate->target.component);
        // An earlier best can lose its component to a later candidate's hit test, and any live
        // candidate then replaces it. The comparison is strict, so if two source ids lead to the
        // same component, the first in document order stays.
        if (! best || best->target.component == nullptr || path > bestPath)
        {
            best = ProjectedHit { candidate->sourceId, candidate->target, local, candidate->projectedBounds };
            bestPath = std::move (path);
        }
    }
    return best;
}

std::optional<juce::Point<float>> ProjectedInteraction::Impl::gestureLocalPoint (const ActiveGesture& active,
                                                                                 juce::Point<float> point) const
{
    const auto frame = framing();
    if (! frame)
        return std::nullopt;
    // Uses the plane chosen at the press, so a control that changes size during the drag does not
    // switch planes midway.
    const auto native = mapProjectedToNative (active.target.plane, *frame, point.toDouble());
    if (! native)
        return std::nullopt;

    // A control that moves during the drag, such as a dragged pedal face, follows the point.
    auto* component = active.target.target.component.getComponent();
    // The property must hold a real bool; a number or string is ignored and the transform from the
    // press is used.
    const auto& follow = component != nullptr ? component->getProperties()[ui::r73::kFollowNativeMovementProperty] : juce::var();
    if (follow.isBool() && static_cast<bool> (follow) && host != nullptr)
        return component->getLocalPoint (host.getComponent(), native->toFloat());
    // With the transform frozen at the press, a control's own movement does not feed back into the
    // positions it receives.
    return native->toFloat().transformedBy (active.target.nativeToLocal);
}
} // namespace tarvelo::skin::r27
