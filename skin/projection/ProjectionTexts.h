#pragma once

// The sentences of the projection reader and the projected interaction, thrown as
// std::invalid_argument.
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
