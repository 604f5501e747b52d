/*
 * Runs the matrix page on a real TarveloAudioProcessor instead of a counting model, and checks
 * that edits made in a row arrive in the processor's parameters and undo history. The processor
 * serves as both UI model and matrix model, and its rows must be passed to the page again after
 * being changed directly.
 */
#include "pages/matrix/ModMatrixPage.h"
#include "pages/matrix/ModMatrixRow.h"
#include "processor/TarveloAudioProcessor.h"

#include "editor/controls/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
// The id must exist, since getRawParameterValue returns null for an unknown one.
float plain (TarveloAudioProcessor& p, const char* id) { return p.parameters.getRawParameterValue (id)->load(); }

struct ProcessorPage
{
    ProcessorPage()
    {
        environment.model = &processor;
        environment.parameters = &processor.parameters;
        page = std::make_unique<ModMatrixPage> (environment, &processor, false);
        page->setBounds (0, 0, 1888, 796);
        page->setMatrixState (processor.getRows());
    }

    // Declared before the page so that it is destroyed after it, as the page keeps pointers into
    // it.
    TarveloAudioProcessor processor;
    ControlEnvironment environment;
    std::unique_ptr<ModMatrixPage> page;
};

TEST (ModMatrixPageOnTheProcessor, AssigningASourceWritesTheRowsMatrixParameters)
{
    ProcessorPage rig;
    rig.page->getRow (3).applySourceMenuResult (2); // LFO 1
    // Menu result 2 means source 1, and row index 3 is the parameter group numbered 04.
    EXPECT_FLOAT_EQ (plain (rig.processor, "matrix04.source"), 1.0f);
    EXPECT_FLOAT_EQ (plain (rig.processor, "matrix04.dest"), 0.0f);
    EXPECT_NEAR (plain (rig.processor, "matrix04.depth"), 25.0f, 0.05f);
    EXPECT_FLOAT_EQ (plain (rig.processor, "matrix04.mode"), 0.0f);
    const auto row = rig.processor.getRows().rows[3];
    EXPECT_EQ (row.source, 1);
    EXPECT_NEAR (row.depth, 25.0f, 0.05f);
}

TEST (ModMatrixPageOnTheProcessor, ADepthDragUndoesAsOneStep)
{
    ProcessorPage rig;
    rig.processor.setRow (5, { 2, 3, 10.0f, false });
    // Drops the setup's own edit, so the undo count below covers the drag alone.
    rig.processor.clearEditHistory();
    rig.page->setMatrixState (rig.processor.getRows());

    auto& row = rig.page->getRow (5);
    test::SyntheticMouse mouse (row);
    mouse.press ({}, { 400.0f, 20.0f });
    for (const float x : { 420.0f, 460.0f, 500.0f, 520.0f })
        mouse.dragTo ({ x, 20.0f });
    mouse.releaseAt ({ 520.0f, 20.0f });
    // The drag covers 520 - 400 = 120 units, which is 60.6 percent, so the depth goes from 10 to
    // about 70.6. The four moves must still leave a single undo step.
    EXPECT_NEAR (plain (rig.processor, "matrix06.depth"), 10.0f + 120.0f / 198.0f * 100.0f, 0.1f);

    auto& history = rig.processor.getEditHistory();
    EXPECT_EQ (history.undoSize(), 1u);
    ASSERT_TRUE (rig.processor.undo());
    EXPECT_NEAR (plain (rig.processor, "matrix06.depth"), 10.0f, 0.05f);
}
} // namespace
} // namespace tarvelo::ui
