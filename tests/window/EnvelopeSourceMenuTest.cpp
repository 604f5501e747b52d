/*
 * Checks that a choice in the envelope panel's source menu goes to the filter that was shown when
 * the menu opened. The window's panel writes to a counting model, which the test reads back. The
 * menu is found as the newest desktop component, the panel is switched to the other filter, and
 * only then do key presses make the choice.
 */
#include "window/WindowTestSupport.h"
#include "editor/envelope/EnvelopePanel.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "support/CountingUiModel.h"
#include "support/MessagePump.h"
#include "support/ParameterTreeHost.h"

namespace tarvelo::ui044
{
namespace
{
constexpr int kTimeoutMs = 5000;
constexpr preview::Control kFilter2Source = 387, kFilter1Source = 386;

// A desktop window holding a compact envelope panel on a counting model, showing filter 2.
struct PanelWindow : juce::Component
{
    // The environment keeps plain pointers to these members, so they are declared before the panel
    // and outlive it.
    wireframe::QuorvaneLookAndFeel look;
    ui::test::CountingUiModel model;
    state::test::ParameterTreeHost host;
    ui::ControlEnvironment environment;
    std::unique_ptr<EnvelopePanel> panel;

    PanelWindow()
    {
        environment.model = &model;
        environment.parameters = &host.tree;
        environment.lookAndFeel = &look;
        panel = std::make_unique<EnvelopePanel> (environment, host, false);
        addAndMakeVisible (*panel);
        setBounds (100, 100, 300, 480);
        panel->setBounds (0, 0, 276, 460);
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setVisible (true);
        panel->setFamily (1);
        panel->setFilter (1);
    }
};

class EnvelopeSourceMenu : public tarvelo::test::WindowTest
{
};
} // namespace

TEST_F (EnvelopeSourceMenu, AChoiceWritesTheFilterShownWhenTheMenuOpened)
{
    PanelWindow window;
    auto& desktop = juce::Desktop::getInstance();
    const auto windows = desktop.getNumComponents();
    window.panel->openSourceMenu();
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return desktop.getNumComponents() == windows + 1; }, kTimeoutMs));
    auto* menu = desktop.getComponent (desktop.getNumComponents() - 1);
    // Switching now separates the filter at opening from the filter at choosing; without it both
    // would be filter 2 and the test could not tell them apart.
    window.panel->setFilter (0);
    for (int i = 0; i < 4; ++i)
        menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return window.model.values[kFilter2Source] > 0.0f; }, kTimeoutMs));
    EXPECT_FLOAT_EQ (window.model.values[kFilter2Source], 4.0f / 6.0f) << "FILTER ENV 3 for filter 2";
    // Filter 1 is on show when Return arrives, so a write that followed the panel's current filter
    // would land here.
    EXPECT_EQ (window.model.values[kFilter1Source], 0.0f);
    EXPECT_TRUE (window.model.log.faults().empty());
}
} // namespace tarvelo::ui044
