/*
 * Times ProjectedInteraction::mouseMove on a component tree that is built once per benchmark run.
 * Fascia lays out root, groups and leaves, describes the chosen leaves as controls in a document,
 * and hands both to the interaction with an adapter whose resolve callback leads back into the
 * Fascia. There the component is found by walking the tree or by reading byId, so comparing the
 * two modes separates the cost of the walk from the rest.
 */
#include "skin/projection/ProjectedInteraction.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

// One mouse move over a projected fascia of 200 controls in a tree of 500 components, whose
// routes walk the whole tree for every control they resolve, as measured routes do: every
// control is resolved and mapped at each move, since nothing is cached.
namespace
{
using tarvelo::skin::r25::ComponentRoutes;
using tarvelo::skin::r27::ProjectedInteraction;

// 20 groups and 20 * 24 = 480 leaves make the 500 components, root not counted. With sides of 20
// pixels the root measures 480 x 400.
constexpr int kGroups = 20, kPerGroup = 24, kControls = 200, kSide = 20;

// The same rectangle serves as frame and as quad, so mapping between them changes nothing. For r =
// (40, 0, 20, 20) the quad is (40, 0), (60, 0), (60, 20), (40, 20), clockwise from the top left.
juce::var identityControl (const juce::String& id, juce::Rectangle<int> r)
{
    auto* frame = new juce::DynamicObject();
    frame->setProperty ("x", r.getX());
    frame->setProperty ("y", r.getY());
    frame->setProperty ("width", r.getWidth());
    frame->setProperty ("height", r.getHeight());
    juce::Array<juce::var> quad;
    for (const auto& p : { r.getTopLeft(), r.getTopRight(), r.getBottomRight(), r.getBottomLeft() })
        quad.add (juce::Array<juce::var> { p.x, p.y });
    auto* control = new juce::DynamicObject();
    control->setProperty ("sourceId", id);
    control->setProperty ("ref", id);
    control->setProperty ("frameNativeDocument", juce::var (frame));
    control->setProperty ("sourcePlaneQuadFullPixels", quad);
    return juce::var (control);
}

struct Fascia
{
    // false: the routes find each component by a table, so the figure is the interaction's own.
    const bool walkTree;

    juce::Component root;
    std::vector<std::unique_ptr<juce::Component>> groups, leaves;
    juce::Array<juce::var> controls;
    std::map<juce::String, juce::Component*> byId;
    // Declared last so that it is destroyed first: its adapter captures this, and it was built on
    // the root above.
    std::unique_ptr<ProjectedInteraction> interaction;

    explicit Fascia (bool walksTree) : walkTree (walksTree)
    {
        root.setBounds (0, 0, kPerGroup * kSide, kGroups * kSide);
        for (int g = 0; g < kGroups; ++g)
        {
            auto& group = *groups.emplace_back (std::make_unique<juce::Component>());
            root.addAndMakeVisible (group);
            group.setBounds (0, g * kSide, root.getWidth(), kSide);
            for (int i = 0; i < kPerGroup; ++i)
            {
                auto& leaf = *leaves.emplace_back (std::make_unique<juce::Component>());
                group.addAndMakeVisible (leaf);
                leaf.setBounds (i * kSide, 0, kSide, kSide);
                // Takes every second leaf until there are 200, so indices 0, 2, ... 398. The last,
                // 398 = 16 * 24 + 14, is column 14 of group 16, which kLastControl relies on.
                if ((int) controls.size() < kControls && (g * kPerGroup + i) % 2 == 0)
                {
                    leaf.setComponentID ("control." + juce::String (controls.size()));
                    byId[leaf.getComponentID()] = &leaf;
                    // Leaf bounds are relative to the group and are converted to root coordinates:
                    // the last control goes from (280, 0) to (280, 320).
                    controls.add (identityControl (leaf.getComponentID(), root.getLocalArea (&group, leaf.getBounds())));
                }
            }
        }

        ProjectedInteraction::Adapter adapter;
        adapter.controlCount = (size_t) controls.size();
        adapter.resolve = [this] (juce::StringRef id) { return resolve (id); };
        adapter.sourceIdForRef = [] (juce::StringRef ref) { return juce::String (ref); };
        auto* framing = new juce::DynamicObject();
        framing->setProperty ("crop", juce::Array<juce::var> { 0, 0, root.getWidth(), root.getHeight() });
        framing->setProperty ("fullRenderSize", juce::Array<juce::var> { root.getWidth(), root.getHeight() });
        auto* document = new juce::DynamicObject();
        document->setProperty ("framing", juce::var (framing));
        document->setProperty ("controls", controls);
        interaction = std::make_unique<ProjectedInteraction> (root, std::move (adapter), juce::var (document));
        interaction->setBounds (root.getBounds());
    }

    // The whole tree, every time: a later showing match would replace an earlier one.
    ComponentRoutes::Target resolve (juce::StringRef id)
    {
        ComponentRoutes::Target target;
        // For an unknown id, operator[] inserts a null entry and the target keeps its defaults.
        if (! walkTree)
            target.component = byId[id];
        else
            visit (root, [&] (juce::Component& c) {
            // Nothing stops the walk after a match, so its cost does not depend on where the
            // control sits.
            if (c.getComponentID() == id && (target.component == nullptr || c.isShowing()))
                target.component = &c;
        });
        if (auto* c = target.component.getComponent())
        {
            target.area = c->getLocalBounds();
            // Set by hand: root is in no desktop window, so isShowing() is false for its whole
            // tree.
            target.showing = target.enabled = true;
        }
        return target;
    }

    static void visit (juce::Component& c, const std::function<void (juce::Component&)>& f)
    {
        f (c);
        for (auto* child : c.getChildren())
            visit (*child, f);
    }
};

// A plain hover: the press position and time equal the current ones, with no click and no drag.
juce::MouseEvent moveTo (juce::Component& on, juce::Point<float> at)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &on, &on, now, at, now, 0, false);
}

void mouseMove (benchmark::State& state, juce::Point<float> at, bool walkTree)
{
    Fascia fascia (walkTree);
    const auto event = moveTo (*fascia.interaction, at);
    for (auto _ : state)
        fascia.interaction->mouseMove (event);
    state.counters["controls"] = kControls;
    state.counters["components"] = kGroups + kGroups * kPerGroup;
}

// Over the last control of the document, and over a spot without one.
const juce::Point<float> kLastControl { 14.0f * kSide + 5.0f, 16.0f * kSide + 5.0f }, kNoControl { kSide + 5.0f, 5.0f };
// kNoControl is (25, 5), column 1 of group 0: an odd index, so the leaf there has no control.
BENCHMARK_CAPTURE (mouseMove, overAControl, kLastControl, true)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (mouseMove, overNothing, kNoControl, true)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (mouseMove, overAControlByTable, kLastControl, false)->Unit (benchmark::kMillisecond);
} // namespace
