/*
 * Builds the route table once, in the constructor, from the inventory, its projection document and
 * the component tree. The schema fixes the expected entry count, the tree is measured in a single
 * walk, and a RouteBuilder then turns each surface into a route by running its binding steps in a
 * fixed order, where a later step may overwrite an earlier one. Malformed documents and misplaced
 * action components throw, so no half-built table survives; a surface that merely finds no
 * component is kept and marked unresolved.
 */
#include "skin/projection/ComponentRoutes.h"

#include "editor/artboard/PianoKey.h"
#include "editor/controls/EditorTabs.h"
#include "pages/rack/EffectStrip.h"
#include "skin/projection/ComponentRouteParts.h"
#include "skin/projection/ComponentRouteTables.h"

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

namespace tarvelo::skin::r25
{
namespace
{
using Route = ComponentRoutes::Route;

[[noreturn]] void fail (const juce::String& text) { throw std::runtime_error (text.toStdString()); }

// True for the current schema, false for the legacy one. The type counts as well as the value: the
// legacy schema must be the integer 1, so the text "1" or the double 1.0 is refused.
bool readSchema (const juce::var& schema)
{
    if (schema.isString() && schema.toString() == kCurrentInventorySchema)
        return true;
    if ((schema.isInt() || schema.isInt64()) && static_cast<juce::int64> (schema) == kLegacyInventorySchema)
        return false;
    fail (texts::kUnsupportedSchema);
}

// The returned reference points into the document, which must outlive its use. A missing key, a
// value that is no array and a wrong count all fail alike.
const juce::Array<juce::var>& entriesOf (const juce::var& document, const char* key, std::size_t count)
{
    const auto* entries = document[key].getArray();
    if (entries == nullptr || static_cast<std::size_t> (entries->size()) != count)
        fail (texts::kIncompleteInventory);
    return *entries;
}

void checkReferences (const juce::Array<juce::var>& surfaces)
{
    std::set<juce::String> refs;
    // A missing ref reads as empty text, so a second surface without one already counts as a
    // duplicate.
    for (const auto& surface : surfaces)
        if (! refs.insert (surface["ref"].toString()).second)
            fail (texts::kDuplicateReference);
    if (refs.count (kDelayMenuRef) != 0)
        fail (texts::kOmitsDelayMenu);
    for (const auto* ref : kConditionalRefs)
        if (refs.count (ref) == 0)
            fail (texts::kMissingConditionalSurface);
}

// A number as an int, clamped; anything else (and a number that is not finite) reads as 0.
int integerOf (const juce::var& value)
{
    constexpr auto lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    if (value.isInt() || value.isInt64())
        return static_cast<int> (juce::jlimit<juce::int64> (lowest, highest, static_cast<juce::int64> (value)));
    // Clamping comes before the cast because converting an out-of-range double to int is
    // undefined. Fractions are cut towards zero: 12.9 reads as 12.
    if (value.isDouble() && std::isfinite (static_cast<double> (value)))
        return static_cast<int> (juce::jlimit<double> (lowest, highest, static_cast<double> (value)));
    return 0;
}

juce::Rectangle<int> rectangleOf (const juce::var& frame)
{
    return { integerOf (frame["x"]), integerOf (frame["y"]), integerOf (frame["width"]), integerOf (frame["height"]) };
}

juce::Rectangle<int> rectangleOf (const ui::RackRectangle& r) { return { r.x, r.y, r.width, r.height }; }

juce::Rectangle<int> inRoot (juce::Component& root, juce::Component& component)
{
    return root.getLocalArea (&component, component.getLocalBounds());
}

// A parameter control or keyboard key with the root rectangle it is measured at: inside an effect
// strip, as if the strip stood at its home card.
struct Candidate
{
    ComponentRoutes::Binding binding;
    juce::Rectangle<int> measured;
};

juce::Rectangle<int> measuredRectangle (juce::Component& root, juce::Component& component)
{
    auto rectangle = inRoot (root, component);
    if (&component == &root)
        return rectangle;
    // The nearest strip above the component decides. Its present root position is swapped for its
    // home origin, so a reordered rack still matches the inventory. With home (100, 300), the
    // strip now at (500, 300) and a control at (520, 340), the result starts at (120, 340) with
    // its size unchanged. The search starts at the parent, so a strip itself is measured where it
    // stands.
    for (auto* p = component.getParentComponent(); p != nullptr && p != &root; p = p->getParentComponent())
        if (const auto* strip = dynamic_cast<const ui::EffectStrip*> (p))
            return rectangle.withPosition (strip->getHomeOrigin() + rectangle.getPosition()
                                           - root.getLocalPoint (p, juce::Point<int>()));
    return rectangle;
}

// One walk for all surfaces: the tree does not change while the routes are built.
std::vector<Candidate> measureCandidates (juce::Component& root, juce::AudioProcessorValueTreeState& parameters)
{
    std::vector<Candidate> candidates;
    visitComponents (root, [&] (juce::Component& c) {
        if (dynamic_cast<const ui::PianoKey*> (&c) != nullptr || parameters.getParameter (c.getComponentID()) != nullptr)
            candidates.push_back ({ bindingFor (c), measuredRectangle (root, c) });
    });
    return candidates;
}

juce::var projectionFor (const juce::Array<juce::var>& controls, const juce::String& id)
{
    const juce::var* found = nullptr;
    int count = 0;
    // The loop runs on after the first hit because a second control with the same id must be
    // detected too.
    for (const auto& control : controls)
        if (control["sourceId"].toString() == id && ++count == 1)
            found = &control;
    if (count != 1)
        fail (texts::kMissingOrDuplicateProjection);
    return *found;
}

// A state variant's frame: "frameNativeDocument", or "frameDocument" without it.
bool someVariantFrameIs (const juce::var& control, juce::Rectangle<int> rectangle)
{
    if (const auto* variants = control["stateVariants"].getArray())
        for (const auto& variant : *variants)
        {
            const auto projection = variant["projection"];
            const auto* object = projection.getDynamicObject();
            // Presence alone selects the native frame, even if its value is malformed; such a
            // frame reads as an all-zero rectangle instead of falling back to frameDocument.
            const auto frame = object != nullptr && object->hasProperty ("frameNativeDocument")
                                   ? projection["frameNativeDocument"]
                                   : projection["frameDocument"];
            if (rectangleOf (frame) == rectangle)
                return true;
        }
    return false;
}

const char* actionComponentFor (const juce::String& ref)
{
    for (const auto& row : kActions)
        if (ref == row.ref)
            return row.componentId;
    return nullptr;
}

const char* ownerFor (const juce::String& ref)
{
    for (const auto& row : kOwners)
        if (ref == row.ref)
            return row.owner;
    return nullptr;
}

// Holds what stays the same across surfaces: the root, the schema flag and the one-time
// measurements. It keeps a plain reference to the root and is used only inside the constructor,
// while the root is alive.
class RouteBuilder
{
public:
    RouteBuilder (juce::Component& rootComponent, bool current, std::vector<Candidate> measured)
        : root (rootComponent), currentSchema (current), candidates (std::move (measured))
    {
    }

