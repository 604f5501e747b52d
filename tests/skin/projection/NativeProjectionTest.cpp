/*
 * Checks how NativeProjection matches a document of measured controls against live components, and
 * how the interaction it creates passes mouse events to them. The constructor asks a resolver for
 * each control, drops those that are unresolved or painted, and refuses the rest if they lie
 * outside the page or differ from their measured frame. Page builds the components, the document
 * and the resolver from the same bounds, so they agree until a test disturbs one of them. Its
 * resolver reads the page's table on each call, so changes made after measuring are seen as well.
 */
#include "skin/projection/NativeProjection.h"
#include "skin/projection/ProjectionTestSupport.h"
#include "support/FailureText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace tarvelo::skin::native
{
namespace
{
namespace test = r27::test;
using Target = r25::ComponentRoutes::Target;

// The page, its document and the interaction share this size, so in these tests a press lands at
// the same coordinates on the page.
constexpr int kWidth = 400, kHeight = 300;

// A page of plain components and a resolver that finds them by source id; it counts its calls.
struct Page
{
    struct Entry
    {
        // Null stands for a control that resolves to nothing.
        juce::Component* component = nullptr;
        bool painted = false;
    };

    // Held by pointer so that a test can destroy the page while a projection made from it still
    // exists.
    std::unique_ptr<juce::Component> root = std::make_unique<juce::Component>();
    std::map<juce::String, Entry> bySourceId;
    juce::Array<juce::var> controls;
    int resolveCalls = 0;

    Page() { root->setBounds (0, 0, kWidth, kHeight); }

    // A component at bounds under the page (or under parent), and its measured control.
    juce::Component& place (juce::Component& component, const juce::String& sourceId, juce::Rectangle<int> bounds,
                            juce::Component* parent = nullptr)
    {
        // bounds are relative to the owner, while the control is recorded in page coordinates. The
        // component has to be placed under its owner, and the owner under the page, before the
        // area is converted.
        auto& owner = parent != nullptr ? *parent : *root;
        owner.addAndMakeVisible (component);
        component.setBounds (bounds);
        // The page only points to the component, which the test owns and must keep alive while it
        // can be resolved.
        bySourceId[sourceId] = { &component, false };
        controls.add (test::identityControl (sourceId, root->getLocalArea (&owner, bounds)));
        return component;
    }

    NativeProjection::Resolver resolver()
    {
        // Captures this, so the Page must stay where it is and outlive whatever holds the
        // resolver.
        return [this] (juce::StringRef sourceId, juce::StringRef) {
            // Counted before the lookup, so failed lookups count as well.
            ++resolveCalls;
            Target target;
            const auto found = bySourceId.find (juce::String (sourceId));
            if (found == bySourceId.end() || found->second.component == nullptr)
                return target;
            target.component = found->second.component;
            target.area = found->second.component->getLocalBounds();
            target.painted = found->second.painted;
            target.showing = target.enabled = true;
            return target;
        };
    }

    [[nodiscard]] juce::var document() const
    {
        return test::document ({ 0, 0, kWidth, kHeight }, { kWidth, kHeight }, controls);
    }

    NativeProjection measure() { return NativeProjection (*root, document(), resolver(), nullptr); }
};

template <typename Call>
std::string failureOf (Call&& call)
{
    // Any exception type other than std::invalid_argument is outside this helper's template
    // argument.
    return tarvelo::test::failureOf<std::invalid_argument> (std::forward<Call> (call));
}

// A live control "live" at (20, 20) and a painted one at (100, 20), both 40 × 40.
struct LiveAndPaintedPage : Page
{
    test::RecordingComponent live, painted;

    LiveAndPaintedPage()
    {
        place (live, "live", { 20, 20, 40, 40 });
        place (painted, "painted", { 100, 20, 40, 40 });
        // place() enters a component as not painted, so the flag is set afterwards.
        bySourceId["painted"].painted = true;
    }
};

// Text makes two documents comparable by content, including the order of their keys, with up to 15
// decimals.
juce::String textOf (const juce::var& document) { return juce::JSON::toString (document, false, 15); }

// The same control with its keys in reverse order.
juce::var reordered (const juce::var& control)
{
    const auto& properties = control.getDynamicObject()->getProperties();
    auto result = std::make_unique<juce::DynamicObject>();
    // Properties keep the order in which they are set, so walking backwards gives equal values but
    // different text.
    for (int i = properties.size(); --i >= 0;)
        result->setProperty (properties.getName (i), properties.getValueAt (i));
    // The var takes over the reference count, hence the release.
    return juce::var (result.release());
}
} // namespace

TEST (NativeProjection, RefusesAMissingResolverAndTooManyControlsBeforeResolvingAny)
{
    Page page;
    // More controls than are accepted. The zero count of calls below shows that the size is
    // checked before the resolver is used.
    for (int i = 0; i < 600; ++i)
        page.controls.add (test::identityControl ("c" + juce::String (i), { 0, 0, 10, 10 }));
    EXPECT_EQ (failureOf ([&] { page.measure(); }), "Native skin projection has invalid surface coverage");
    EXPECT_EQ (page.resolveCalls, 0);

    Page none;
    EXPECT_EQ (failureOf ([&] { none.measure(); }), "Native skin projection has invalid surface coverage");
    // This page has no controls either, yet the resolver's text comes back, so a missing resolver
    // is reported first.
    EXPECT_EQ (failureOf ([&] { NativeProjection (*none.root, none.document(), {}, nullptr); }),
               "Native skin projection needs a live resolver");
}

TEST (NativeProjection, DropsUnresolvedAndPaintedControlsAndExpectsTheKeptCount)
{
    LiveAndPaintedPage page;
    // Nothing resolves it, so its frame is never compared.
    page.controls.add (test::identityControl ("absent", { 1, 2, 3, 4 }));
    // Kept as text because a copied var shares its objects and would change along with them.
    const auto callersText = textOf (page.document());
    const auto document = page.document();

    // Three controls go in: one live, one painted and one unknown to the resolver. Only the first
    // is kept, and the caller's document must not shrink with it.
    const auto projection = NativeProjection (*page.root, document, page.resolver(), nullptr);
    EXPECT_EQ (textOf (document), callersText);
    ASSERT_EQ (projection.measuredProjection()["controls"].size(), 1);
    EXPECT_EQ (projection.measuredProjection()["controls"][0]["sourceId"].toString(), "live");

    const auto interaction = projection.createInteraction();
    ASSERT_EQ (interaction->controlProjections().size(), 1u);
    EXPECT_EQ (interaction->controlProjections()[0].sourceId, "live");
    EXPECT_EQ (textOf (document), callersText);

    // Now one control is painted and the other two resolve to nothing, so none is left to keep.
    page.bySourceId["live"].painted = true;
    page.bySourceId["painted"] = {};
    EXPECT_EQ (failureOf ([&] { page.measure(); }), "No measured surfaces resolve to native controls");
}

TEST (NativeProjection, RefusesControlsThatDoNotFitThePage)
{
    struct Case
    {
        const char* name;
        std::function<void (Page&, juce::Component& first, juce::Component& second)> arrange;
        const char* message;
    };
    const Case cases[] = {
        { "the page itself",
          [] (Page& page, juce::Component&, juce::Component&) { page.bySourceId["first"].component = page.root.get(); },
          "Projected control is outside its native owner" },
        { "outside the page",
          [] (Page& page, juce::Component& first, juce::Component&) { page.root->removeChildComponent (&first); },
          "Projected control is outside its native owner" },
        { "one ref twice",
          [] (Page& page, juce::Component&, juce::Component&) {
              // Index 1 is the second control placed. The object is changed inside the array, so
              // the document built later carries the change.
              page.controls.getReference (1).getDynamicObject()->setProperty ("ref", "REF-first");
          },
          "Native skin projection has duplicate source identity" },
        { "an empty ref",
          [] (Page& page, juce::Component&, juce::Component&) {
              // A single empty ref is enough for this text; no other control has one.
              page.controls.getReference (1).getDynamicObject()->setProperty ("ref", "");
          },
          "Native skin projection has duplicate source identity" },
        { "one pixel off",
          [] (Page&, juce::Component&, juce::Component& second) { second.setTopLeftPosition (101, 20); },
          "Native control frame differs from measured source plane: REF-second (second)" },
        { "one pixel wider, under a nested parent",
          [] (Page&, juce::Component&, juce::Component& second) { second.setSize (41, 40); },
          "Native control frame differs from measured source plane: REF-second (second)" },
    };
    for (const auto& c : cases)
    {
        juce::Component first, second, holder;
        Page page;
        page.root->addAndMakeVisible (holder);
        // The holder starts at x = 50, so the second component at x = 50 inside it is measured at
        // x = 100 on the page. Its frame matches only if parent offsets are added up.
        holder.setBounds (50, 0, 200, 100);
        page.place (first, "first", { 20, 20, 40, 40 });
        page.place (second, "second", { 50, 20, 40, 40 }, &holder);
        // Runs after everything is placed and measured, so it disturbs one side of a pair that
        // agreed.
        c.arrange (page, first, second);
        EXPECT_EQ (failureOf ([&] { page.measure(); }), c.message) << c.name;
    }
}

TEST (NativeProjection, CreatingAnInteractionNeedsThePage)
{
    juce::Component knob;
    Page page;
    page.place (knob, "knob", { 20, 20, 40, 40 });
    const auto projection = page.measure();
    page.root->removeChildComponent (&knob);
    // The projection outlives its page here, and asking it for an interaction must end in an
    // exception, not in the use of a destroyed component.
    page.root.reset();
    EXPECT_EQ (failureOf ([&] { (void) projection.createInteraction(); }), "Native skin page has been destroyed");
}

TEST (NativeProjection, TheInteractionReadsOnlyTheMeasuredDocument)
{
    juce::Component knob, other;
    Page page;
    page.place (knob, "knob", { 20, 20, 40, 40 });
    // Resolves to nothing and is dropped, which makes the page's own document differ from the
    // measured one.
    page.controls.add (test::identityControl ("gone", { 0, 0, 5, 5 }));
    const auto projection = page.measure();
    const auto interaction = projection.createInteraction();

    EXPECT_TRUE (interaction->parseProjectionDocument (projection.measuredProjection()));
    // A clone shares no objects with the original, so acceptance depends on content and not on
    // identity.
    EXPECT_TRUE (interaction->parseProjectionDocument (projection.measuredProjection().clone()));

    auto keysReordered = projection.measuredProjection().clone();
    // Same values, other key order: the comparison is strict enough to refuse even this.
    keysReordered.getDynamicObject()->setProperty ("controls",
                                                   juce::Array<juce::var> { reordered (keysReordered["controls"][0]) });
    const juce::var refused[] = { page.document(), keysReordered };
    for (const auto& document : refused)
    {
        EXPECT_FALSE (interaction->parseProjectionDocument (document));
        EXPECT_EQ (interaction->lastError(), "Skin projection replacement needs a new measured adapter");
    }
    // A refused document leaves the existing projections in place.
    EXPECT_EQ (interaction->controlProjections().size(), 1u);
}

TEST (NativeProjection, TheAdapterResolvesOnlyKeptControlsInsideThePage)
{
    LiveAndPaintedPage page;
    auto& knob = page.live;
    juce::Component stage;
    stage.setBounds (0, 0, kWidth, kHeight);
    // The page and the interaction are siblings on the stage. The interaction is added later and
    // so lies on top.
    stage.addAndMakeVisible (*page.root);

    // The projection is a temporary, so the interaction has to work after it is gone.
    const auto interaction = page.measure().createInteraction();
    stage.addAndMakeVisible (*interaction);
    interaction->setBounds (stage.getLocalBounds());
    const auto press = [&] (juce::Point<float> at) {
        interaction->mouseDown (test::mouseOn (*interaction, at, at));
        interaction->mouseUp (test::mouseOn (*interaction, at, at));
    };

    // The middle of the live control, which covers 20 to 60 on both axes.
    press ({ 40, 40 });
    EXPECT_TRUE (knob.last (test::RecordingComponent::Kind::down).has_value());
    EXPECT_TRUE (interaction->projectedBoundsOf (&knob).getWidth() > 0);

    // The resolver would now accept this control, but it was dropped when the page was measured,
    // so a press on its middle at (120, 40) does not reach it.
    page.bySourceId["painted"].painted = false;
    press ({ 120, 40 });
    EXPECT_FALSE (page.painted.last (test::RecordingComponent::Kind::down).has_value());

    // A kept control that has left the page no longer resolves.
    knob.received.clear();
    // Moved to the stage with the same bounds, so only its parent has changed and a matching
    // position cannot be enough. The record was cleared first, because the earlier press would
    // still be in it.
    page.root->removeChildComponent (&knob);
    stage.addAndMakeVisible (knob);
    knob.setBounds (20, 20, 40, 40);
    press ({ 40, 40 });
    EXPECT_FALSE (knob.last (test::RecordingComponent::Kind::down).has_value());
}
} // namespace tarvelo::skin::native
