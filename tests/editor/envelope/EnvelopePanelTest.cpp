/*
 * Drives the envelope editor without a window: a rig supplies a model, a look and a parent
 * component, and the tests write control values or send mouse releases, then read back which
 * graphs, captions and controls are shown. A value written straight into the model reaches the
 * panel at its next refresh or selection change. The compact panel opens an expanded one in the
 * same parent, and the two share one selection. Closing the expanded panel is posted, so its
 * effect shows after the message queue is pumped.
 */
#include "editor/envelope/EnvelopePanel.h"

#include "../controls/ControlRig.h"
#include "editor/controls/ControlClicks.h"
#include "editor/envelope/EnvelopeCaption.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace tarvelo::ui044
{
using ui::test::ControlRig;

namespace
{
// Indices into the model's value array, which holds normalised values. A choice is stored as step
// / last step, so 0.8 in filter 1's source is step 4 of 5.
constexpr preview::Control kFilter1Source = 386, kFilter2Source = 387, kFilter2Link = 231;

// Members are built in the order written and destroyed in reverse, so the panel goes before the
// parent that shows it and before the look and environment it was given.
struct PanelRig
{
    PanelRig()
    {
        parent.setSize (1000, 900);
        parent.addAndMakeVisible (panel);
        panel.setBounds (0, 0, 276, 460);
    }

    // One tab release inside tab i of a strip.
    static void pickTab (EditorTabs& tabs, int i)
    {
        // The release goes straight to the strip with no press before it. The press position
        // equals the release position and the drag flag is false, so the event describes a plain
        // click.
        const auto at = tabs.tabRectangle (i).getCentre().toFloat();
        tabs.mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                        &tabs, &tabs, juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1, false));
    }

    // isVisible reads a component's own flag, so the count works although nothing here is on the
    // desktop.
    static int visibleCount (const std::vector<juce::Component*>& controls)
    {
        return (int) std::count_if (controls.begin(), controls.end(), [] (auto* c) { return c->isVisible(); });
    }

    ControlRig rig;
    wireframe::QuorvaneLookAndFeel look;
    // The look is in the environment before the panel builds its handles.
    bool withLook = (rig.environment.lookAndFeel = &look) != nullptr;
    juce::Component parent;
    EnvelopePanel panel { rig.environment, rig.host, false };
};
} // namespace

TEST (EnvelopePanel, AmpHidesTheFilterChoicesAndShowsTheAmplifier)
{
    PanelRig r;
    EXPECT_EQ (r.panel.getComponentID(), "envelope.editor");
    EXPECT_FALSE (r.panel.getTargetTabs().isVisible());
    EXPECT_FALSE (r.panel.getSourceAction().isVisible());
    EXPECT_EQ (r.panel.getUpperGraph().getView(), 0);
    EXPECT_EQ (r.panel.getLowerGraph().getView(), 3);
    EXPECT_EQ (r.panel.getUpperGraph().getComponentID(), "envelope.upper.curve");
    EXPECT_EQ (r.panel.getExpandAction().getLabel(), "EDIT");
    // The controls of hidden views exist too and must be invisible: the upper row shows view 0,
    // the lower row view 3.
    for (int view = 0; view < kNumEnvelopeViews; ++view)
    {
        EXPECT_EQ (PanelRig::visibleCount (r.panel.getControls (0, view)), view == 0 ? 4 : 0) << view;
        EXPECT_EQ (r.panel.getCaption (0, view).isVisible(), view == 0);
        EXPECT_EQ (r.panel.getModSourceHandle (1, view)->isVisible(), view == 3);
    }
    const auto& boxes = r.panel.getControls (1, 3);
    // The boxes are 58 wide at a step of 62, so they start at 16, 78, 140 and 202, and the last
    // ends at 260, 16 short of the panel's right edge.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ (boxes[(size_t) j]->getBounds(), juce::Rectangle<int> (16 + 62 * j, 426, 58, 24));
    EXPECT_EQ (r.panel.getModSourceHandle (0, 0)->getBounds(), juce::Rectangle<int> (0, 42, 16, 18));
    // A reference cast throws on a caption of another type, which fails the test. View 4's caption
    // has its text even while hidden.
    EXPECT_EQ (dynamic_cast<EnvelopeCaption&> (r.panel.getCaption (0, 4)).getText(), "FILTER ENV 3");
}

