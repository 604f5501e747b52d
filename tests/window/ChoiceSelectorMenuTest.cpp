/*
 * Sends three opening keys to a choice selector and watches the number of desktop components to
 * see its menu appear and go. A counting model behind the selector shows whether a dismissed menu
 * wrote a value.
 */
#include "window/WindowTestSupport.h"
#include "editor/controls/ChoiceSelector.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "parameters/ParameterIndices.h"
#include "support/CountingUiModel.h"
#include "support/MessagePump.h"

namespace tarvelo::ui
{
namespace
{
constexpr int kTimeoutMs = 5000;

// A desktop window holding one glide-mode selector on a counting model.
struct SelectorWindow : juce::Component
{
    // The environment holds the addresses of the look and the model, so these members come before
    // the selector and outlive it.
    wireframe::QuorvaneLookAndFeel look;
    ui::test::CountingUiModel model;
    ControlEnvironment environment;
    std::unique_ptr<ChoiceSelector> selector;

    SelectorWindow()
    {
        environment.model = &model;
        environment.lookAndFeel = &look;
        selector = std::make_unique<ChoiceSelector> (environment, (preview::Control) state::kVoiceGlideModeIndex);
        addAndMakeVisible (*selector);
        setBounds (100, 100, 300, 200);
        selector->setBounds (20, 20, 100, 24);
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setVisible (true);
    }
};

class ChoiceSelectorMenu : public tarvelo::test::WindowTest
{
};
} // namespace

TEST_F (ChoiceSelectorMenu, EachOpeningKeyOpensTheMenu)
{
    for (const auto& key : { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::spaceKey),
                             juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::altModifier, 0) })
    {
        SelectorWindow window;
        // Counted after the selector's own window is on the desktop, so an open menu is exactly
        // one more.
        const auto windows = juce::Desktop::getInstance().getNumComponents();
        // The key is handed to the selector directly, so this does not depend on which window has
        // the focus.
        ASSERT_TRUE (window.selector->keyPressed (key));
        EXPECT_TRUE (tarvelo::test::pumpMessagesUntil (
            [&] { return juce::Desktop::getInstance().getNumComponents() == windows + 1; }, kTimeoutMs))
            << key.getTextDescription();
        juce::PopupMenu::dismissAllActiveMenus();
        // The menu has to be gone before this iteration's window is destroyed and the next one
        // takes its count.
        EXPECT_TRUE (tarvelo::test::pumpMessagesUntil (
            [&] { return juce::Desktop::getInstance().getNumComponents() == windows; }, kTimeoutMs));
        EXPECT_TRUE (window.model.log.calls().empty()) << "a dismissed menu writes nothing";
    }
}
} // namespace tarvelo::ui
