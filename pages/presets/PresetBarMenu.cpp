// The preset bar's plug-in menu.
#include "pages/presets/PresetBar.h"

#include "editor/controls/ControlEnvironment.h"
#include "editor/controls/PitchWheelRange.h"
#include "editor/support/FolderReveal.h"
#include "pages/presets/PresetBarTexts.h"

namespace tarvelo::ui
{
namespace
{
using namespace presetbar;

constexpr int kMenuColumns = 1;
constexpr int kMenuMinimumWidth = 220;
constexpr int kMenuItemHeight = 32;

// The items that only call back to the editor.
struct CallbackItem
{
    int id;
    // A pointer to the member, not a copy of the function, so the bar's callback is looked up when
    // the item is chosen.
    std::function<void()> PresetBar::*callback;
};

const CallbackItem kCallbackItems[] = {
    { kLightCpuItem, &PresetBar::toggleLightCpuMode },
    { kMainPanelItem, &PresetBar::showMainPanel },
    { kEffectsItem, &PresetBar::showEffects },
};
} // namespace

juce::PopupMenu PresetBar::buildPluginMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&lookAndFeel);
    // Effects and Main panel are left out when their callbacks are unset, while the pitch wheel
    // and light CPU entries stay in the menu greyed out.
    if (showEffects)
    {
        menu.addItem (kEffectsItem, kEffectsText);
        menu.addSeparator();
    }
    if (showMainPanel)
        menu.addItem (kMainPanelItem, kMainPanelText);
    menu.addItem (kOpenUserFolderItem, kOpenUserFolderText);
    menu.addItem (kRescanItem, kRescanText);
    menu.addSubMenu (kPitchWheelText, pitchWheelRangeMenu (lookAndFeel, getPitchWheelRange),
                     setPitchWheelRange != nullptr);
    menu.addItem (kLightCpuItem, kLightCpuText, toggleLightCpuMode != nullptr, isLightCpuMode && isLightCpuMode());
    return menu;
}

void PresetBar::openPluginMenu (juce::Component* target)
{
    ControlEnvironment placement;
    if (menuAreaFor)
        placement.menuAreaFor = [this] (juce::Component& anchor) { return menuAreaFor (&anchor); };
    const auto options = placement.menuOptionsFor (target != nullptr ? target : &menuButton,
                                                   juce::PopupMenu::Options()
                                                       .withMaximumNumColumns (kMenuColumns)
                                                       .withMinimumWidth (kMenuMinimumWidth)
                                                       .withStandardItemHeight (kMenuItemHeight));
    // The menu answers later, when the bar may already be deleted, so the lambda holds a
    // SafePointer and not this. JUCE reports 0 when the menu is dismissed without a choice.
    buildPluginMenu().showMenuAsync (options, [bar = SafePointer<PresetBar> (this)] (int id) {
        if (id > 0 && bar != nullptr)
            bar->handlePluginMenuResult (id);
    });
}

void PresetBar::handlePluginMenuResult (int id)
{
    // A listed id ends here even if its callback is unset, so it can't fall through to the pitch
    // wheel decoding below.
    for (const auto& item : kCallbackItems)
        if (item.id == id)
        {
            if (const auto& callback = this->*item.callback)
                callback();
            return;
        }
    // The submenu's choices arrive through the same result id, and this turns the id back into a
    // direction and a number of semitones.
    if (const auto pitch = pitchWheelRangeItem (id))
    {
        if (setPitchWheelRange)
            setPitchWheelRange (pitch->up, pitch->semitones);
        return;
    }
    // Both remaining items are ignored without a manager, including the folder item, although the
    // folder's path comes from a static call.
    if (presetManager == nullptr)
        return;
    if (id == kOpenUserFolderItem)
        openUserPresetFolder();
    else if (id == kRescanItem)
    {
        presetManager->rescanAsync (false);
        refreshPresetName();
        showMessage (kRescanTitle, kRescanMessage);
    }
}

void PresetBar::openUserPresetFolder()
{
    const auto folder = state::PresetManager::getUserPresetFolder();
    // The folder is created on first use. If that fails, the message gives the path and the
    // reason, and nothing is revealed.
    if (! folder.isDirectory())
        if (const auto created = folder.createDirectory(); created.failed())
        {
            showMessage (kUserPresetsTitle,
                         kCouldNotOpen + folder.getFullPathName() + ": " + created.getErrorMessage());
            return;
        }
    revealFolder (folder);
}
} // namespace tarvelo::ui