// With the source at step 0 no envelope drives the filter, so the upper row falls back to filter
// 1's own view and is disabled. The lower row does not depend on that source and stays enabled.
TEST (EnvelopePanel, SourceOffShowsTheFiltersOwnEnvelopeDisabled)
{
    PanelRig r;
    r.rig.model.values[kFilter1Source] = 0.0f;
    PanelRig::pickTab (r.panel.getFamilyTabs(), 1);
    EXPECT_TRUE (r.panel.getTargetTabs().isVisible());
    EXPECT_EQ (r.panel.getSourceAction().getLabel(), juce::String (juce::CharPointer_UTF8 ("OFF \xe2\x96\xbe")));
    EXPECT_EQ (r.panel.getUpperGraph().getView(), 1);
    EXPECT_FALSE (r.panel.getUpperGraph().isEnabled());
    for (auto* c : r.panel.getControls (0, 1))
        EXPECT_FALSE (c->isEnabled());
    EXPECT_TRUE (r.panel.getLowerGraph().isEnabled());
    for (auto* c : r.panel.getControls (1, 3))
        EXPECT_TRUE (c->isEnabled());

    r.rig.model.values[kFilter1Source] = 0.8f; // ENV1
    // 0.8 * 5 = 4, and source 4 is drawn by view 3. The model was written directly, so the panel
    // must be told to read it again.
    r.panel.refresh();
    EXPECT_EQ (r.panel.getUpperGraph().getView(), 3);
    EXPECT_TRUE (r.panel.getUpperGraph().isEnabled());
}

TEST (EnvelopePanel, FilterTwoFollowsItsLinkAndChoicesWriteTheMenusFilter)
{
    PanelRig r;
    // At the first step of filter 2's source the link decides: on gives filter 1's envelope (view
    // 1), off gives filter 2's own (view 2).
    r.rig.model.values[kFilter2Source] = 0.0f;
    r.rig.model.values[kFilter2Link] = 1.0f;
    r.panel.setFamily (1);
    r.panel.setFilter (1);
    EXPECT_EQ (r.panel.getSource(), 1);
    EXPECT_EQ (r.panel.getUpperGraph().getView(), 1);
    r.rig.model.values[kFilter2Link] = 0.0f;
    r.panel.refresh();
    EXPECT_EQ (r.panel.getUpperGraph().getView(), 2);

    // The shown filter changes before the choice arrives. The choice carries its own filter index,
    // so it writes filter 2's control and leaves filter 1 selected.
    r.panel.setFilter (0);
    r.panel.applySourceChoice (1, 3); // chosen while filter 2 was shown
    EXPECT_FLOAT_EQ (r.rig.model.values[kFilter2Source], 4.0f / 6.0f);
    EXPECT_EQ (r.panel.getFilterIndex(), 0);
    EXPECT_TRUE (r.rig.model.log.faults().empty());
}

