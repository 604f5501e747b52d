/*
 * Presses on a modulation matrix row with a synthetic mouse and checks that a menu opens on the
 * menu layer. Each case builds a shown page with row 3 routed, sends the gesture, and lets
 * menuOpens() wait for the menu and dismiss it again.
 */
#include "window/WindowTestSupport.h"
#include "editor/controls/SyntheticMouse.h"
#include "pages/matrix/MatrixPageRig.h"
#include "support/MessagePump.h"

namespace tarvelo::ui
{
namespace
{
constexpr int kTimeoutMs = 5000;

class ModMatrixRowMenu : public tarvelo::test::WindowTest
{
};

// The page's stand-in artboard on the desktop, so that its menu layer shows the row's menus.
struct ShownPage : test::MatrixPageRig
{
    ShownPage()
    {
        route (3, { 6, 2, 30.0f, false });
        artboard.setBounds (0, 0, 2016, 1206);
        artboard.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        artboard.setVisible (true);
    }

    bool menuOpens()
    {
        // The result is kept before dismissing, so the menu is closed and the layer emptied
        // whether or not the wait succeeded.
        const bool opened = tarvelo::test::pumpMessagesUntil ([this] { return openMenus() == 1; }, kTimeoutMs);
        juce::PopupMenu::dismissAllActiveMenus();
        EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([this] { return openMenus() == 0; }, kTimeoutMs));
        return opened;
    }
};
} // namespace

TEST_F (ModMatrixRowMenu, TheSourceAndDestinationCellsOpenTheirMenusAcrossTheirWidth)
{
    for (const float x : { 40.0f, 279.0f, 800.0f, 1343.0f })
    {
        ShownPage page;
        test::SyntheticMouse mouse (page.row (3));
        mouse.press ({}, { x, 20.0f });
        mouse.release();
        EXPECT_TRUE (page.menuOpens()) << x;
        EXPECT_TRUE (page.matrix.log.calls().empty()) << "a dismissed menu writes nothing";
    }
}

TEST_F (ModMatrixRowMenu, APressMovedThreeUnitsStillOpensTheSourceMenu)
{
    ShownPage page;
    test::SyntheticMouse mouse (page.row (3));
    mouse.press ({}, { 100.0f, 20.0f });
    // The small sideways move makes this a press with a drag in it, which must still count as a
    // click.
    mouse.dragTo ({ 103.0f, 20.0f });
    mouse.releaseAt ({ 103.0f, 20.0f });
    EXPECT_TRUE (page.menuOpens());
}
} // namespace tarvelo::ui
