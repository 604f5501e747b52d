#pragma once

// What the editor says about installing and removing skins.
namespace tarvelo::skin::skintext
{
inline constexpr const char* kChooserTitle = "Install a QUORVANE skin";
inline constexpr const char* kChooserPattern = "*.quorvaneskin";

inline constexpr const char* kRemovalTitle = "Remove skin";
inline constexpr const char* kRemovalConfirm = "Remove";
// The question is "Remove", the label in double quotes, then this.
inline constexpr const char* kRemovalQuestionEnd =
    "from this computer? Presets and sounds are not affected. You can install the skin file again later.";

inline constexpr const char* kSkinRemoved = "Skin removed.";
inline constexpr const char* kRemovalStillFinishing = "Another skin removal is still finishing. Try again after it completes.";
inline constexpr const char* kRemovalNotStarted = "The skin removal could not start. Nothing was removed.";
} // namespace tarvelo::skin::skintext
