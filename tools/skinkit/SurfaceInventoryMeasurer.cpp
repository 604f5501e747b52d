/*
 * Measures a component tree into two matching JSON documents, an inventory of surfaces and a
 * projection with one plane for each. The walk turns components it recognises by class, id or
 * parameter into surfaces, padding brings their number up to the count the inventory needs, and
 * only then are both documents written. A surface's place in the shared list gives its source id
 * and its index in both documents, so the order of discovery matters.
 */
#include "tools/skinkit/SurfaceInventoryMeasurer.h"

#include "editor/artboard/PianoKey.h"
#include "editor/controls/EditorTabs.h"
#include "pages/rack/EffectStrip.h"
#include "skin/projection/ComponentRouteParts.h"
#include "skin/projection/ComponentRouteTables.h"
#include "tools/skinkit/KitDocument.h"

#include <stdexcept>

namespace tarvelo::skin::kit
{
namespace
{
using r25::kActions;

struct Surface
{
    juce::String ref, name, type;
    juce::Rectangle<int> frame;
};

juce::var frameOf (juce::Rectangle<int> r)
{
    return objectOf ({ { "x", r.getX() }, { "y", r.getY() }, { "width", r.getWidth() }, { "height", r.getHeight() } });
}

juce::var quadOf (juce::Rectangle<int> r)
{
    juce::Array<juce::var> corners;
    for (const auto p : { r.getTopLeft(), r.getTopRight(), r.getBottomRight(), r.getBottomLeft() })
        corners.add (integerArray ({ p.x, p.y }));
    return corners;
}

// Null means the id belongs to no action, which lets measureComponent go on to its next test.
const char* actionRefOf (const juce::String& componentId)
{
    for (const auto& row : kActions)
        if (componentId == row.componentId)
            return row.ref;
    return nullptr;
}

const r25::TabStripRow* tabStripOf (const juce::String& componentId)
{
    for (const auto& row : r25::kTabStrips)
        if (componentId == row.componentId)
            return &row;
    return nullptr;
}

// Displays and values show; buttons and menus act.
juce::String typeOfAction (const juce::String& ref)
{
    if (ref.startsWith ("DSP-") || ref.startsWith ("VAL-"))
        return r25::kDisplayType;
    return ref.startsWith ("MENU-") ? "menu" : "button";
}

// Refs by kind, numbered in the order the walk meets them.
class SurfaceList
{
public:
    SurfaceList (juce::Component& rootComponent, const InventoryPlan& inventoryPlan)
        : root (rootComponent), plan (inventoryPlan)
    {
    }

    // Components that do not show below the root are skipped with no surface and no number used,
    // so showing or hiding one shifts the numbers of those after it.
    void measure (juce::AudioProcessorValueTreeState& parameters)
    {
        r25::visitComponents (root, [&] (juce::Component& c) {
            if (r25::isShowingBelow (root, c))
                measureComponent (c, parameters);
        });
        // Meters come from a table and not from the walk, so they follow all walked surfaces and
        // are added whatever the tree shows. Channel 0 becomes MTR-1.
        for (const auto& meter : r25::kMeters)
            add ("MTR-" + juce::String (meter.channel + 1), "output meter " + juce::String (meter.channel), "meter",
                 { meter.x, meter.y, meter.width, meter.height });
    }

    // Fills the list to exactly count surfaces. The plan's padding refs are used first, and
    // numbered SRF refs follow when they run out.
    void pad (std::size_t count)
    {
        if (surfaces.size() > count)
            throw std::invalid_argument ("the tree measures more surfaces than the inventory holds");
        auto required = plan.paddingRefs.begin();
        // Padding square i sits in column i % 400 and row i / 400, so square 401 is at (5, 5).
        for (int i = 0; surfaces.size() < count; ++i)
        {
            // A padding ref that a measured component already took is passed over, so it does not
            // appear twice.
            while (required != plan.paddingRefs.end() && used.count (*required) != 0)
                ++required;
            const auto ref = required != plan.paddingRefs.end() ? *required++ : numbered ("SRF", {});
            // 3 × 3 squares on a grid of 4: no component of the fascia has that size.
            add (ref, "unmeasured " + juce::String (i + 1), "decal", { 1 + 4 * (i % 400), 1 + 4 * (i / 400), 3, 3 });
        }
    }

