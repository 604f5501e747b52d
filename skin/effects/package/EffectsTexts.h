/*
 * Holds the failure sentences in one place, as constants that the throwing code names instead of
 * repeating the text.
 */
#pragma once

// The sentences of the effects projection checks and the drop marker, thrown as
// std::runtime_error.
namespace tarvelo::skin::native::fxText
{
inline constexpr const char* kControlsMissing = "FX projection controls missing";
inline constexpr const char* kDuplicateIdentity = "Duplicate FX projection identity";
inline constexpr const char* kInvalidPresentation = "Invalid R17 presentation metadata";
inline constexpr const char* kBakedHidesLive = "R17 baked presentation cannot hide live controls";
inline constexpr const char* kSelectorDiffers = "R17 selector identity differs";
inline constexpr const char* kLedDiffers = "R17 LED identity or dimming differs";
inline constexpr const char* kUnsupportedMode = "Unsupported R17 presentation mode";
inline constexpr const char* kEmptyFrame = "FX native control frame is empty";
inline constexpr const char* kNeedsCorners = "FX control needs measured camera corners";
inline constexpr const char* kInvalidCorner = "Invalid FX camera corner";

// From here on, the sentences of computeMarkerGeometry, in the order its checks run: housing
// plane, lower edge, bounds, finished marker.
inline constexpr const char* kTwoHousings = "FX marker requires exactly one housing plane per view";
inline constexpr const char* kHousingMissing = "FX marker housing plane missing";
// Also the answer to a missing or malformed corner, which reads as NaN and so fails the length
// test.
inline constexpr const char* kEdgeTooShort = "FX marker housing edge is too short";
// Covers an array with other than four entries as well as an absent one.
inline constexpr const char* kBoundsMissing = "FX marker housing bounds missing";
inline constexpr const char* kInvalidBounds = "Invalid FX marker housing bounds";
// Also thrown for a width or height of zero or less.
inline constexpr const char* kBoundsEscape = "FX marker housing bounds escape canvas";
// Bounds that fit the canvas can still end here, since the marker lies below them and has a
// margin.
inline constexpr const char* kGeometryEscapes = "FX marker geometry escapes canvas";
} // namespace tarvelo::skin::native::fxText