    // The caller passes the same set for all surfaces, which is how a repeated id is noticed
    // across calls.
    Route build (const juce::var& surface, const juce::Array<juce::var>& controls, std::set<juce::String>& seen)
    {
        Route route;
        route.id = surface["id"].toString();
        route.ref = surface["ref"].toString();
        route.name = surface["name"].toString();
        route.type = surface["type"].toString();
        route.frame = rectangleOf (surface["frame"]);
        if (route.id.isEmpty() || ! seen.insert (route.id).second)
            fail (texts::kDuplicateSourceSurface);
        // Must precede the binding steps: bindAction reads the state variants from this
        // projection.
        route.projection = projectionFor (controls, route.id);

        // Bindings are replaced, not merged, from bindTabCells on, so the more specific match wins
        // over plain geometry. The table owner is set before the rack, title bar and meter steps
        // so that they can overwrite it.
        bindMeasured (route);
        bindTabCells (route);
        bindAction (route);
        if (const auto* owner = ownerFor (route.ref))
            route.owner = owner;
        bindRackStrip (route);
        bindTitleBar (route);
        bindMeters (route);
        // Reached only with a legacy inventory, since checkReferences refuses this ref in a
        // current one. Bindings found by geometry may remain; the kind is what makes resolve
        // return nothing.
        if (route.ref == kDelayMenuRef)
        {
            route.reason = reasons::kDelayDivisionMenu;
            route.kind = kinds::kRenderNativeMismatch;
        }
        if (route.bindings.empty() && route.reason.isEmpty())
        {
            route.kind = kinds::kUnresolved;
            route.reason = reasons::kNoOwner;
        }
        return route;
    }

private:
    void bindMeasured (Route& route) const
    {
        // Rectangles must be equal to the pixel. Controls sharing one place are all kept, in tree
        // order, and findBound later picks whichever is showing.
        for (const auto& candidate : candidates)
            if (candidate.measured == route.frame)
                route.bindings.push_back (candidate.binding);
        if (! route.bindings.empty())
            route.kind = route.type == kDrumPadType ? kinds::kMidiKey : kinds::kParameter;
    }

