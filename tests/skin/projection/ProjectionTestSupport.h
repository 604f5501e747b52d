/*
 * Builds projection documents as juce::var trees and answers route lookups from a plain vector, so
 * that a ProjectedInteraction can be driven with no skin loaded. The builders nest: a frame and
 * corners make a plane, a plane with ids makes a control, and controls with a framing make a
 * document. ProjectionStage joins the two halves: place adds a component, its route and its
 * control in one step, build makes the interaction from what has been placed, and press, drag and
 * release then call its mouse handlers directly. RecordingComponent stands at the far end and
 * keeps the events that reach it.
 */
#pragma once

#include "skin/projection/ProjectedInteraction.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// Projection documents built in memory, fake routes over plain components, and a component that
// records what it receives.
namespace tarvelo::skin::r27::test
{
inline juce::var object (std::initializer_list<std::pair<const char*, juce::var>> members)
{
    auto result = std::make_unique<juce::DynamicObject>();
    for (const auto& [key, value] : members)
        result->setProperty (key, value);
    // The var takes over the released object and counts references to it, so copies of the var
    // share one object and an edit through one copy shows in all of them.
    return juce::var (result.release());
}

inline juce::var list (std::initializer_list<juce::var> items) { return juce::Array<juce::var> (items); }

inline juce::var corners (std::initializer_list<juce::Point<double>> points)
{
    juce::Array<juce::var> result;
    // Each point becomes its own two-element array, [x, y], so four corners give an array of four
    // arrays.
    for (const auto& p : points)
        result.add (list ({ p.x, p.y }));
    return result;
}

// The rectangle's corners in plane order: top left, top right, bottom right, bottom left.
inline juce::var quadOf (juce::Rectangle<double> r)
{
    // The right and bottom edges are x + width and y + height: { 20, 20, 40, 40 } gives (20, 20),
    // (60, 20), (60, 60), (20, 60).
    return corners ({ r.getTopLeft(), r.getTopRight(), r.getBottomRight(), r.getBottomLeft() });
}

inline juce::var frameOf (juce::Rectangle<double> r)
{
    return object ({ { "x", r.getX() }, { "y", r.getY() }, { "width", r.getWidth() }, { "height", r.getHeight() } });
}

// A state variant's "projection", or the plane keys of a control.
inline juce::var planeOf (juce::Rectangle<double> frame, const juce::var& quad)
{
    return object ({ { "frameNativeDocument", frameOf (frame) }, { "sourcePlaneQuadFullPixels", quad } });
}

inline juce::var control (const juce::String& sourceId, juce::Rectangle<double> frame, const juce::var& quad,
                          std::vector<juce::var> variantPlanes = {})
{
    auto result = planeOf (frame, quad);
    // The plane keys lie on the control itself, so the ids are added to the object planeOf made
    // instead of nesting the plane.
    result.getDynamicObject()->setProperty ("sourceId", sourceId);
    // FakeRoutes::adapter undoes this prefix when it turns a ref back into a source id, so the two
    // must change together.
    result.getDynamicObject()->setProperty ("ref", "REF-" + sourceId);
    // Without variants the key is left out altogether; it is never written as an empty array.
    if (! variantPlanes.empty())
    {
        juce::Array<juce::var> variants;
        for (const auto& plane : variantPlanes)
            variants.add (object ({ { "projection", plane } }));
        result.getDynamicObject()->setProperty ("stateVariants", variants);
    }
    return result;
}

// A control whose plane shows its frame unchanged: with a crop the size of the interaction,
// interaction and native coordinates are the same.
inline juce::var identityControl (const juce::String& sourceId, juce::Rectangle<int> frame)
{
    return control (sourceId, frame.toDouble(), quadOf (frame.toDouble()));
}

inline juce::var document (juce::Rectangle<double> crop, juce::Point<double> fullSize, juce::Array<juce::var> controls)
{
    // The crop is an array in the order x, y, width, height, unlike a control's frame, which is an
    // object with named members.
    return object ({ { "framing", object ({ { "crop", list ({ crop.getX(), crop.getY(), crop.getWidth(), crop.getHeight() }) },
                                            { "fullRenderSize", list ({ fullSize.x, fullSize.y }) } }) },
                     { "controls", controls } });
}

// The source ids the fake routes know, each standing for one live component.
class FakeRoutes
{
public:
    struct Route
    {
        juce::String sourceId;
        // Becomes null when the component is deleted, and resolve then skips the route as if it
        // had never been added.
        juce::Component::SafePointer<juce::Component> component;
        juce::StringArray parameterIds;
        bool painted = false;
    };

