/*
 * Holds the component ids, captions, messages and menu item numbers that the preset bar's code
 * shares. The menu is built and answered from the same numbers, so a changed id stays in step on
 * both sides. The constants are inline, so several source files can include the header without
 * duplicate definitions.
 */
#pragma once

// The words of the preset bar, its plug-in menu and its save and message cards.
namespace tarvelo::ui::presetbar
{
inline constexpr const char* kBarId = "title.bar";
inline constexpr const char* kPreviousId = "preset.previous";
inline constexpr const char* kNextId = "preset.next";
inline constexpr const char* kDisplayId = "preset.display";
inline constexpr const char* kSaveId = "preset.save";
inline constexpr const char* kMenuId = "plugin.menu";

// Also the save card's starting name and category when the loaded preset gives none it can use.
inline constexpr const char* kInitText = "INIT";
inline constexpr const char* kWordmark = "QUORVANE";
// Spelled out as kInitText, kAuthorSeparator and kInitText joined; a change to either of those has
// to be repeated here.
inline constexpr const char* kStartDisplayText = "INIT / INIT";
inline constexpr const char* kAuthorSeparator = " / ";
inline constexpr const char* kModifiedMark = " *";

// The plug-in menu.
inline constexpr int kOpenUserFolderItem = 1;
// Item numbers must differ from each other and from those of the pitch wheel submenu, and can't be
// 0, which stands for a dismissed menu.
inline constexpr int kRescanItem = 2;
inline constexpr int kEffectsItem = 6;
inline constexpr int kMainPanelItem = 7;
inline constexpr int kLightCpuItem = 8;
inline constexpr const char* kOpenUserFolderText = "Open user preset folder";
inline constexpr const char* kRescanText = "Rescan presets";
inline constexpr const char* kEffectsText = "Effects";
inline constexpr const char* kMainPanelText = "Main panel";
inline constexpr const char* kPitchWheelText = "Pitch wheel range";
inline constexpr const char* kLightCpuText = "Light CPU Mode";

inline constexpr const char* kUserPresetsTitle = "USER PRESETS";
// Ends in a space because the folder's path follows, then a colon and the reason, as in "Could not
// open /presets: reason".
inline constexpr const char* kCouldNotOpen = "Could not open ";
inline constexpr const char* kRescanTitle = "RESCAN";
// Shown right after the scan is requested, so it speaks of work still going on and not of a
// result.
inline constexpr const char* kRescanMessage =
    "Scanning preset folders. You can keep browsing while the library updates.";

// The cards.
inline constexpr const char* kCardId = "preset.dialog";
inline constexpr const char* kSaveTitle = "SAVE PRESET";
inline constexpr const char* kSaveButton = "SAVE";
inline constexpr const char* kReplaceButton = "REPLACE";
inline constexpr const char* kOkButton = "OK";
inline constexpr const char* kCancelButton = "CANCEL";
inline constexpr const char* kCouldNotSave = "Could not save.";
// The leading space lets this follow another sentence directly.
inline constexpr const char* kPressReplace = " Press REPLACE to overwrite it.";
inline constexpr const char* kAuthorPlaceholder = "Your name";
inline constexpr const char* kCategoryTooltip = "Choose a category or type a new one";
inline constexpr const char* kBankTooltip = "Choose a bank or type a new one";
inline constexpr const char* kHint = "Type a category or bank, or choose from its menu.";
inline constexpr const char* kNameId = "preset.save.name";
inline constexpr const char* kAuthorId = "preset.save.author";
inline constexpr const char* kCategoryId = "preset.save.category";
inline constexpr const char* kBankId = "preset.save.bank";
inline constexpr const char* kHintId = "preset.save.hint";
inline constexpr const char* kDescriptionId = "preset.save.description";
// Captions are found by position, so the order matters to code that indexes this array.
inline constexpr const char* kCaptions[] = { "NAME", "AUTHOR", "CATEGORY", "DESCRIPTION" };
inline constexpr const char* kBankCaption = "BANK";
} // namespace tarvelo::ui::presetbar
