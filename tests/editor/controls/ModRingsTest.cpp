/*
 * Places a knob and a value box on a small artboard, writes matrix rows and ticks ModRings to see
 * which rings appear, where they sit and what state they carry. Each tick reads the rows, the
 * knob's value and its modulated value afresh, so a test changes the rig and then ticks. A ring
 * lives as long as some row targets its knob, and repaints only when the key made from its state
 * changes. The last test checks that key by itself, without any components.
 */
#include "editor/controls/ModRings.h"
#include "editor/controls/ParameterValue.h"

#include "ControlRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvelo::ui
{
namespace
{
// The parameter index and the matrix destination are separate numberings: the knob is looked up by
// 28, while rows target it as 4. The matrix's destinations table links the two.
constexpr preview::Control kCutoff = 28;
constexpr preview::Control kResonance = 29;
constexpr int kCutoffDestination = 4;
constexpr int kResonanceDestination = 5;

// artboard > panel at (100, 50) > cutoff knob at (10, 20, 40, 40); a value box on resonance.
struct Board
{
    Board()
    {
        rig.matrix.destinations[kCutoff] = kCutoffDestination;
        rig.matrix.destinations[kResonance] = kResonanceDestination;
        artboard.setSize (600, 400);
        panel.setBounds (100, 50, 200, 200);
        knob.setBounds (10, 20, 40, 40);
        box.setBounds (60, 20, 60, 20);
        artboard.addAndMakeVisible (panel);
        panel.addAndMakeVisible (knob);
        panel.addAndMakeVisible (box);
        // This comes last because the index is collected from the finished component tree, with
        // the matrix's destinations already filled in.
        knobs.collectRotaries (artboard, &rig.matrix);
    }

    // Writes straight into the matrix's view, which tick passes on. The rig's own snapshot and row
    // cache stay untouched, as the rings are not given them.
    void setRow (int row, int source, int destination, float depth, bool mode = false)
    {
        rig.matrix.view.rows[(size_t) row] = { source, destination, depth, mode };
    }

    void tick() { rings.updateModRings (knobs, rig.matrix.view, rig.matrix, &rig.model, look); }

    test::ControlRig rig;
    wireframe::QuorvaneLookAndFeel look;
    juce::Component artboard, panel;
    ParameterRotary knob { rig.environment, kCutoff };
    ui044::ParameterValue box { rig.environment, kResonance, "RES" };
    RotaryIndex knobs;
    // Declared last so that it is destroyed first, while the artboard that holds its rings as
    // children still exists.
    ModRings rings { artboard };
};
} // namespace

TEST (ModRings, ARingFollowsTheKnobsRowsAndGoesWithTheLast)
{
    Board board;
    board.tick();
    EXPECT_EQ (board.rings.ringFor (kCutoff), nullptr);

    board.rig.model.values[kCutoff] = 0.25f;
    board.rig.matrix.modulatedValues[kCutoff] = 0.4f;
    board.setRow (3, 1, kCutoffDestination, 50.0f);
    board.tick();
    auto* ring = board.rings.ringFor (kCutoff);
    ASSERT_NE (ring, nullptr);
    EXPECT_EQ (ring->getParentComponent(), &board.artboard);
    EXPECT_EQ (ring->getComponentID(), "mod.ring.28");
    // The knob's origin on the artboard is (100 + 10, 50 + 20) = (110, 70). The ring reaches 8 px
    // beyond its 40 px square on each side, which gives (102, 62) and a size of 40 + 16 = 56.
    EXPECT_EQ (ring->getBounds(), juce::Rectangle<int> (102, 62, 56, 56));
    EXPECT_TRUE (ring->isVisible());
    bool clicks = true, childClicks = true;
    ring->getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks) << "the knob below keeps its mouse";
    EXPECT_FLOAT_EQ (ring->state().value, 0.25f);
    EXPECT_FLOAT_EQ (ring->state().depth, 0.5f);
    EXPECT_FLOAT_EQ (ring->state().modulatedValue, 0.4f);
    EXPECT_TRUE (ring->state().assigned);
    EXPECT_EQ (ring->state().extraCount, 0);

    const auto key = ring->storedKey();
    const auto repaints = ring->repaintCount();
    board.tick();
    EXPECT_EQ (ring->storedKey(), key);
    EXPECT_EQ (ring->repaintCount(), repaints) << "nothing changed, nothing repainted";

    // A row's depth is in percent: -150 would be -1.5, and the ring limits it to -1.
    board.setRow (3, 1, kCutoffDestination, -150.0f, true);
    board.rig.matrix.modulatedValues[kCutoff] = 0.1f;
    board.tick();
    EXPECT_FLOAT_EQ (ring->state().depth, -1.0f);
    EXPECT_TRUE (ring->state().mode);
    EXPECT_FLOAT_EQ (ring->state().modulatedValue, 0.1f);
    EXPECT_NE (ring->storedKey(), key);
    EXPECT_EQ (ring->repaintCount(), repaints + 1);

    // A second row on the same knob adds no second ring. It is counted in extraCount, and the
    // lowest row, 3, still sets the depth.
    board.setRow (7, 2, kCutoffDestination, 20.0f);
    board.tick();
    EXPECT_EQ (ring->state().extraCount, 1);
    EXPECT_FLOAT_EQ (ring->state().depth, -1.0f) << "the first row sets the depth";

    // With row 3 cleared, row 7 becomes the first and its 20 percent shows as 0.2. The pointer
    // must stay the same, since the ring is updated and not rebuilt.
    board.rig.matrix.view.rows[3] = {};
    board.tick();
    ASSERT_EQ (board.rings.ringFor (kCutoff), ring);
    EXPECT_FLOAT_EQ (ring->state().depth, 0.2f);
    board.rig.matrix.view.rows[7] = {};
    board.tick();
    EXPECT_EQ (board.rings.ringFor (kCutoff), nullptr);
    // Only the panel is left, so the ring was also taken off the artboard and not merely forgotten
    // by ringFor.
    EXPECT_EQ (board.artboard.getNumChildComponents(), 1);
}