TEST (EnvelopePanel, EditOpensOneExpandedPanelThatSharesTheSelection)
{
    PanelRig r;
    // Starts as true so that the check below also fails if the callback never runs.
    bool childExisted = true;
    r.panel.onOpenExpanded = [&] { childExisted = r.panel.getExpandedChild() != nullptr; };
    r.panel.openExpanded();
    auto* child = r.panel.getExpandedChild();
    ASSERT_NE (child, nullptr);
    EXPECT_FALSE (childExisted);
    r.panel.openExpanded();
    EXPECT_EQ (r.panel.getExpandedChild(), child);
    EXPECT_EQ (child->getComponentID(), "envelope.expanded");
    EXPECT_EQ (child->getParentComponent(), &r.parent);
    EXPECT_TRUE (child->isOpaque() && child->isAlwaysOnTop() && ui::isOnDarkEditor (*child));
    EXPECT_EQ (child->getExpandAction().getLabel(), juce::String (juce::CharPointer_UTF8 ("\xc3\x97")));
    EXPECT_EQ (child->getWidth(), 784);
    EXPECT_EQ (child->getHeight(), 740);
    const auto& knobs = child->getControls (0, 0);
    ASSERT_EQ (knobs.size(), 7u);
    EXPECT_EQ (knobs[4]->getBounds(), juce::Rectangle<int> (482, 264, 44, 44));

    // Picks made in the child must reach the compact panel: first the filter family, then the
    // second utility tab, which puts view 5 in both lower graphs.
    PanelRig::pickTab (child->getFamilyTabs(), 1);
    PanelRig::pickTab (child->getUtilityTabs(), 1);
    EXPECT_EQ (r.panel.getFamily(), 1);
    EXPECT_EQ (r.panel.getFamilyTabs().getSelectedTab(), 1);
    EXPECT_EQ (r.panel.getLowerGraph().getView(), 5);
    EXPECT_EQ (child->getLowerGraph().getView(), 5);
    EXPECT_TRUE (child->getSourceAction().getLabel().startsWith (juce::CharPointer_UTF8 ("SOURCE \xc2\xb7 ")));

    // In the expanded panel this button closes. It belongs to the component being removed, so
    // deleting that inside the button's own mouseUp would return into a dead object. After the
    // pump below, child dangles and must not be used.
    child->getExpandAction().mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 12.0f, 12.0f }, {}, 1.0f,
                                                        0.0f, 0.0f, 0.0f, 0.0f, &child->getExpandAction(), &child->getExpandAction(),
                                                        juce::Time::getCurrentTime(), { 12.0f, 12.0f }, juce::Time::getCurrentTime(), 1,
                                                        false));
    EXPECT_NE (r.panel.getExpandedChild(), nullptr) << "the close is posted";
    tarvelo::test::pumpPendingMessages();
    EXPECT_EQ (r.panel.getExpandedChild(), nullptr);
}

TEST (EnvelopePanel, ClosePostedAfterThePanelIsGoneDoesNothing)
{
    auto r = std::make_unique<PanelRig>();
    r->panel.openExpanded();
    // Copied out, because the callback is a member of the child. The rig is on the heap so that it
    // can be destroyed between the post and its delivery.
    auto close = r->panel.getExpandedChild()->onClose;
    close();
    r.reset();
    tarvelo::test::pumpPendingMessages();
    SUCCEED();
}

// PanelRig would add the panel to a parent. The expanded panel is put into that parent, so without
// one there is nowhere to open it.
TEST (EnvelopePanel, NoChildWithoutAParent)
{
    ControlRig rig;
    EnvelopePanel panel (rig.environment, rig.host, false);
    panel.openExpanded();
    EXPECT_EQ (panel.getExpandedChild(), nullptr);
}

TEST (EnvelopePanel, GraphsFillLightInTheCompactPanelAndDarkInTheExpandedOne)
{
    PanelRig r;
    r.panel.openExpanded();
    // Paints the panel with its children into a cleared image of its own size, so the point is in
    // panel coordinates.
    const auto fillAt = [] (juce::Component& panel, juce::Point<int> at) {
        juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
        juce::Graphics g (image);
        panel.paintEntireComponent (g, true);
        return image.getPixelAt (at.x, at.y);
    };
    // Inside the upper plot, away from the grid and the curve.
    EXPECT_EQ (fillAt (r.panel, { 230, 190 }), juce::Colour (0xfff5f5f5));
    EXPECT_EQ (fillAt (*r.panel.getExpandedChild(), { 700, 235 }), juce::Colour (0xff111413));
}

TEST (EnvelopePanel, ValueTexts)
{
    // Inputs are real values, not normalised ones. Times are in seconds: 0.012 is shown in
    // milliseconds and 1.5 in seconds, sustain becomes a percentage and a curve stays a plain
    // number.
    struct Case
    {
        int control;
        float real;
        const char* text;
    };
    for (const auto c : { Case { attackControl, 0.012f, "12.0ms" }, Case { decayControl, 1.5f, "1.50s" },
                          Case { sustainControl, 0.5f, "50.0%" }, Case { releaseCurveControl, 0.25f, "0.25" } })
        EXPECT_EQ (envelopeValueText (c.control, c.real), c.text);
}
} // namespace tarvelo::ui044
