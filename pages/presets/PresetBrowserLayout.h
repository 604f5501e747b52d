#pragma once

#include <juce_graphics/juce_graphics.h>

// The preset browser's design: its colours, the card's geometry in card units, the bank panel's
// geometry and the card's placement in the browser. [any]
namespace tarvelo::ui::browser
{
inline constexpr juce::uint32 kTextColour = 0xffdce0de;
inline constexpr juce::uint32 kMutedTextColour = 0xff949b9c;
inline constexpr juce::uint32 kLineColour = 0xff3c3b3a;
inline constexpr juce::uint32 kDarkFillColour = 0xff121211;
inline constexpr juce::uint32 kHoverFillColour = 0xff282726;
inline constexpr juce::uint32 kSearchBackgroundColour = 0xff20201f;
inline constexpr float kBackdropOpacity = 0.45f;

// The skin palette's accent, 0xffef8e84 until a skin changes it. [message]
juce::Colour accentColour();

struct Box
{
    int x, y, width, height;
    [[nodiscard]] juce::Rectangle<int> bounds() const noexcept { return { x, y, width, height }; }
    [[nodiscard]] juce::Rectangle<float> area() const noexcept { return bounds().toFloat(); }
};

inline constexpr Box kCard { 0, 0, 1056, 510 };
inline constexpr Box kCloseButton { 1004, 16, 28, 28 };
inline constexpr Box kOneNoteButton { 786, 16, 198, 28 };
inline constexpr Box kSearchField { 204, 56, 518, 36 };
inline constexpr Box kShuffleButton { 730, 56, 40, 36 };
inline constexpr Box kTypeBox { 786, 56, 246, 36 };
inline constexpr Box kBankViewport { 24, 54, 156, 410 };
// NAME, AUTHOR, BANK, TYPE, FAVORITE.
inline constexpr Box kColumnHeaders[] { { 204, 106, 190, 28 }, { 394, 106, 120, 28 }, { 514, 106, 110, 28 },
                                        { 624, 106, 90, 28 },  { 714, 106, 56, 28 } };
inline constexpr Box kEditButton { 994, 111, 30, 28 };
inline constexpr Box kResults { 204, 142, 566, 310 };
inline constexpr Box kFavoriteButton { 804, 156, 220, 34 };
inline constexpr Box kLibraryActionsButton { 804, 424, 220, 28 };
inline constexpr Box kUserFolderButton { 804, 462, 220, 28 };

// The bank panel inside the bank viewport.
inline constexpr int kBankPanelWidth = 146;
inline constexpr int kBankButtonHeight = 30;
inline constexpr int kCaptionHeight = 22;
inline constexpr int kBrowseCaptionY = 0;
inline constexpr int kSoundBanksCaptionY = 176;
// All Presets, Favorites, Types, Signature Presets, User Presets.
inline constexpr int kFilterButtonY[] { 30, 62, 94, 202, 330 };

// Bank button n, counted from 1: the built-in three above User Presets, the others below it.
[[nodiscard]] int bankButtonY (int n) noexcept;
// 32 x banks + 266 with more than three banks, else 362; never below 410.
[[nodiscard]] int bankPanelHeight (int banks) noexcept;

// The card's transform in a browser of that size: scaled by min (h / 600, w / 1130), centred
// horizontally and placed at 42 % of the free height.
[[nodiscard]] juce::AffineTransform cardTransform (int width, int height) noexcept;
} // namespace tarvelo::ui::browser
