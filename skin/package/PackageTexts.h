#pragma once

// The sentences of the skin package readers: the skin documents, the keyboard art and the skin
// manifest. The value readers and image references add theirs (skin/art/ArtTexts.h).
namespace tarvelo::skin::native::packageText
{
// Keyboard art
inline constexpr const char* kKeyboardManifestSize = "Invalid keyboard manifest size";
inline constexpr const char* kKeyboardManifestReadFailed = "Keyboard manifest read failed";
inline constexpr const char* kKeyboardManifestSha256Mismatch = "Keyboard manifest SHA256 mismatch";
inline constexpr const char* kMalformedKeyboardManifest = "Malformed keyboard manifest";
inline constexpr const char* kUnsupportedKeyboardSchema = "Unsupported keyboard schema";
inline constexpr const char* kKeyboardOutsideCanvas = "Keyboard outside canvas";
inline constexpr const char* kKeyboardBudgetExceeded = "Keyboard decoded memory budget exceeded";
inline constexpr const char* kQualificationNotPassed = "Keyboard qualification has not passed";
inline constexpr const char* kQualificationRelativePath = "Relative keyboard qualification path required";
inline constexpr const char* kQualificationTraversal = "Keyboard qualification traversal is not allowed";
inline constexpr const char* kQualificationMissing = "Missing or oversized keyboard qualification";
inline constexpr const char* kQualificationReadFailed = "Keyboard qualification read failed";
inline constexpr const char* kQualificationSha256Mismatch = "Keyboard qualification SHA256 mismatch";
inline constexpr const char* kMalformedQualification = "Malformed keyboard qualification";
inline constexpr const char* kQualificationGeometry = "Keyboard qualification geometry differs";
inline constexpr const char* kQualificationScene = "Keyboard qualification scene differs";
inline constexpr const char* kDuplicateKeyboardContext = "Duplicate keyboard context";
inline constexpr const char* kKeyboardFramesRequirePng = "Keyboard frames require PNG paths";
inline constexpr const char* kKeyboardPortablePaths = "Keyboard paths require portable forward-slash notation";
inline constexpr const char* kKeyboardTraversal = "Keyboard path traversal is not allowed";
inline constexpr const char* kKeyboardNotOpaque = "Keyboard replacement must be fully opaque";
inline constexpr const char* kKeyboardStripCoverage = "Keyboard strips must cover once without gaps or overlap";
inline constexpr const char* kKeyboardContextNotes = "Keyboard context notes must be five consecutive notes";
inline constexpr const char* kIncompleteStripCoverage = "Incomplete keyboard strip coverage";
} // namespace tarvelo::skin::native::packageText
