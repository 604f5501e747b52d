/*
 * Holds the fixed error sentences of two namespaces in one place, so that code which throws and
 * code which compares messages can name the same constant. Each is an inline constexpr pointer to
 * a literal, which gives the whole program one definition and needs no set-up at run time, so the
 * texts can be used during static initialisation as well.
 */
#pragma once

// The sentences of the projection reader, the projected interaction and the native projection,
// thrown as std::invalid_argument.
namespace tarvelo::skin::r27::texts
{
inline constexpr const char* kRouteOwnerUnavailable = "Native route owner is unavailable";
inline constexpr const char* kMissingRenderSizeOrCrop = "Missing full render size or crop";
inline constexpr const char* kCropEscapesRender = "Crop escapes the full render";
inline constexpr const char* kIncompleteProjectionRoutes = "Incomplete projection routes";
inline constexpr const char* kUnknownOrDuplicateSource = "Unknown or duplicate projection source";
inline constexpr const char* kEmptyNativeFrame = "Empty native source frame";
inline constexpr const char* kPlaneNeedsFourCorners = "Interaction plane needs four ordered corners";
inline constexpr const char* kInvalidPlaneCorner = "Invalid interaction plane corner";
inline constexpr const char* kDegeneratePlane = "Interaction plane is degenerate or self-intersecting";
inline constexpr const char* kInvalidPerspectivePlane = "Invalid perspective plane";
inline constexpr const char* kSingularPlane = "Singular interaction plane";
inline constexpr const char* kNonFiniteCoordinate = "Non-finite projection coordinate";
} // namespace tarvelo::skin::r27::texts

namespace tarvelo::skin::native::texts
{
inline constexpr const char* kNeedsLiveResolver = "Native skin projection needs a live resolver";
inline constexpr const char* kInvalidSurfaceCoverage = "Native skin projection has invalid surface coverage";
inline constexpr const char* kOutsideNativeOwner = "Projected control is outside its native owner";
inline constexpr const char* kDuplicateSourceIdentity = "Native skin projection has duplicate source identity";
// Ends in a colon and a space because a detail is meant to follow; code that compares messages has
// to match this one as a prefix and not as the whole text.
inline constexpr const char* kFrameDiffers = "Native control frame differs from measured source plane: ";
inline constexpr const char* kNothingResolves = "No measured surfaces resolve to native controls";
inline constexpr const char* kPageDestroyed = "Native skin page has been destroyed";
inline constexpr const char* kReplacementNeedsNewAdapter = "Skin projection replacement needs a new measured adapter";
} // namespace tarvelo::skin::native::texts