    explicit FakeRoutes (juce::Component& nativeRoot) : root (&nativeRoot) {}

    // The returned reference holds until the next add, which may move the vector's elements; use
    // route() to reach a route later.
    Route& add (const juce::String& sourceId, juce::Component* component, juce::StringArray parameterIds = {})
    {
        routes.push_back ({ sourceId, component, std::move (parameterIds) });
        return routes.back();
    }

    Route& route (const juce::String& sourceId)
    {
        for (auto& r : routes)
            if (r.sourceId == sourceId)
                return r;
        // An unknown id is a mistake in the test itself, so it throws here, while resolve answers
        // such an id with an empty target.
        throw std::out_of_range (sourceId.toStdString());
    }

    r25::ComponentRoutes::Target resolve (juce::StringRef sourceId) const
    {
        // Counts lookups that find nothing too. The counter is mutable because resolve is const.
        ++resolveCalls;
        r25::ComponentRoutes::Target target;
        for (const auto& r : routes)
        {
            // Going on, not stopping, lets a later route of the same id answer when the component
            // of an earlier one is gone.
            if (r.sourceId != sourceId || r.component == nullptr || root == nullptr)
                continue;
            target.component = r.component;
            target.area = r.component->getLocalBounds();
            target.parameterIds = r.parameterIds;
            target.painted = r.painted;
            target.enabled = r.component->isEnabled();
            target.showing = true;
            // Walks from the component up to the root, leaving the root out, and one hidden
            // ancestor is enough to clear the flag. Component::isShowing would not do here, since
            // it is false for a tree that has no window.
            for (auto* c = r.component.getComponent(); c != nullptr && c != root.getComponent(); c = c->getParentComponent())
                target.showing = target.showing && c->isVisible();
            break;
        }
        return target;
    }

    // The lambda keeps a pointer to this object, so the routes must outlive the adapter and must
    // not be moved. The count is fixed at this call, while lookups see later changes to the
    // routes. Passing a count makes the adapter claim a number other than that of the routes.
    ProjectedInteraction::Adapter adapter (std::optional<size_t> count = std::nullopt)
    {
        ProjectedInteraction::Adapter result;
        result.controlCount = count.value_or (routes.size());
        result.resolve = [this] (juce::StringRef sourceId) { return resolve (sourceId); };
        result.sourceIdForRef = [] (juce::StringRef ref) {
            const juce::String text (ref);
            // "REF-first" gives "first"; a ref without the prefix gives an empty id.
            return text.startsWith ("REF-") ? text.substring (4) : juce::String();
        };
        return result;
    }

    mutable int resolveCalls = 0;

private:
    juce::Component::SafePointer<juce::Component> root;
    std::vector<Route> routes;
};

// Every mouse event a component receives: its kind, position and mouse-down position.
class RecordingComponent : public juce::Component
{
public:
    enum class Kind
    {
        enter,
        move,
        exit,
        down,
        drag,
        up,
        doubleClick,
        wheel
    };

    struct Received
    {
        Kind kind;
        juce::Point<float> position;
        juce::Point<float> mouseDownPosition;
    };

    std::vector<Received> received;
    std::function<void (Kind)> onEvent; // after recording

    [[nodiscard]] std::vector<Kind> kinds() const
    {
        std::vector<Kind> result;
        for (const auto& r : received)
            result.push_back (r.kind);
        return result;
    }

    // Searches from the newest event back; nullopt means that no event of the kind has arrived.
    [[nodiscard]] std::optional<Received> last (Kind kind) const
    {
        for (auto r = received.rbegin(); r != received.rend(); ++r)
            if (r->kind == kind)
                return *r;
        return std::nullopt;
    }

    void mouseEnter (const juce::MouseEvent& e) override { record (Kind::enter, e); }
    void mouseMove (const juce::MouseEvent& e) override { record (Kind::move, e); }
    void mouseExit (const juce::MouseEvent& e) override { record (Kind::exit, e); }
    void mouseDown (const juce::MouseEvent& e) override { record (Kind::down, e); }
    void mouseDrag (const juce::MouseEvent& e) override { record (Kind::drag, e); }
    void mouseUp (const juce::MouseEvent& e) override { record (Kind::up, e); }
    void mouseDoubleClick (const juce::MouseEvent& e) override { record (Kind::doubleClick, e); }
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails&) override { record (Kind::wheel, e); }

private:
    void record (Kind kind, const juce::MouseEvent& e)
    {
        // Stored before the callback runs, so a callback that reads received finds this event at
        // its end.
        received.push_back ({ kind, e.position, e.mouseDownPosition });
        if (onEvent)
            onEvent (kind);
    }
};