TEST (ModRings, OnlyKnobsGetRingsAndARingFollowsTheKnobsVisibility)
{
    Board board;
    board.setRow (0, 1, kResonanceDestination, 40.0f);
    board.setRow (1, 1, kCutoffDestination, 40.0f);
    // A hidden knob keeps its ring, which is hidden with it, so the ring can be found but not
    // seen.
    board.knob.setVisible (false);
    board.tick();
    EXPECT_EQ (board.rings.ringFor (kResonance), nullptr) << "a value box gets no ring";
    ASSERT_NE (board.rings.ringFor (kCutoff), nullptr);
    EXPECT_FALSE (board.rings.ringFor (kCutoff)->isVisible());
}

TEST (ModRingChangeKey, EachFieldChangesTheKeyAndTheExtraCountStopsAt31)
{
    const ModRingState base { 0.5f, 0.25f, 0.5f, false, true, false, 2 };
    struct Case
    {
        const char* field;
        ModRingState state;
    };
    auto with = [&] (auto change) { auto s = base; change (s); return s; };
    const std::vector<Case> cases {
        { "value", with ([] (ModRingState& s) { s.value = 0.6f; }) },
        { "depth", with ([] (ModRingState& s) { s.depth = -0.25f; }) },
        { "modulatedValue", with ([] (ModRingState& s) { s.modulatedValue = 0.7f; }) },
        { "mode", with ([] (ModRingState& s) { s.mode = true; }) },
        { "assigned", with ([] (ModRingState& s) { s.assigned = false; }) },
        { "hot", with ([] (ModRingState& s) { s.hot = true; }) },
        { "extraCount", with ([] (ModRingState& s) { s.extraCount = 3; }) },
    };
    // Keys are gathered as the cases run, so each new one is compared with the base and with the
    // earlier cases. Two different fields that led to the same key would fail too.
    std::vector<std::int64_t> keys { changeKey (base) };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.field);
        const auto key = changeKey (c.state);
        for (const auto other : keys)
            EXPECT_NE (key, other);
        keys.push_back (key);
    }

    // Counts from 31 upwards share one key, so going from 31 to 40 extra rows asks for no repaint.
    EXPECT_EQ (changeKey (with ([] (ModRingState& s) { s.extraCount = 40; })),
               changeKey (with ([] (ModRingState& s) { s.extraCount = 31; })));
    // NaN is keyed as 0, which gives it a stable key although it never compares equal to itself.
    EXPECT_EQ (changeKey (with ([] (ModRingState& s) { s.modulatedValue = std::nanf (""); })),
               changeKey (with ([] (ModRingState& s) { s.modulatedValue = 0.0f; })));
    // Values far below the range must not turn the key negative.
    EXPECT_GE (changeKey ({ -5.0f, -5.0f, -5.0f, false, false, false, 0 }), 0);
}
} // namespace tarvelo::ui
