#pragma once

// The sentences of the main-skin session: its own refusals, and those of the derived controls and
// widget quads, which are thrown as std::invalid_argument.
namespace tarvelo::skin::native::texts
{
inline constexpr const char* kPageUnavailable = "Native page is no longer available";
inline constexpr const char* kPartialProof = "Artwork package is still a partial production proof";
inline constexpr const char* kMissingParentFrame = "Missing parent plane frame";
inline constexpr const char* kMissingWidgetQuad = "Missing projected widget quad";
inline constexpr const char* kInvalidWidgetCorner = "Invalid projected widget corner";
} // namespace tarvelo::skin::native::texts