// A left-button event on the interaction at a point, with the press at downAt.
inline juce::MouseEvent mouseOn (juce::Component& on, juce::Point<float> at, juce::Point<float> downAt, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    // The event counts as dragged exactly when it lies away from the press: (10, 10) to (12, 10)
    // does, a press or release on the spot does not. Press and event carry the same time, so
    // nothing here looks like a long hold.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &on, &on, now, downAt, now, clicks, at != downAt);
}

// A native root of 400 × 300 with the interaction over it in the same place, as a skin view
// lays it over its page. Controls are added before the interaction is built.
struct ProjectionStage
{
    static constexpr int kWidth = 400, kHeight = 300;

    juce::Component stage, root;
    // Holds a pointer to root, which is therefore declared before it. The interaction comes last
    // among the members and is destroyed first, while the routes and components it looks up still
    // exist.
    FakeRoutes routes { root };
    juce::Array<juce::var> controls;
    std::unique_ptr<ProjectedInteraction> interaction;

    ProjectionStage()
    {
        stage.setBounds (0, 0, kWidth, kHeight);
        root.setBounds (stage.getLocalBounds());
        stage.addAndMakeVisible (root);
    }

    // A component under the root (or under parent) at bounds, projected unchanged.
    template <typename ComponentType>
    ComponentType& place (ComponentType& component, const juce::String& sourceId, juce::Rectangle<int> bounds,
                          juce::Component* parent = nullptr, juce::StringArray parameterIds = {})
    {
        auto& owner = parent != nullptr ? *parent : root;
        owner.addAndMakeVisible (component);
        component.setBounds (bounds);
        routes.add (sourceId, &component, std::move (parameterIds));
        // Bounds are relative to the owner, but the document wants root coordinates: in a parent
        // at (50, 40), bounds { 10, 10, 20, 20 } give the frame { 60, 50, 20, 20 }. A parent must
        // have its final place by now, because the frame does not follow it later.
        controls.add (identityControl (sourceId, root.getLocalArea (&owner, bounds)));
        return component;
    }

    ProjectedInteraction& build()
    {
        // Crop, full size and interaction are all 400 × 300, which makes the mapping one to one.
        // The control count and the array are taken as they are now, so a component placed
        // afterwards would have a route but no control in the document.
        interaction = std::make_unique<ProjectedInteraction> (
            root, routes.adapter(), document ({ 0, 0, kWidth, kHeight }, { kWidth, kHeight }, controls));
        // Added after the root, so it lies in front of it.
        stage.addAndMakeVisible (*interaction);
        interaction->setBounds (stage.getLocalBounds());
        return *interaction;
    }

    // Needs build first, since the interaction is null until then. In drag and release the first
    // point is the press and the second is where the mouse is now.
    void press (juce::Point<float> at) { interaction->mouseDown (mouseOn (*interaction, at, at)); }
    void drag (juce::Point<float> from, juce::Point<float> to) { interaction->mouseDrag (mouseOn (*interaction, to, from)); }
    void release (juce::Point<float> from, juce::Point<float> to) { interaction->mouseUp (mouseOn (*interaction, to, from)); }
};
// Two recording controls side by side, 40 × 40: "first" at (20, 20) and "second" at (100, 20).
struct TwoControlStage
{
    // Declaration order matters here: the reference below is initialised by placeAndBuild, which
    // uses both components and the stage, so all three must be constructed before it.
    RecordingComponent first, second;
    ProjectionStage stage;
    ProjectedInteraction& interaction;

    TwoControlStage() : interaction (placeAndBuild()) {}

    void moveTo (juce::Point<float> at) { interaction.mouseMove (mouseOn (interaction, at, at)); }

private:
    ProjectedInteraction& placeAndBuild()
    {
        stage.place (first, "first", { 20, 20, 40, 40 });
        stage.place (second, "second", { 100, 20, 40, 40 });
        return stage.build();
    }
};
} // namespace tarvelo::skin::r27::test
