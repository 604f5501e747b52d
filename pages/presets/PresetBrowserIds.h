#pragma once

// Component ids of the preset browser's children that its look draws by.
namespace tarvelo::ui::browser
{
inline constexpr const char* kCloseId = "preset.browser.close";
inline constexpr const char* kShuffleId = "preset.browser.shuffle";
inline constexpr const char* kFavoriteHeadingId = "preset.browser.favorite-heading";
inline constexpr const char* kColumnIdPrefix = "preset.browser.column.";
inline constexpr const char* kFilterIdPrefix = "preset.browser.filter.";
inline constexpr const char* kBankIdPrefix = "preset.browser.bank.";
} // namespace tarvelo::ui::browser
