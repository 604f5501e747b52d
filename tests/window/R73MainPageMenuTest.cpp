/*
 * Opens a selector's menu on the main page, then makes the page destroy that selector while the
 * menu is still up. Whether an item is chosen or the menu is left to itself, it must close and the
 * model must receive no call. Each pass builds its own rig and takes the page down before the
 * processor whose parameters it uses.
 */
#include "window/WindowTestSupport.h"
#include "editor/controls/ChoiceSelector.h"
#include "pages/r73/MainPageRig.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/MessagePump.h"

namespace tarvelo::ui::r73
{
namespace
{
constexpr int kTimeoutMs = 5000;
constexpr const char* kOsc1SourceId = "r34-c64b6d7d51182529276faaf6";

class R73MainPageMenu : public tarvelo::test::WindowTest
{
};

int desktopWindows() { return juce::Desktop::getInstance().getNumComponents(); }
} // namespace

// The page destroys a selector it hides; a menu that selector opened must not reach it afterwards.
TEST_F (R73MainPageMenu, AMenuOpenWhenItsSelectorIsRebuiltChangesNothing)
{
    for (const bool choose : { true, false })
    {
        test::MainPageRig rig;
        TarveloAudioProcessor processor; // its parameters give the selectors their choices
        rig.environment.parameters = &processor.parameters;
        rig.page->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        rig.page->setVisible (true);
        const auto windows = desktopWindows();

        // The safe pointer later proves that the refresh destroyed this selector and did not
        // merely hide it.
        juce::Component::SafePointer<ChoiceSelector> type (dynamic_cast<ChoiceSelector*> (rig.byId (kOsc1SourceId)));
        ASSERT_NE (type.getComponent(), nullptr);
        ASSERT_TRUE (type->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
        ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return desktopWindows() == windows + 1; }, kTimeoutMs));
        auto* menu = juce::Desktop::getInstance().getComponent (windows);
        ASSERT_NE (menu, nullptr);

        rig.set ("osc1.mode", 1.0f);
        rig.page->refresh();
        ASSERT_EQ (type.getComponent(), nullptr);
        // Discards what the mode change and refresh logged, so the log holds only calls made after
        // the selector was gone.
        rig.model.log.clear();
        if (choose) // pick an item before the menu notices its target has gone
        {
            menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
            menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        }
        // When no item was picked, the menu has to notice by itself that its target has gone and
        // close within the timeout.
        EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return desktopWindows() == windows; }, kTimeoutMs));
        tarvelo::test::pumpPendingMessages();
        EXPECT_TRUE (rig.model.log.calls().empty()) << choose;

        rig.page->removeFromDesktop();
        // The processor is declared after the rig and so is destroyed first; resetting the page
        // here means it is gone before the parameters are.
        rig.page.reset();
    }
}
} // namespace tarvelo::ui::r73
