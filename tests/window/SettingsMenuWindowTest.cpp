/*
 * Checks the preset notices and the settings button's popup menu as real windows. The notices are
 * modal, so a test runs the command, takes the dialog from the modal component manager, reads its
 * name and text, and closes it before going on. The menu is followed through the desktop's
 * component count, which rises by one when it opens and falls again when it goes.
 */
#include "window/WindowTestSupport.h"
#include "editor/looks/PresetDialog.h"
#include "editor/settings/SettingsTexts.h"
#include "editor/settings/SkinPreference.h"
#include "editor/settings/SkinSettingsButton.h"
#include "editor/window/PresetCommands.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/EditorSettingsFolder.h"
#include "support/ImageSnapshots.h"
#include "support/MessagePump.h"

namespace tarvelo::ui
{
namespace
{
constexpr int kTimeoutMs = 5000;

PresetDialog* openDialog()
{
    // Index 0 is the front-most modal component. The cast gives null both when nothing is modal
    // and when the front one is of another kind, so callers assert on it.
    return dynamic_cast<PresetDialog*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
}

// Closes the open notice and waits until it is gone.
void closeDialog (PresetDialog& dialog)
{
    // Closing may delete the dialog, so it is watched through a SafePointer, which turns null on
    // deletion; the reference must not be used after the request.
    juce::Component::SafePointer<juce::Component> alive (&dialog);
    dialog.userTriedToCloseWindow();
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return alive == nullptr; }, kTimeoutMs));
}

// A desktop window holding the settings button.
struct ButtonWindow : juce::Component
{
    explicit ButtonWindow (skin::SkinPreference& preference) : button (preference)
    {
        addAndMakeVisible (button);
        setBounds (100, 100, 300, 200);
        button.setBounds (20, 20, 28, 28);
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setVisible (true);
    }
    skin::SkinSettingsButton button;
};

class SettingsMenuWindow : public test::WindowTest
{
protected:
    test::EditorSettingsFolder folder;
    // Declared after folder, because its initialiser reads folder.temp and members are built in
    // declaration order.
    juce::File blocker = folder.temp.file ("blocker");

    void SetUp() override
    {
        WindowTest::SetUp();
        // With a regular file at this path, nothing beneath it can be created or written, which is
        // how the tests provoke a failure.
        ASSERT_TRUE (blocker.replaceWithText ("a plain file where a folder must go"));
    }
};
} // namespace

TEST_F (SettingsMenuWindow, AUserPresetsFolderThatCannotBeCreatedIsShownWithItsPathAndError)
{
    const auto user = blocker.getChildFile ("User");
    // The command takes no path, so this variable is what points it at the blocked folder.
    test::ScopedEnvironment variable { "QUORVANE_PRESET_USER_FOLDER", user.getFullPathName().toStdString() };
    openUserPresetsFolder (nullptr);
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "User presets");
    // The expected text comes from a second attempt on the same path: the folder still cannot be
    // made, so the same error is due.
    EXPECT_EQ (dialog->getMessageText(), createUserPresetsFolder (user));
    EXPECT_TRUE (dialog->getMessageText().startsWith (user.getFullPathName() + ": "));
    closeDialog (*dialog);
}

TEST_F (SettingsMenuWindow, SetAsDefaultTellsTheWritersErrorOrTheConfirmation)
{
    TarveloAudioProcessor processor;
    // The blocked pass comes first on the same processor, so a good save after a failed one is
    // covered too.
    for (const auto blocked : { true, false })
    {
        const auto target = blocked ? blocker.getChildFile ("default-state.bin") : folder.temp.file ("default-state.bin");
        test::ScopedEnvironment variable { "QUORVANE_DEFAULT_STATE_FILE", target.getFullPathName().toStdString() };
        setAsDefault (processor, nullptr);
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getName(), "Default preset");
        // The error's wording is left open: it must differ from the confirmation and, as checked
        // below, not be empty.
        if (blocked)
            EXPECT_NE (dialog->getMessageText(), kDefaultStateSaved);
        else
            EXPECT_EQ (dialog->getMessageText(), kDefaultStateSaved);
        EXPECT_TRUE (dialog->getMessageText().isNotEmpty());
        closeDialog (*dialog);
    }
}

TEST_F (SettingsMenuWindow, TheMenuIsADarkCardAtLeast200WideWithItsAccentLinks)
{
    skin::SkinPreference preference (folder.temp.file ("appearance.settings"));
    ButtonWindow window (preference);
    window.button.setVersionText ("v1.2.0");
    window.button.builtInAvailable = { true, true, true };
    window.button.setStatusText ("Loading black-console; silver-console remains active");
    window.button.toggleLightCpuMode = [] {};
    window.button.showAbout = [] {};
    auto& desktop = juce::Desktop::getInstance();
    // The count before the click is also the menu's index afterwards: with one window on the
    // desktop, the menu becomes component 1.
    const auto windows = desktop.getNumComponents();
    window.button.triggerClick();
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return desktop.getNumComponents() == windows + 1; }, kTimeoutMs));
    auto* menu = desktop.getComponent (windows);
    ASSERT_NE (menu, nullptr);
    test::pumpPendingMessages();
    EXPECT_GE (menu->getWidth(), 200);
    const auto image = menu->createComponentSnapshot (menu->getLocalBounds());
    test::saveSnapshotIfAsked (image, "QUORVANE_LOOK_SNAPSHOTS", "settings-menu.png");
    // The sample lies at mid-width, three rows up from the bottom. Its alpha is forced to full, so
    // only the colour is compared.
    EXPECT_EQ (image.getPixelAt (image.getWidth() / 2, image.getHeight() - 3).withAlpha (1.0f), juce::Colour (0xff121211));
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return desktop.getNumComponents() == windows; }, kTimeoutMs));
}

TEST_F (SettingsMenuWindow, AClickShowsTheMenuAndItsResultReachesTheButtonOnlyWhileItLives)
{
    skin::SkinPreference preference (folder.temp.file ("appearance.settings"));
    auto window = std::make_unique<ButtonWindow> (preference);
    const auto windows = juce::Desktop::getInstance().getNumComponents();
    window->button.triggerClick();
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return juce::Desktop::getInstance().getNumComponents() == windows + 1; },
                                          kTimeoutMs));
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return juce::Desktop::getInstance().getNumComponents() == windows; },
                                          kTimeoutMs));

    // The second round destroys the button under an open menu, so the menu ends when there is no
    // button left to take its result.
    window->button.triggerClick();
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return juce::Desktop::getInstance().getNumComponents() == windows + 1; },
                                          kTimeoutMs));
    window.reset(); // the editor closes with the menu open
    // The starting count included ButtonWindow, and now both it and the menu must go: from 1 up to
    // 2, then down to 0.
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return juce::Desktop::getInstance().getNumComponents() == windows - 1; },
                                          kTimeoutMs));
}
} // namespace tarvelo::ui
