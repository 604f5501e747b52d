/*
 * Drives the welcome tour and the about panel through the settings button's callbacks. The tests
 * build an editor without restoring a view, then find both overlays by type among its direct
 * children. Together they show that the about panel goes first: a replay requested under it stays
 * pending until the panel closes.
 */
#include "editor/window/EditorWindowFixture.h"

namespace tarvelo::test
{
namespace
{
template <typename Child>
Child& childOf (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* found = dynamic_cast<Child*> (child))
            return *found;
    throw std::logic_error ("no such child");
}

class EditorTourCommands : public EditorWindowFixture
{
protected:
    // Members are initialised in declaration order, so the window has to come first: the lookups
    // below search its children.
    TarveloAudioProcessorEditor& window = construct();
    ui::WelcomeTour& tour = childOf<ui::WelcomeTour> (window);
    ui::AboutPanel& about = childOf<ui::AboutPanel> (window);
    skin::SkinSettingsButton& settings = childOf<skin::SkinSettingsButton> (window);
};
} // namespace

TEST_F (EditorTourCommands, TheTourAndAboutPanelAreHiddenChildrenCoveringTheWindow)
{
    EXPECT_FALSE (tour.isVisible());
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (tour.getBounds(), window.getLocalBounds());
    EXPECT_EQ (about.getBounds(), window.getLocalBounds());
    EXPECT_EQ (about.getVersionText(), "VERSION 1.2.0");
}

TEST_F (EditorTourCommands, ReplayShowsTheTourFromItsFirstStep)
{
    ASSERT_TRUE (settings.replayWelcomeTour);
    settings.replayWelcomeTour();
    EXPECT_TRUE (tour.isVisible());
    EXPECT_EQ (tour.getStep(), 0);
}

TEST_F (EditorTourCommands, WhileTheAboutPanelShowsTheReplayWaitsForItToClose)
{
    ASSERT_TRUE (settings.showAbout);
    window.setSize (1210, 724);
    settings.showAbout();
    EXPECT_TRUE (about.isVisible());
    EXPECT_EQ (about.getBounds(), window.getLocalBounds());

    settings.replayWelcomeTour();
    EXPECT_FALSE (tour.isVisible());
    EXPECT_TRUE (tour.isShowPending());

    // Escape has to close the panel first; the ready check then reports that the pending tour may
    // show.
    EXPECT_TRUE (about.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (about.isVisible());
    EXPECT_TRUE (tour.readyCheck());
}
} // namespace tarvelo::test
