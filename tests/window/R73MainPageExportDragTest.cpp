#include "window/WindowTestSupport.h"
#include "pages/r73/MainPageRig.h"
#include "support/MessagePump.h"

namespace tarvelo::ui::r73
{
namespace
{
class R73MainPageExportDrag : public tarvelo::test::WindowTest
{
};

// Mouse input delivered through the page's window, with the display's pointer moved along: the
// framework asks the display where the pointer is when a button checks it is still over it.
struct PeerMouse
{
    explicit PeerMouse (juce::ComponentPeer& p) : peer (p) {}
    // Puts the display's pointer back where it was, where the next test expects it.
    ~PeerMouse() { juce::Desktop::setMousePosition (startedAt); }

    void send (juce::Point<float> at, juce::ModifierKeys mods)
    {
        time += 20;
        juce::Desktop::setMousePosition (peer.localToGlobal (at).roundToInt());
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                               juce::MouseInputSource::defaultPressure, 0.0f, time);
    }

    juce::ComponentPeer& peer;
    const juce::Point<int> startedAt = juce::Desktop::getMousePosition();
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace

// EXPORT MIDI: a 4 px jiggle is still a click, a 6 px move starts the drag once and no click follows.
TEST_F (R73MainPageExportDrag, MovesBeyondFivePixelsDragInsteadOfClicking)
{
    struct Case { float moveBy; std::vector<std::string> expected; };
    for (const auto& c : { Case { 4.0f, { "export" } }, Case { 6.0f, { "drag-midi" } } })
    {
        test::MainPageRig rig;
        std::vector<std::string> actions;
        rig.page->onOneNoteAction = [&] (const juce::String& action, juce::Component*) { actions.push_back (action.toStdString()); };
        rig.page->refresh();
        rig.page->setTopLeftPosition (0, 0);
        rig.page->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        rig.page->setVisible (true);
        auto* peer = rig.page->getPeer();
        ASSERT_NE (peer, nullptr);
        tarvelo::test::pumpPendingMessages();

        auto* button = rig.visibleByRef ("MENU-020");
        ASSERT_NE (button, nullptr);
        const auto press = button->getBounds().toFloat().getCentre().translated (-10.0f, 0.0f);
        const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
        PeerMouse mouse (*peer);
        mouse.send (press, {});
        mouse.send (press, left);
        for (float step = 1.0f; step <= c.moveBy; step += 1.0f)
            mouse.send (press.translated (step, 0.0f), left);
        mouse.send (press.translated (c.moveBy, 0.0f), {});
        tarvelo::test::pumpPendingMessages();
        EXPECT_EQ (actions, c.expected) << c.moveBy;

        rig.page->removeFromDesktop();
    }
    // Let the display's pointer events of this test drain before the next test opens a window.
    const auto until = juce::Time::getMillisecondCounter() + 300;
    tarvelo::test::pumpMessagesUntil ([until] { return juce::Time::getMillisecondCounter() >= until; }, 1000);
}
} // namespace tarvelo::ui::r73
