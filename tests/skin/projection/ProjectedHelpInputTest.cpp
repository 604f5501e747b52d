#include "skin/projection/ProjectedInteraction.h"
#include "skin/projection/ProjectionTestSupport.h"

#include <gtest/gtest.h>

namespace tarvelo::skin::r27
{
namespace
{
using test::ProjectionStage;

struct DropTarget : juce::Component, juce::FileDragAndDropTarget
{
    bool interested = false;
    std::vector<std::pair<juce::StringArray, juce::Point<int>>> drops;

    bool isInterestedInFileDrag (const juce::StringArray&) override { return interested; }
    void filesDropped (const juce::StringArray& files, int x, int y) override { drops.push_back ({ files, { x, y } }); }
};

struct TipLabel : juce::Component, juce::SettableTooltipClient
{
};

const juce::StringArray kFiles { "/tmp/a.wav" };
} // namespace

TEST (ProjectedHelpInput, FilesGoOnlyToAnInterestedControlUnderThePoint)
{
    DropTarget uninterested, interested;
    ProjectionStage stage;
    stage.place (uninterested, "plain", { 20, 20, 40, 40 });
    stage.place (interested, "slot", { 100, 20, 40, 40 });
    auto& interaction = stage.build();
    int reports = 0;
    interaction.onDispatch = [&reports] (const auto&) { ++reports; };

    EXPECT_FALSE (interaction.isInterestedInFileDrag (kFiles)) << "no control is interested yet";
    interested.interested = true;
    EXPECT_TRUE (interaction.isInterestedInFileDrag (kFiles)) << "wherever the pointer is";

    interaction.filesDropped (kFiles, 30, 30);
    EXPECT_TRUE (uninterested.drops.empty());
    EXPECT_EQ (reports, 0);
    interaction.filesDropped (kFiles, 112, 35);
    ASSERT_EQ (interested.drops.size(), 1u);
    EXPECT_EQ (interested.drops[0].first, kFiles);
    EXPECT_EQ (interested.drops[0].second, juce::Point<int> (12, 15));
    EXPECT_EQ (reports, 1);

    interested.setEnabled (false);
    EXPECT_FALSE (interaction.isInterestedInFileDrag (kFiles)) << "a disabled control takes no files";
    interested.setEnabled (true);
    interaction.setVisible (false);
    EXPECT_FALSE (interaction.isInterestedInFileDrag (kFiles));
    interaction.filesDropped (kFiles, 112, 35);
    EXPECT_EQ (interested.drops.size(), 1u);
}

TEST (ProjectedHelpInput, TooltipsComeFromShowingInputControlsUnderThePointer)
{
    TipLabel disabled, painted, hidden;
    disabled.setTooltip ("Cutoff");
    painted.setTooltip ("Glass");
    hidden.setTooltip ("Hidden");
    ProjectionStage stage;
    stage.place (disabled, "cutoff", { 20, 20, 40, 40 });
    stage.place (painted, "glass", { 100, 20, 40, 40 });
    stage.place (hidden, "hidden", { 200, 20, 40, 40 });
    stage.routes.route ("glass").painted = true;
    auto& interaction = stage.build();
    disabled.setEnabled (false);
    hidden.setVisible (false);

    juce::Point<float> pointer;
    interaction.setPointerSource ([&pointer] { return pointer; });
    const auto tooltipAt = [&] (juce::Point<float> at) {
        pointer = at;
        return interaction.getTooltip();
    };
    EXPECT_EQ (tooltipAt ({ 30, 30 }), "Cutoff") << "disabled but showing";
    EXPECT_EQ (tooltipAt ({ 110, 30 }), "");
    EXPECT_EQ (tooltipAt ({ 210, 30 }), "");
    EXPECT_EQ (tooltipAt ({ 300, 200 }), "");

    stage.stage.setTopLeftPosition (50, 0); // the seam speaks in screen coordinates
    EXPECT_EQ (tooltipAt ({ 30, 30 }), "");
    EXPECT_EQ (tooltipAt ({ 80, 30 }), "Cutoff");
}
} // namespace tarvelo::skin::r27
