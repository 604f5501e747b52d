#include "window/WindowTestSupport.h"

#include "editor/artboard/EditorArtboard.h"
#include "processor/TarveloAudioProcessor.h"

#include "support/MessagePump.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"

namespace tarvelo::test
{
namespace
{
// An artboard in a window of its own, with a focusable control on its menu layer (which no
// page disables).
class ArtboardOnScreen : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        artboard.stopTimer();
        control.setWantsKeyboardFocus (true);
        control.setBounds (0, 0, 40, 40);
        artboard.getMenuLayer().addAndMakeVisible (control);
        artboard.setBounds (0, 0, 1008, 603);
        artboard.addToDesktop (0);
        artboard.setVisible (true);
        ASSERT_TRUE (pumpMessagesUntil ([this] { return artboard.isShowing(); }, 5000));
    }

    void TearDown() override
    {
        artboard.removeFromDesktop();
        pumpPendingMessages();
    }

    ScopedTempFolder temp;
    ScopedEnvironment config { "XDG_CONFIG_HOME", temp.file ("config").getFullPathName().toStdString() };
    TarveloAudioProcessor processor;
    ui::EditorArtboard artboard { processor, false };
    juce::Component control;
};

TEST_F (ArtboardOnScreen, ClosingAPageThatIsNotOpenKeepsTheFocus)
{
    control.grabKeyboardFocus();
    ASSERT_TRUE (control.hasKeyboardFocus (false));
    artboard.closeProductionPanel();
    artboard.closeMainPanel();
    artboard.closeEffects();
    artboard.closeModMatrix();
    EXPECT_TRUE (control.hasKeyboardFocus (false));
}

TEST_F (ArtboardOnScreen, ClosingAnOpenPageGivesTheArtboardTheFocus)
{
    const std::array<std::pair<std::function<void()>, std::function<void()>>, 4> pages { {
        { [this] { artboard.openProductionPanel(); }, [this] { artboard.closeProductionPanel(); } },
        { [this] { artboard.openMainPanel(); }, [this] { artboard.closeMainPanel(); } },
        { [this] { artboard.openProductionEffects(); }, [this] { artboard.closeEffects(); } },
        { [this] { artboard.openModMatrix (-1); }, [this] { artboard.closeModMatrix(); } },
    } };
    for (size_t i = 0; i < pages.size(); ++i)
    {
        pages[i].first();
        control.grabKeyboardFocus();
        ASSERT_TRUE (control.hasKeyboardFocus (false)) << i;
        pages[i].second();
        EXPECT_TRUE (artboard.hasKeyboardFocus (false)) << i;
    }
}
} // namespace
} // namespace tarvelo::test
