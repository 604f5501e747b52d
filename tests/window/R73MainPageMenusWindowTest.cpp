/*
 * Puts the r73 main page on the desktop, calls the click handler of one listed button after
 * another, and tells from the popup state whether a menu came up. BU-323 is the counter-case: it
 * must report through onArpeggiatorChange and leave no menu behind.
 */
#include "window/WindowTestSupport.h"
#include "pages/r73/MainPageRig.h"
#include "support/MessagePump.h"

namespace tarvelo::ui::r73
{
namespace
{
class R73MainPageMenusWindow : public tarvelo::test::WindowTest
{
};
} // namespace

// On a display the menu buttons open their popup; ON reports at once and opens none.
TEST_F (R73MainPageMenusWindow, MenuButtonsOpenAPopup)
{
    struct Case { const char* ref; bool opens; };
    test::MainPageRig rig;
    std::vector<juce::String> reports;
    rig.page->onArpeggiatorChange = [&reports] (const juce::String& key, int) { reports.push_back (key); };
    rig.page->refresh();
    rig.page->setTopLeftPosition (0, 0);
    rig.page->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    rig.page->setVisible (true);
    tarvelo::test::pumpPendingMessages();

    for (const auto& c : { Case { "BU-029", true }, Case { "BU-032", true }, Case { "BU-035", true }, Case { "BU-036", true },
                           Case { "MENU-170", true }, Case { "MENU-171", true }, Case { "MENU-172", true },
                           Case { "BU-323", false } })
    {
        auto* button = dynamic_cast<juce::Button*> (rig.visibleByRef (c.ref));
        ASSERT_NE (button, nullptr) << c.ref;
        button->onClick();
        tarvelo::test::pumpPendingMessages();
        // dismissAllActiveMenus returns whether a menu was open, so this one call both checks the
        // popup and closes it before the next case.
        EXPECT_EQ (juce::PopupMenu::dismissAllActiveMenus(), c.opens) << c.ref;
        tarvelo::test::pumpPendingMessages();
    }
    // One entry for the whole loop: opening and dismissing the seven menus must report nothing.
    EXPECT_EQ (reports, std::vector<juce::String> { "enabled" });
    rig.page->removeFromDesktop();
}
} // namespace tarvelo::ui::r73