    void bindTabCells (Route& route) const
    {
        for (const auto& row : kTabStrips)
            if (auto* tabs = dynamic_cast<ui044::EditorTabs*> (findComponentById (root, row.componentId)))
                for (int cell = 0; cell < row.cells; ++cell)
                    if (root.getLocalArea (tabs, tabs->tabRectangle (cell)) == route.frame)
                    {
                        route.bindings = { bindingFor (*tabs) };
                        route.cellIndex = cell;
                        route.kind = kinds::kBankCell;
                    }
    }

    void bindAction (Route& route) const
    {
        // A ref outside the table, or a component that is absent, leaves the earlier binding
        // untouched. A component that exists at the wrong place is an error and ends the
        // construction.
        const auto* componentId = actionComponentFor (route.ref);
        auto* component = componentId != nullptr ? findComponentById (root, componentId) : nullptr;
        if (component == nullptr)
            return;
        const auto rectangle = inRoot (root, *component);
        // A preview may stand in another oscillator mode when the routes are built, so under the
        // current schema its rectangle may equal a variant's frame instead of the main one.
        const bool resizes = currentSchema && component->getComponentID().endsWith (kSourcePreviewSuffix);
        if (rectangle != route.frame && ! (resizes && someVariantFrameIs (route.projection, rectangle)))
            fail (texts::kGeometryDiffersFor + route.ref);
        route.bindings = { bindingFor (*component) };
        route.kind = route.type == kDisplayType ? kinds::kDynamicDisplay : kinds::kAction;
    }

    void bindRackStrip (Route& route) const
    {
        // The frame is compared with the strip's fixed grip rectangle, not with the live
        // component, so the order of the rack at construction does not matter.
        for (const auto& strip : ui::kRackStrips)
            if (route.frame == rectangleOf (strip.grip))
                if (auto* component = findComponentById (root, ui::rackStripComponentId (strip)))
                {
                    route.bindings = { bindingFor (*component) };
                    route.kind = kinds::kRackReorder;
                    route.owner = owners::kRackReorder;
                }
    }

    void bindTitleBar (Route& route) const
    {
        auto* bar = route.ref == kTitleBarRef ? findComponentById (root, kTitleBarId) : nullptr;
        if (bar == nullptr)
            return;
        route.bindings = { bindingFor (*bar) };
        // Moves the frame into the bar's coordinates: a frame at (700, 30) with the bar at (0, 10)
        // gives (700, 20). getPosition is relative to the bar's parent, so that parent must share
        // the root's origin.
        route.paintArea = route.frame - bar->getPosition();
        route.painted = true;
        route.kind = kinds::kPresetGlass;
        route.owner = owners::kPresetGlass;
    }

    void bindMeters (Route& route) const
    {
        for (const auto& meter : kMeters)
            if (route.frame == juce::Rectangle<int> (meter.x, meter.y, meter.width, meter.height))
            {
                // The meters are bound to the root itself, so root coordinates already are
                // component coordinates and the frame serves as paint area unchanged.
                route.bindings = { bindingFor (root) };
                route.paintArea = route.frame;
                route.painted = true;
                route.kind = kinds::kMeter;
                route.owner = owners::kMeterPrefix + juce::String (meter.channel) + owners::kMeterSuffix;
            }
    }

    juce::Component& root;
    const bool currentSchema;
    const std::vector<Candidate> candidates;
};
} // namespace

ComponentRoutes::ComponentRoutes (juce::Component& rootComponent, juce::AudioProcessorValueTreeState& parameterTree,
                                  const juce::var& inventory, const juce::var& projection)
    : root (&rootComponent), parameters (parameterTree), currentSchema (readSchema (inventory["schema"]))
{
    // Both documents must have this same count. As surface ids are unique and each needs exactly
    // one control, no control can be left over without a surface.
    const auto count = currentSchema ? kCurrentSurfaceCount : kLegacySurfaceCount;
    const auto& surfaces = entriesOf (inventory, "surfaces", count);
    const auto& controls = entriesOf (projection, "controls", count);
    if (currentSchema)
        checkReferences (surfaces);

    RouteBuilder builder (rootComponent, currentSchema, measureCandidates (rootComponent, parameters));
    std::set<juce::String> seen;
    routes.reserve (count);
    for (const auto& surface : surfaces)
        routes.push_back (builder.build (surface, controls, seen));
}

juce::String ComponentRoutes::sourceIdForRef (juce::StringRef ref) const
{
    // Legacy inventories are not checked for repeated refs, so there the inventory order decides
    // which route answers.
    for (const auto& route : routes)
        if (route.ref == ref)
            return route.id;
    return {};
}
} // namespace tarvelo::skin::r25
