/*
 * Holds the failure sentences for reading an effects descriptor and its combined projection, some
 * of which the destination-view loader uses too. They share the namespace of
 * DestinationViewTexts.h, so each name must be unique across both headers.
 */
#pragma once

// The sentences of the effects descriptor reader and the combined projection, thrown as
// std::runtime_error.
namespace tarvelo::skin::native::fxText
{
// Separate from kObsoleteDestination, so the message tells an abandoned descriptor load from an
// abandoned placement.
inline constexpr const char* kObsoleteLoad = "Obsolete FX load request";
inline constexpr const char* kDescriptorSize = "FX descriptor is missing or oversized";
inline constexpr const char* kDescriptorReadFailed = "FX descriptor read failed";
inline constexpr const char* kDescriptorHash = "FX descriptor hash mismatch";
inline constexpr const char* kUnsupportedDescriptor = "Unsupported FX skin descriptor";
inline constexpr const char* kUnsupportedPresentation = "Unsupported FX reorder presentation";
inline constexpr const char* kIdentityMissing = "FX identity/proof status missing";
inline constexpr const char* kCanvasMissing = "FX canvas missing";
inline constexpr const char* kCanvasRange = "FX canvas out of range";
inline constexpr const char* kChassisCanvas = "FX chassis canvas mismatch";
inline constexpr const char* kTranslationMissing = "Measured FX translation vector missing";
inline constexpr const char* kInvalidTranslation = "Invalid FX translation vector";

inline constexpr const char* kEngineSlot = "Invalid/duplicate FX engine slot";
inline constexpr const char* kModuleOrigin = "Invalid FX authored module origin";
inline constexpr const char* kRasterOrigin = "FX pedal raster origin missing";
inline constexpr const char* kCropEscapes = "FX pedal crop escapes canvas";
// Separate from kViewsBudget, which the placement loader throws for its own running total.
inline constexpr const char* kDecodedBudget = "FX decoded package exceeds memory budget";
inline constexpr const char* kShadowsNeedFive = "FX receiver shadows require all five positions";
inline constexpr const char* kShadowPosition = "Invalid FX shadow position";
inline constexpr const char* kShadowBounds = "Missing FX shadow bounds";
inline constexpr const char* kShadowEscapes = "FX shadow bounds escape canvas";
// The destination-view loader throws this for a shadow file that cannot be read, exceeds
// kMaxFxShadowBytes or is empty, all before the image is decoded.
inline constexpr const char* kShadowSize = "Missing or oversized FX shadow";
inline constexpr const char* kShadowHash = "FX shadow hash mismatch";
// In the destination-view loader this means that the PNG decoded but carries no alpha channel,
// which a shadow needs.
inline constexpr const char* kShadowImage = "Invalid FX shadow alpha image";
inline constexpr const char* kIncompleteShadows = "Incomplete per-pedal receiver shadow coverage";

inline constexpr const char* kChassisProjectionAbsent = "FX chassis projection absent";
} // namespace tarvelo::skin::native::fxText
