/*
 * Holds the exact failure sentences as compile-time strings, so that a check and its wording are
 * kept apart. Some sentences spell out counts that the checks take from constants elsewhere, so
 * changing such a count means changing its sentence too. A few serve more than one check, so a
 * sentence alone does not always tell which condition failed.
 */
#pragma once

// The sentences of the destination-view catalogue and the order baselines of an effects
// descriptor of versions 2 and 3, thrown as std::runtime_error.
namespace tarvelo::skin::native::fxText
{
// Thrown both for a package id of neither skin family and for a version 2 descriptor without a
// valid scene digest.
inline constexpr const char* kSourceIdentityMissing = "FX source identity missing";
inline constexpr const char* kOptionalSceneHash = "Invalid optional FX source scene hash";
inline constexpr const char* kChassisScene = "FX chassis source scene mismatch";
inline constexpr const char* kChassisRotaries = "FX chassis needs four lower-rail rotaries";
// This sentence and the next are handed to checkRotaryStates, which pedal view packages share with
// sentences of their own.
inline constexpr const char* kChassisStates = "Production FX chassis needs 129 states per rotary";
inline constexpr const char* kChassisStateContract = "FX chassis rotary state contract differs";

inline constexpr const char* kFiveViews = "FX requires five destination views per identity";
// Also covers a view that is not an object.
inline constexpr const char* kViewsSorted = "FX destination views must be unique and sorted";
inline constexpr const char* kViewOrigin = "FX view logical origin mismatch";
inline constexpr const char* kViewOutsideCanvas = "FX view origin outside canvas";
inline constexpr const char* kViewHash = "FX view hash missing";
inline constexpr const char* kUnknownPart = "Unknown FX composite source part";
inline constexpr const char* kPartChanges = "FX destination changes composite source identity";
// Used for a frame that is not an object and passed on for an x that cannot be converted to an
// integer.
inline constexpr const char* kLogicalFrame = "FX logical control frame missing";
inline constexpr const char* kSharedIdentity = "FX source identity belongs to multiple modules";
inline constexpr const char* kViewSignature = "FX destination view changes control identity or logical bounds";
inline constexpr const char* kTranslatedShadow = "Translated FX view shadow missing";
inline constexpr const char* kViewShadowHash = "FX view shadow hash missing";
inline constexpr const char* kUnusedPart = "Unused FX composite source part";

inline constexpr const char* kBaselineCorrection = "Unsupported FX order baseline correction";
inline constexpr const char* kRailCorrectionFlag = "FX rail correction status must be boolean";
// Five pedals can stand in 5 × 4 × 3 × 2 × 1 = 120 orders.
inline constexpr const char* kAllPermutations = "FX order baselines require all 120 permutations";
inline constexpr const char* kBaselineOrderMissing = "FX baseline engine order missing";
inline constexpr const char* kBaselineOrder = "Invalid FX baseline engine order";
inline constexpr const char* kDuplicateBaseline = "Duplicate FX order baseline";
inline constexpr const char* kBaselineHash = "FX order baseline hash missing";
inline constexpr const char* kArchiveReference = "Invalid FX order archive reference";
inline constexpr const char* kArchiveStorage = "Invalid shared order archive storage";
inline constexpr const char* kArchiveSkin = "Order archive skin differs";
inline constexpr const char* kArchiveCoverage = "FX order archive coverage differs";
inline constexpr const char* kArchiveIdentity = "FX order archive source identity differs";
inline constexpr const char* kGroundedNeeds = "Grounded FX presentation requires all 120 order backgrounds and rail correction";
} // namespace tarvelo::skin::native::fxText
