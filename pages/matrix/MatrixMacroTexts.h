/*
 * Plain inline constexpr pointers to literals, so including this header adds shared text and no
 * start-up work. ModMatrixPage stores a failed load's text in the property that also carries
 * "loading" and "ready", so no sentence here may equal either word. Keep the text plain ASCII,
 * because juce::String's const char pointer constructor expects it.
 */
#pragma once

// The sentences a macro artwork load ends with; each is shown as the matrix page's artwork status.
namespace tarvelo::skin::native::macroText
{
inline constexpr const char* kSharedArtworkDiffers = "Installed shared artwork metadata differs from this build";
inline constexpr const char* kObsolete = "Obsolete matrix artwork request";
// One sentence answers two causes, absent and too large, so the status alone does not tell them
// apart.
inline constexpr const char* kManifestMissing = "Missing or oversized matrix macro manifest";
inline constexpr const char* kInvalidSchema = "Invalid matrix macro schema";
inline constexpr const char* kProofStatusMissing = "Missing matrix macro proof status";
inline constexpr const char* kStillProof = "Matrix macro artwork is still a proof";
inline constexpr const char* kSceneIdentityMissing = "Missing macro scene identity";
inline constexpr const char* kIncompleteCoverage = "Incomplete matrix macro coverage";
inline constexpr const char* kIndexMissing = "Missing matrix macro index";
inline constexpr const char* kIndexInvalid = "Invalid matrix macro index";
inline constexpr const char* kSourceMismatch = "Matrix macro source mismatch";
// The 129 is part of the literal, so it has to be edited by hand if the number of positions
// changes.
inline constexpr const char* kPositionsMissing = "Matrix macro requires all 129 positions";
inline constexpr const char* kPositionOrder = "Invalid matrix macro position order";
inline constexpr const char* kUnsafePath = "Unsafe matrix macro frame path";
inline constexpr const char* kFrameMissing = "Missing or oversized matrix macro frame";
// Also a joint sentence: a failed read and a read past the limit look the same on the page.
inline constexpr const char* kFrameReadFailed = "Matrix macro frame read failed or exceeded its limit";
inline constexpr const char* kFrameHashMismatch = "Matrix macro frame hash mismatch";
inline constexpr const char* kPngHeaderMissing = "Matrix macro requires a PNG header";
inline constexpr const char* kDimensionsLimit = "Matrix macro dimensions exceed their limit";
inline constexpr const char* kBudgetExceeded = "Matrix macro decoded budget exceeded";
inline constexpr const char* kAlphaImageInvalid = "Invalid matrix macro alpha image";
inline constexpr const char* kFrameSizeInconsistent = "Inconsistent matrix macro frame size";
inline constexpr const char* kDecodedDimensionsDiffer = "Matrix macro decoded dimensions differ";
} // namespace tarvelo::skin::native::macroText
