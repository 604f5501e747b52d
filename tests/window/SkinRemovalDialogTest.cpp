/*
 * Sends removal requests through the settings button of an open editor and answers the
 * confirmation dialog first with Cancel, then with Remove. The remover installed for the test only
 * counts its calls, and that count shows whether the answer was obeyed.
 */
#include "window/WindowTestSupport.h"
#include "editor/looks/PresetDialog.h"
#include "editor/skins/SkinEditorFixture.h"

#include "support/ScopedWatchdog.h"

#include <atomic>

namespace tarvelo::test
{
namespace
{
constexpr int kTimeoutMs = 20000;

ui::PresetDialog* openDialog()
{
    return dynamic_cast<ui::PresetDialog*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
}

class SkinRemovalDialog : public SkinEditorFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "window tests run under xvfb-run (see scripts/test)";
    }
};

// The settings menu's removal entry asks first; only its "Remove" button removes the skin.
TEST_F (SkinRemovalDialog, TheMenusRemovalAsksBeforeRemoving)
{
    const ScopedWatchdog watchdog ("a confirmed skin removal", 60000);
    // Atomic, so the count holds even if the remover is called from another thread.
    std::atomic<int> removals { 0 };
    const ScopedSkinRemover remover ([&removals] (const juce::File&, const juce::String&) { ++removals; });
    auto& e = open();
    auto& button = settingsButtonOf (e);

    // removals is the running total after the case, so Cancel leaves it at 0 and Remove brings it
    // to 1. The second case has no name, and the dialog must then show the skin's id.
    const struct
    {
        const char* name;
        const char* label;
        const char* press;
        int removals;
    } cases[] = {
        { "Night Drive", "Night Drive", "Cancel", 0 },
        { "", "expansion.night", "Remove", 1 },
    };
    for (const auto& c : cases)
    {
        button.removeSkinRequested ("expansion.night", c.name);
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr) << c.press;
        EXPECT_EQ (dialog->getName(), "Remove skin");
        EXPECT_EQ (dialog->getMessageText(), juce::String ("Remove \"") + c.label
                                                 + "\" from this computer? Presets and sounds are not affected. You can "
                                                   "install the skin file again later.");
        juce::Component::SafePointer<juce::Component> alive (dialog);
        dialog->triggerButtonClick (c.press);
        // Waits for the removal to end as well as for the dialog to go; reading the count earlier
        // could miss one still under way.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return alive == nullptr && e.getRemovingSkinId().isEmpty(); }, kTimeoutMs))
            << c.press;
        EXPECT_EQ (removals.load(), c.removals) << c.press;
    }
    EXPECT_TRUE (pumpMessagesUntil ([&e] { return noticeText (e) == "Skin removed."; }, kTimeoutMs));
}
} // namespace
} // namespace tarvelo::test
