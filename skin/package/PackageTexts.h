/*
 * Holds the fixed sentences with which the package readers report a failure. A reader passes one
 * to throwUnless, the exception carries it out of Package::load, and PackageLoader copies the text
 * into Completion::error. Changing the wording here therefore changes what a view receives for a
 * failed load. The constants are inline, so the sources that include the header share one
 * definition of each.
 */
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
// The budget check in readKeyboard throws artText::kSkinBudgetExceeded, not this sentence.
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

// Skin manifest
inline constexpr const char* kSkinManifestSize = "Invalid skin manifest size";
inline constexpr const char* kSkinManifestReadFailed = "Skin manifest read failed";
// loadSharedPackage has already compared the digest and reports kManifestChanged, so on that route
// this sentence means the file changed between the two reads.
inline constexpr const char* kSkinManifestSha256Mismatch = "Skin manifest SHA256 mismatch";
// Thrown when the document's value is void, after its digest has matched.
inline constexpr const char* kMalformedSkinManifest = "Malformed skin manifest";
// Also given when the schema is missing or is not a string.
inline constexpr const char* kUnsupportedSkinSchema = "Unsupported skin package schema";
// Covers two cases: an empty id, and a scene digest that is not 64 characters long.
inline constexpr const char* kMissingIdentity = "Missing skin/source identity";
inline constexpr const char* kProofStatus = "Package must explicitly declare proof status";
// An empty or missing path gives this too, not just an absolute one.
inline constexpr const char* kRelativeArtPackagePath = "Relative art package path required";
// Given when the path does not resolve inside the folder, and when it resolves to something other
// than a regular file.
inline constexpr const char* kArtPackageOutside = "Art package is outside skin root or missing";
// Sizes must match exactly: an image of 1200 x 600 on a canvas of 1200 x 601 is refused.
inline constexpr const char* kBackgroundCanvas = "Background canvas differs";
inline constexpr const char* kForegroundCanvas = "Foreground canvas differs";
inline constexpr const char* kInvalidControl = "Invalid or duplicate control";
inline constexpr const char* kIncreasingFrames = "Frames must have increasing normalized values";
inline constexpr const char* kControlFrameDimensions = "Control frame dimensions differ";
inline constexpr const char* kMissingEndpoints = "Missing control endpoint frames";
inline constexpr const char* kOverlappingControls = "Overlapping control patches require grouped export";
inline constexpr const char* kMissingControls = "Production package has missing controls";
inline constexpr const char* kDuplicateDisplay = "Duplicate display identity";
inline constexpr const char* kGlassSchema = "Unsupported glass transfer schema";
// One sentence for three values: a whole size from 2 to 90, a linearMax above 0 and up to 65,536,
// and a shaperStrength above 0 and up to 1,024.
inline constexpr const char* kGlassLutDomain = "Invalid glass LUT domain";
inline constexpr const char* kGlassLutDimensions = "Glass LUT dimensions differ";
// Stands for an empty id, a repeated id, or bounds that reach past the right or bottom edge of the
// canvas.
inline constexpr const char* kGlassPlane = "Invalid glass plane identity or bounds";
// The mask must have the pixel size of its plane's bounds, not of the canvas.
inline constexpr const char* kGlassMaskDimensions = "Glass mask dimensions differ";
// Reflection and transmission are judged by their sum, so two values that are each within the
// limit can still cause this.
inline constexpr const char* kGlassResponse = "Glass response exceeds calibrated LUT domain";
inline constexpr const char* kRelativeKeyboardPath = "Relative keyboard manifest path required";
// The path had an acceptable form, but no file inside the package folder came from it.
inline constexpr const char* kKeyboardOutsidePackage = "Keyboard manifest outside package";
inline constexpr const char* kKeyboardCanvas = "Keyboard canvas differs from skin";
// Tested against every entry of package.controls.
inline constexpr const char* kKeyboardOverlapsControl = "Keyboard overlaps rotary artwork";

// Package loader and shared cache (a cancelled load gives artText::kObsoleteSkinLoad)
inline constexpr const char* kManifestMissing = "Artwork manifest missing or oversized";
// Besides a digest that differs, this covers an empty file and read failures other than missing,
// not regular or too large.
inline constexpr const char* kManifestChanged = "Artwork manifest changed";
// The two cached sentences belong to the case where a view already holds the requested package and
// only its manifest is checked again.
inline constexpr const char* kCachedManifestMissing = "Cached artwork manifest missing or oversized";
inline constexpr const char* kCachedManifestChanged = "Cached artwork manifest changed";
} // namespace tarvelo::skin::native::packageText
