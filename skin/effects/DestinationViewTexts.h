/*
 * Holds the failure sentences that the destination-view code throws, as constants so that the
 * thrower and whatever reads the message share one spelling. The namespace is also opened by
 * EffectsDescriptorTexts.h, and DestinationViews.cpp includes both headers, so a name may stand in
 * only one of them.
 */
#pragma once

// The sentences of the destination-view loader, its order correction, the FX PNG loader and the
// shadow bounds reader, thrown as std::runtime_error.
namespace tarvelo::skin::native::fxText
{
// Thrown for a request cancelled on entry, and again once the pedals queued before a later
// cancellation have been loaded.
inline constexpr const char* kObsoleteDestination = "Obsolete FX destination request";
inline constexpr const char* kOrderInvalid = "FX destination order is invalid";
// Concerns a package that has order baselines but none for the placement's engine order; a package
// with no baselines at all loads without a background instead.
inline constexpr const char* kBaselineMissing = "Selected FX order baseline missing";
inline constexpr const char* kViewIdentity = "FX view source identity mismatch";
inline constexpr const char* kViewRotaryCoverage = "FX view rotary coverage differs";
inline constexpr const char* kRotaryContractMissing = "FX rotary parameter contract missing";
inline constexpr const char* kRotaryBindingDiffers = "FX rotary parameter binding differs from projection";
inline constexpr const char* kProjectionRotaryCoverage = "FX view projection rotary coverage differs";
inline constexpr const char* kRotaryUnmatched = "FX view rotary has no matching projected identity";
inline constexpr const char* kProductionStates = "Production FX view needs 129 states per rotary";
inline constexpr const char* kStateContract = "FX normalized rotary state contract differs";
// Raised by the running total of one placement: chassis, background, views and shadows together,
// not by a single oversized image.
inline constexpr const char* kViewsBudget = "Selected FX destination views exceed memory budget";

inline constexpr const char* kPngMissing = "Missing or oversized FX PNG";
inline constexpr const char* kPngReadFailed = "FX PNG read failed";
inline constexpr const char* kPngHash = "FX PNG hash mismatch";
inline constexpr const char* kPngHeader = "FX PNG canvas header differs";
inline constexpr const char* kPngImage = "Invalid FX PNG image";

inline constexpr const char* kShadowBoundsIntegers = "FX shadow bounds must be integers";

inline constexpr const char* kObsoleteCorrection = "Obsolete FX order correction";
// Under the contract of 129 states with frame i at i / 128, frame 32 stands at 32 / 128 = 0.25.
inline constexpr const char* kNeedsFrame032 = "Order correction requires normalized frame032";
inline constexpr const char* kCorrectionCrop = "FX correction crop escapes order baseline";
inline constexpr const char* kOpaqueSupport = "Order correction requires fully opaque rotary support";
inline constexpr const char* kCorrectionBudget = "FX corrected views exceed memory budget";
inline constexpr const char* kTransparentState = "Order correction state has transparent rotary support";
inline constexpr const char* kFrame032Differs = "FX frame032 correction differs from baseline";
} // namespace tarvelo::skin::native::fxText