    // Both lists are filled in the same turn, so a surface and its control share index, id and
    // ref. controlPath depends on this.
    MeasuredInventory write() const
    {
        MeasuredInventory result;
        juce::Array<juce::var> surfaceList, controls;
        for (int i = 0; i < static_cast<int> (surfaces.size()); ++i)
        {
            const auto& s = surfaces[static_cast<std::size_t> (i)];
            const auto id = measuredSourceId (i);
            surfaceList.add (objectOf ({ { "id", id }, { "ref", s.ref }, { "name", s.name }, { "type", s.type },
                                         { "frame", frameOf (s.frame) } }));
            controls.add (objectOf ({ { "sourceId", id }, { "ref", s.ref }, { "frameNativeDocument", frameOf (s.frame) },
                                      { "sourcePlaneQuadFullPixels", quadOf (s.frame) } }));
            result.indexOfRef.emplace (s.ref, i);
        }
        const juce::var schema = plan.legacy ? juce::var (r25::kLegacyInventorySchema) : juce::var (r25::kCurrentInventorySchema);
        result.inventory = objectOf ({ { "schema", schema }, { "surfaces", surfaceList } });
        // Frames are in the root's coordinates and nothing is scaled, so native frames and full
        // pixels are the same and the root's size is the whole render.
        const auto size = root.getLocalBounds();
        result.projection = objectOf (
            { { "framing", objectOf ({ { "crop", integerArray ({ 0, 0, size.getWidth(), size.getHeight() }) },
                                       { "fullRenderSize", integerArray ({ size.getWidth(), size.getHeight() }) } }) },
              { "controls", controls } });
        return result;
    }

private:
    // The first chain gives a component at most one surface, and its order decides: an id that is
    // both an action and a parameter counts as the action. Tab cells and grips come on top of
    // that, and a component that matches nothing adds nothing.
    void measureComponent (juce::Component& c, juce::AudioProcessorValueTreeState& parameters)
    {
        const auto id = c.getComponentID();
        // Converts to the root's coordinates at any depth: a button at (10, 10) in a title bar at
        // (40, 4) is measured at (50, 14).
        const auto frame = root.getLocalArea (&c, c.getLocalBounds());
        if (const auto* key = dynamic_cast<const ui::PianoKey*> (&c))
            add (numbered ("PAD", id), "key " + juce::String (key->note()), r25::kDrumPadType, frame);
        else if (const auto* ref = actionRefOf (id))
            add (ref, id, typeOfAction (ref), frame);
        else if (id == r25::kTitleBarId)
            add (r25::kTitleBarRef, id, r25::kDisplayType, frame);
        else if (parameters.getParameter (id) != nullptr)
            add (numbered ("CTL", id), id, "knob", frame);

        // Both the id and the class have to match, as the table knows the number of cells and the
        // component knows their rectangles.
        if (const auto* row = tabStripOf (id))
            if (auto* tabs = dynamic_cast<ui044::EditorTabs*> (&c))
                for (int cell = 0; cell < row->cells; ++cell)
                    add (numbered ("TAB", {}), id + " cell " + juce::String (cell), "tab",
                         root.getLocalArea (tabs, tabs->tabRectangle (cell)));
        if (const auto* strip = dynamic_cast<const ui::EffectStrip*> (&c))
        {
            // The grip's rectangle is taken from the spec without conversion, so the spec has to
            // give it in the root's coordinates.
            const auto& grip = strip->getSpec().grip;
            add (numbered ("GRIP", id), id + " grip", "handle", { grip.x, grip.y, grip.width, grip.height });
        }
    }

    // The plan's ref for the component, else the kind's next number.
    juce::String numbered (const char* kind, const juce::String& componentId)
    {
        // A planned ref does not advance the counter, so the numbers of the other components of
        // that kind stay without gaps. Counters start at zero, which makes the first ref end in 1.
        if (const auto planned = plan.refsById.find (componentId); planned != plan.refsById.end())
            return planned->second;
        return juce::String (kind) + "-" + juce::String (++counters[kind]);
    }

    void add (const juce::String& ref, const juce::String& name, const juce::String& type, juce::Rectangle<int> frame)
    {
        surfaces.push_back ({ ref, name, type, frame });
        used.insert (ref);
    }

    juce::Component& root;
    // Root and plan are held by reference and have to outlive the list.
    const InventoryPlan& plan;
    std::vector<Surface> surfaces;
    std::set<juce::String> used;
    std::map<juce::String, int> counters;
};
} // namespace

// The path is the form valueAtPath takes: the ref at index 7 with the field "frame" gives
// surfaces/7/frame. An unknown ref throws.
juce::String MeasuredInventory::surfacePath (const juce::String& ref, const juce::String& field) const
{
    const auto found = indexOfRef.find (ref);
    if (found == indexOfRef.end())
        throw std::invalid_argument (("no surface with ref " + ref).toStdString());
    return "surfaces/" + juce::String (found->second) + "/" + field;
}

juce::String MeasuredInventory::controlPath (const juce::String& ref, const juce::String& field) const
{
    return surfacePath (ref, field).replaceFirstOccurrenceOf ("surfaces/", "controls/");
}

juce::String MeasuredInventory::sourceIdOf (const juce::String& ref) const
{
    return valueAtPath (inventory, surfacePath (ref, "id")).toString();
}

// The conditional refs are padding, so they are in the inventory even when their components were
// not showing during the walk.
InventoryPlan currentInventoryPlan()
{
    InventoryPlan plan;
    for (const auto* ref : r25::kConditionalRefs)
        plan.paddingRefs.push_back (ref);
    return plan;
}

InventoryPlan legacyInventoryPlan()
{
    InventoryPlan plan;
    plan.legacy = true;
    plan.paddingRefs.push_back (r25::kDelayMenuRef);
    return plan;
}

MeasuredInventory measureInventory (juce::Component& root, juce::AudioProcessorValueTreeState& parameters,
                                    const InventoryPlan& plan)
{
    SurfaceList list (root, plan);
    // Measuring has to come first: padding needs the number of surfaces and the refs already
    // taken. The tree must be laid out by now, as its bounds are read here.
    list.measure (parameters);
    list.pad (plan.legacy ? r25::kLegacySurfaceCount : r25::kCurrentSurfaceCount);
    return list.write();
}

juce::String measuredSourceId (int index)
{
    // The index is written as 24 hex digits, so 26 ends in 1a after 22 zeros. Distinct indices
    // give distinct ids of equal length.
    return "r26-" + juce::String::toHexString (index).paddedLeft ('0', 24);
}
} // namespace tarvelo::skin::kit
