/*
 * Checks the table that ComponentRoutes builds from a measured inventory: for each surface its
 * kind, bindings, owner text, paint area and reason. Each test calls measure() on the fixture's
 * component tree, passes the result to build(), and reads single routes by reference or name
 * through route(). A surface that can't be bound still gets a route, with a reason and no target,
 * so callers have to be ready for an empty resolve().
 */
#include "ComponentRoutesFixture.h"

#include <set>

namespace tarvelo::skin::r25::test
{
TEST_F (ComponentRoutesFixture, EverySurfaceGetsTheKindOfWhatItBindsTo)
{
    const auto routes = build (measure());
    struct Row
    {
        const char* refOrName;
        const char* kind;
        const char* componentId; // of the first binding
    };
    // A key has no component id and is told apart by its note, so its row is empty there. Both
    // meters name the root, which paints them itself. Bank cells are checked further down.
    const Row rows[] {
        { "osc1.level", kinds::kParameter, "osc1.level" },
        { "osc1.filter", kinds::kParameter, "osc1.filter" },
        { "delay.time", kinds::kParameter, "delay.time" },
        { "PAD-3", kinds::kMidiKey, "" },
        { "BU-005", kinds::kAction, "preset.previous" },
        { "BU-012", kinds::kAction, "lfo.save" },
        { "MENU-159", kinds::kAction, "envelope.source" },
        { "VAL-001", kinds::kDynamicDisplay, "preset.display" },
        { "DSP-003", kinds::kDynamicDisplay, "osc1.source.preview" },
        { "DSP-009", kinds::kDynamicDisplay, "output.scope" },
        { "DSP-011", kinds::kDynamicDisplay, "lfo.curve" },
        { "DSP-017", kinds::kDynamicDisplay, "envelope.lower.curve" },
        { "rack.strip.delay grip", kinds::kRackReorder, "rack.strip.delay" },
        { "rack.strip.sat grip", kinds::kRackReorder, "rack.strip.sat" },
        { "DSP-001", kinds::kPresetGlass, "title.bar" },
        { "MTR-1", kinds::kMeter, "quorvane.artboard" },
        { "MTR-2", kinds::kMeter, "quorvane.artboard" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.refOrName);
        const auto& r = route (*routes, row.refOrName);
        EXPECT_EQ (r.kind, row.kind);
        // An ASSERT, since front() below needs at least one binding.
        ASSERT_FALSE (r.bindings.empty());
        EXPECT_EQ (r.bindings.front().componentId, row.componentId);
        EXPECT_TRUE (r.reason.isEmpty());
    }

    // Cells of all four strips, each cell once.
    std::set<std::pair<juce::String, int>> cells;
    // The set merges routes that claim the same cell, so a doubled cell can't stand in for a
    // missing one.
    for (const auto& r : routes->getRoutes())
        if (r.kind == kinds::kBankCell)
            cells.insert ({ r.bindings.front().componentId, r.cellIndex });
    EXPECT_EQ (cells.size(), 10u);
    // The total alone wouldn't tell which cell is absent; this names the strip and the cell.
    for (const auto& strip : kTabStrips)
        for (int cell = 0; cell < strip.cells; ++cell)
            EXPECT_EQ (cells.count ({ strip.componentId, cell }), 1u) << strip.componentId << " " << cell;

    const auto& key = route (*routes, "PAD-3");
    // Pads count from 1 and notes from kFirstKey, so the third pad is two above it. Bindings that
    // aren't keys carry -1.
    EXPECT_EQ (key.bindings.front().midiNote, kit::RouteFascia::kFirstKey + 2);
    EXPECT_EQ (route (*routes, "osc1.level").bindings.front().midiNote, -1);
}

TEST_F (ComponentRoutesFixture, OwnersPaintAreasAndReasonsAreTheTables)
{
    const auto routes = build (measure());
    EXPECT_EQ (route (*routes, "DSP-004").owner, owners::kOscillatorPreview);
    // The comparison above uses the same constant on both sides and would pass whatever it said;
    // this pins part of its wording.
    EXPECT_TRUE (route (*routes, "DSP-004").owner.contains ("from208 to128"));
    EXPECT_EQ (route (*routes, "DSP-009").owner, owners::kOutputScope);
    EXPECT_EQ (route (*routes, "MENU-038").owner, owners::kLfoPanel);
    EXPECT_EQ (route (*routes, "DSP-016").owner, owners::kUpperEnvelope);
    EXPECT_EQ (route (*routes, "DSP-017").owner, owners::kLowerEnvelope);
    EXPECT_EQ (route (*routes, "MENU-159").owner, owners::kEnvelopeSource);
    EXPECT_EQ (route (*routes, "VAL-001").owner, owners::kPresetIdentity);
    // An action without an owner entry has an empty owner, which is no error: the route still has
    // its kind and binding.
    EXPECT_EQ (route (*routes, "BU-005").owner, juce::String());
    EXPECT_EQ (route (*routes, "rack.strip.mod grip").owner, owners::kRackReorder);
    EXPECT_EQ (route (*routes, "DSP-001").owner, owners::kPresetGlass);
    EXPECT_EQ (route (*routes, "MTR-1").owner,
               "Artboard::paintMeters/channel0 with UiModel::getOutputMeterLevel and existing peak hold");
    EXPECT_EQ (route (*routes, "MTR-2").owner,
               "Artboard::paintMeters/channel1 with UiModel::getOutputMeterLevel and existing peak hold");

    // The title bar's glass lies inside the bar; a meter's inside the root.
    const auto& glass = route (*routes, "DSP-001");
    EXPECT_TRUE (glass.painted);
    // A paint area is relative to the component that paints it, so the bar's position is taken off
    // the surface's frame. The meter below belongs to the root, so its numbers are root
    // coordinates.
    EXPECT_EQ (glass.paintArea, glass.frame - fascia->titleBar.getPosition());
    const auto& meter = route (*routes, "MTR-2");
    EXPECT_TRUE (meter.painted);
    EXPECT_EQ (meter.paintArea, juce::Rectangle<int> (1908, 206, 20, 220));

    // Nothing in the tree matches this surface. Its route stays in the table with the reason, and
    // resolving it gives no component instead of failing.
    const auto& unmatched = route (*routes, "SRF-1");
    EXPECT_EQ (unmatched.kind, kinds::kUnresolved);
    EXPECT_EQ (unmatched.reason, "No exact existing native component or paint owner was established.");
    EXPECT_TRUE (unmatched.bindings.empty());
    EXPECT_TRUE (routes->resolve (unmatched.id).component == nullptr);

    // Routes keep inventory order, with the surface's own fields and its projection control.
    const auto& first = routes->getRoutes().front();
    EXPECT_EQ (first.id, kit::measuredSourceId (0));
    // The route carries the control's projection from the measured document, and the matching id
    // shows that it is the one for this surface.
    EXPECT_EQ (first.projection["sourceId"].toString(), first.id);
}

TEST_F (ComponentRoutesFixture, TheLegacyDelayMenuIsARenderMismatchThatResolvesToNothing)
{
    // Only the legacy inventory plan has this menu as a surface of its own, so the default
    // measure() wouldn't do.
    const auto routes = build (measure (kit::legacyInventoryPlan()));
    const auto& menu = route (*routes, kDelayMenuRef);
    EXPECT_EQ (menu.kind, kinds::kRenderNativeMismatch);
    EXPECT_EQ (menu.reason, reasons::kDelayDivisionMenu);
    EXPECT_TRUE (menu.reason.startsWith ("The render contains a separate DELAY DIVISION menu"));
    // Everything in the target is empty, the projection included, so a caller can't draw or edit
    // through a surface that has no native counterpart.
    const auto target = routes->resolve (menu.id);
    EXPECT_TRUE (target.component == nullptr);
    EXPECT_TRUE (target.parameterIds.isEmpty());
    EXPECT_TRUE (target.projection.isVoid());
    // The other surfaces bind as in the current schema.
    EXPECT_EQ (route (*routes, "BU-005").kind, kinds::kAction);
}
} // namespace tarvelo::skin::r25::test
