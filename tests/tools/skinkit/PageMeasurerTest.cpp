/*
 * Measures a real main page and compares the result with the live component tree, then turns the
 * measurement into a projection document and checks its identities and coordinates. The
 * measurement lists components by source id in page coordinates; the projection is stricter, since
 * it drops some of them and must not repeat an id or a ref. The attack knob serves as the worked
 * sample in both tests.
 */
#include "tools/skinkit/PageMeasurer.h"
#include "tools/skinkit/PageProjection.h"

#include "editor/controls/DetachedUiModel.h"
#include "pages/r73/MainPage.h"
#include "support/ParameterTreeHost.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvelo::skin::kit
{
namespace
{
constexpr const char* kAttackId = "r34-6e6e03a5e1ae80d7e86e4fa8";

// The page is built from an environment that points at the model and the tree, so those members
// are declared before it and destroyed after it. The measurement is taken once, at the end of
// construction, and does not follow later changes to the page.
struct MeasuredPage
{
    MeasuredPage()
    {
        environment.model = &model;
        environment.parameters = &tree.tree;
        page = std::make_unique<ui::r73::MainPage> (environment);
        measurement = measurePage (*page, tree.tree);
    }

    // Returns the first match, or null when the id was not measured. The pointer leads into the
    // measurement, so it lasts no longer than this object.
    [[nodiscard]] const MeasuredControl* find (const juce::String& sourceId) const
    {
        for (const auto& control : measurement)
            if (control.sourceId == sourceId)
                return &control;
        return nullptr;
    }

    state::test::ParameterTreeHost tree;
    ui::DetachedUiModel model;
    ui::ControlEnvironment environment;
    std::unique_ptr<ui::r73::MainPage> page;
    PageMeasurement measurement;
};
} // namespace

TEST (PageMeasurer, RecordsEveryComponentWithASourceIdInPageCoordinates)
{
    MeasuredPage m;
    std::size_t expected = 0;
    // A std::function rather than a plain lambda, because the body has to call itself by name to
    // reach nested children.
    std::function<void (juce::Component&)> count = [&] (juce::Component& parent) {
        for (auto* child : parent.getChildren())
        {
            expected += child->getProperties().contains ("r73.sourceId") ? 1 : 0;
            count (*child);
        }
    };
    count (*m.page);
    EXPECT_EQ (m.measurement.size(), expected);

    const auto* attack = m.find (kAttackId);
    ASSERT_NE (attack, nullptr);
    const auto* knob = m.page->findComponentBySourceId (kAttackId);
    EXPECT_EQ (attack->pageBounds, m.page->getLocalArea (knob, knob->getLocalBounds()));
    EXPECT_EQ (attack->ref, knob->getProperties()["r73.sourceRef"].toString());
    EXPECT_EQ (attack->kind, MeasuredControl::Kind::rotary);
    EXPECT_EQ (attack->parameterIds, juce::StringArray ("amp.attack"));
    EXPECT_TRUE (attack->takesClicks);

    const auto* header = m.find ("r73-one-note-header");
    ASSERT_NE (header, nullptr);
    EXPECT_EQ (header->kind, MeasuredControl::Kind::button);
    // A component with a source id but no ref and no parameter is still measured, with both fields
    // left empty.
    EXPECT_TRUE (header->ref.isEmpty());
    EXPECT_TRUE (header->parameterIds.isEmpty());
}

TEST (PageMeasurer, TheProjectionHoldsEachIdentityOnceAtTheProfilesScale)
{
    MeasuredPage m;
    const auto document = measuredProjection (m.measurement, tinyProfile());
    const auto& controls = *document["controls"].getArray();
    ASSERT_FALSE (controls.isEmpty());
    std::set<juce::String> ids, refs;
    for (const auto& control : controls)
    {
        // insert() reports false in second when the value is already in the set, so a repeated id
        // or ref fails here.
        EXPECT_TRUE (ids.insert (control["sourceId"].toString()).second);
        EXPECT_TRUE (refs.insert (control["ref"].toString()).second);
        EXPECT_FALSE (control["sourceId"].toString().startsWith ("r73-glide-bank-"));
    }
    EXPECT_EQ (ids.count ("r74-lfo-destination"), 0u);
    // The first test finds this header in the measurement; the projection leaves it out.
    EXPECT_EQ (ids.count ("r73-one-note-header"), 0u);

    for (const auto& control : controls)
    {
        if (control["sourceId"].toString() != kAttackId)
            continue;
        const auto* attack = m.find (kAttackId);
        const auto canvas = tinyProfile().toCanvas (attack->pageBounds);
        EXPECT_EQ (int (control["frameNativeDocument"]["x"]), attack->pageBounds.getX());
        // Corner 2 of the quad is the bottom right one. The quad is in canvas pixels at the
        // profile's scale, while the frame above stays in native page pixels.
        EXPECT_EQ (int (control["sourcePlaneQuadFullPixels"][2][0]), canvas.getRight());
        EXPECT_EQ (int (control["sourcePlaneQuadFullPixels"][2][1]), canvas.getBottom());
    }
    EXPECT_EQ (int (document["framing"]["fullRenderSize"][0]), tinyProfile().canvasWidth());
}
} // namespace tarvelo::skin::kit
