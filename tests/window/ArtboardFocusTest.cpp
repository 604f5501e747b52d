/*
 * Checks where the keyboard focus goes as artboard pages open and close, and what Escape does with
 * it. The fixture puts an artboard on the desktop, since JUCE gives focus to components that are
 * showing, and adds a spare focusable control. The tests move the focus to that control or let an
 * overlay take it, then ask who holds it after the next step.
 */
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
        // With the timer stopped, its callbacks cannot alter the artboard while the tests pump
        // messages.
        artboard.stopTimer();
        control.setWantsKeyboardFocus (true);
        control.setBounds (0, 0, 40, 40);
        artboard.getMenuLayer().addAndMakeVisible (control);
        artboard.setBounds (0, 0, 1008, 603);
        artboard.addToDesktop (0);
        artboard.setVisible (true);
        // A window may appear some time after setVisible(), and the tests below grab the focus at
        // once, so setup waits until it shows.
        ASSERT_TRUE (pumpMessagesUntil ([this] { return artboard.isShowing(); }, 5000));
    }

    void TearDown() override
    {
        // The window goes first and the queued messages are then handled while the artboard and
        // the processor still exist.
        artboard.removeFromDesktop();
        pumpPendingMessages();
    }

    ScopedTempFolder temp;
    // Declared after the folder it names and before the processor, so the variable is set when the
    // processor is built.
    ScopedEnvironment config { "XDG_CONFIG_HOME", temp.file ("config").getFullPathName().toStdString() };
    TarveloAudioProcessor processor;
    ui::EditorArtboard artboard { processor, false };
    // Declared last and so destroyed first, which takes it out of the menu layer while that layer
    // still exists.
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
        // Opening may move the focus, so it is put back on the control. The artboard's focus after
        // the close can then come from the close alone.
        control.grabKeyboardFocus();
        ASSERT_TRUE (control.hasKeyboardFocus (false)) << i;
        pages[i].second();
        // The argument false excludes children: the artboard itself must hold the focus.
        EXPECT_TRUE (artboard.hasKeyboardFocus (false)) << i;
    }
}
TEST_F (ArtboardOnScreen, AnOpenedOverlayTakesTheFocusSoEscapeReachesIt)
{
    auto escape = [this]
    {
        auto* peer = artboard.getPeer();
        ASSERT_NE (peer, nullptr);
        // The key enters at the window's peer, which passes it to the focused component. An
        // overlay without the focus would not be first to see it.
        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
        pumpPendingMessages();
    };
    artboard.openProductionEffects();
    ASSERT_NE (artboard.overlayOf (ui::ArtboardPage::productionEffects), nullptr);
    EXPECT_TRUE (artboard.overlayOf (ui::ArtboardPage::productionEffects)->hasKeyboardFocus (false));
    escape();
    EXPECT_TRUE (artboard.isOpen (ui::ArtboardPage::productionMain)) << "back to the r73 main page";
    EXPECT_TRUE (artboard.overlayOf (ui::ArtboardPage::productionMain)->hasKeyboardFocus (false));
    escape();
    EXPECT_TRUE (artboard.isOpen (ui::ArtboardPage::productionMain)) << "Escape on the r73 main page does nothing";

    ui::EditorArtboard classic { processor, false };
    classic.stopTimer();
    classic.setBounds (0, 0, 1008, 603);
    // It has no window of its own, so the escape helper, which uses the outer artboard's peer,
    // still reaches its overlay through the focus.
    artboard.addAndMakeVisible (classic); // shown inside the window, so it can take the focus
    classic.openMainPanel();
    ASSERT_NE (classic.overlayOf (ui::ArtboardPage::classicMain), nullptr);
    EXPECT_TRUE (classic.overlayOf (ui::ArtboardPage::classicMain)->hasKeyboardFocus (false));
    escape();
    EXPECT_FALSE (classic.isOpen (ui::ArtboardPage::classicMain)) << "the r34 page closes";
    artboard.removeChildComponent (&classic);
}
} // namespace
} // namespace tarvelo::test
