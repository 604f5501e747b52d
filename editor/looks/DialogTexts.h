#pragma once

// The button texts of the message dialogs.
namespace tarvelo::ui
{
inline constexpr const char* kCloseButtonText = "Close";
inline constexpr const char* kCancelButtonText = "Cancel";
} // namespace tarvelo::ui
