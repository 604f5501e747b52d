/*
 * Gives failures their fixed texts, shared by the code that throws them. The constants are plain C
 * strings, so a check can hand one to std::runtime_error, which keeps its own copy. A text names
 * the broken rule, not the chunk, asset or corner at fault, and one text may stand for several
 * checks. As inline constants they can be included by many source files without duplicate
 * definitions.
 */
#pragma once

// The sentences of the skin art readers, the art decoder, the skin value readers, the linear maps,
// glass composition and display quads. The strict JSON reader throws kInvalidJson followed by one
// of its reasons; the art package puts kArtIndexInvalidJson before the reader's text.
namespace tarvelo::skin::native::artText
{
// Strict JSON
inline constexpr const char* kInvalidJson = "invalid JSON: ";
inline constexpr const char* kParserLimits = "Parser limits exceed the unchanged v1 bounds";
inline constexpr const char* kDocumentSize = "Document size is out of bounds";
inline constexpr const char* kMissingValue = "Missing value or value-count bound exceeded";
inline constexpr const char* kCancelled = "Metadata request cancelled";
inline constexpr const char* kNestingDepth = "Nesting depth bound exceeded";
inline constexpr const char* kInvalidLiteral = "Invalid literal";
inline constexpr const char* kUnexpectedToken = "Unexpected value token";
// JSON parsers commonly keep just one of two equal keys, so a repeated key could mean different
// things to different readers.
inline constexpr const char* kDuplicateKey = "Duplicate JSON key";
inline constexpr const char* kKeyNameBound = "Key name bound exceeded";
inline constexpr const char* kMissingColon = "Missing object colon";
inline constexpr const char* kMissingObjectComma = "Missing object comma";
inline constexpr const char* kMissingArrayComma = "Missing array comma";
inline constexpr const char* kStringStart = "String must start with a double quote";
inline constexpr const char* kUnterminatedString = "Unterminated string";
// JSON wants characters below U+0020 written as escapes, even a tab or a line break.
inline constexpr const char* kControlCharacter = "Unescaped control character in string";
inline constexpr const char* kTruncatedEscape = "Truncated string escape";
inline constexpr const char* kUnsupportedEscape = "Unsupported string escape";
inline constexpr const char* kTruncatedUnicodeEscape = "Truncated Unicode escape";
inline constexpr const char* kInvalidUnicodeEscape = "Invalid Unicode escape";
inline constexpr const char* kUnpairedLowSurrogate = "Unpaired low surrogate";
inline constexpr const char* kHighSurrogateAlone = "High surrogate lacks a low surrogate";
inline constexpr const char* kInvalidLowSurrogate = "Invalid low surrogate";
inline constexpr const char* kNulString = "NUL strings cannot be represented exactly";
inline constexpr const char* kInvalidUtf8Lead = "Invalid UTF-8 leading byte";
inline constexpr const char* kTruncatedUtf8 = "Truncated UTF-8 sequence";
inline constexpr const char* kInvalidUtf8Continuation = "Invalid UTF-8 continuation byte";
// Bytes can have the right lead and continuation shape and still spell no character: ED A0 80
// works out as the surrogate U+D800.
inline constexpr const char* kInvalidUtf8Scalar = "Invalid UTF-8 scalar value";
inline constexpr const char* kMissingIntegerDigits = "Missing integer digits";
// 0 and 0.5 are JSON numbers, 01 is not.
inline constexpr const char* kLeadingZero = "Leading zero in number";
inline constexpr const char* kMissingFractionDigits = "Missing fraction digits";
inline constexpr const char* kMissingExponentDigits = "Missing exponent digits";
inline constexpr const char* kIntegerRange = "Integer is outside the native 64-bit range";
// 1e999 is well-formed JSON, yet it is too large for a finite double.
inline constexpr const char* kFloatingRange = "Floating number is outside the finite native range";
inline constexpr const char* kTrailingBytes = "Trailing document bytes";

// Art package container
inline constexpr const char* kArtFileInvalid = "Art package size or file is invalid";
inline constexpr const char* kArtDigestRequired = "An exact art package SHA256 is required";
inline constexpr const char* kArtDigestDiffers = "Art package SHA256 differs";
inline constexpr const char* kArtChecksumSuperseded = "Art checksum request superseded";
inline constexpr const char* kArtCannotSeek = "Cannot seek art package";
inline constexpr const char* kArtInvalidHeader = "Invalid ORARTPK header";
inline constexpr const char* kArtUnsupportedVersion = "Unsupported ORARTPK version or flags";
inline constexpr const char* kArtIndexRange = "Art package index range is invalid";
inline constexpr const char* kArtIndexInvalidJson = "Art package index is invalid JSON: ";
inline constexpr const char* kArtUnsupportedIndex = "Unsupported art package index";
inline constexpr const char* kArtRequiresPng = "Native art package requires original PNG chunks";
// Covers an encoding that is not an object as well as a missing or different text member.
inline constexpr const char* kArtPixelEncoding = "Unsupported art pixel encoding";
// Thrown for a value that is not an array, an empty array or more than 100,000 entries;
// kArtAssetCount follows the same rule.
inline constexpr const char* kArtChunkCount = "Invalid art chunk count";
inline constexpr const char* kArtInvalidChunk = "Invalid art chunk";
// An id must equal its position in the list: 0, 1, 3 fails at the third entry.
inline constexpr const char* kArtChunkIds = "Art chunk IDs are not contiguous";
// Also the answer to an offset that is not a multiple of 8, even when nothing overlaps.
inline constexpr const char* kArtChunkPlacement = "Art chunks overlap or exceed the data region";
inline constexpr const char* kArtDescriptorFields = "Unsupported art chunk descriptor fields";
// The declared decoded length must be width × height × 4, so a 10 × 5 chunk has to state 200.
inline constexpr const char* kArtDecodedDimensions = "Art chunk decoded dimensions differ";
// Counts the decoded size of all chunks together; a total equal to the budget passes.
inline constexpr const char* kArtOverBudget = "Art ready set exceeds decoded memory budget";
// Stands for any of a chunk's three digests, and for their form only: the index reader compares
// none of them with data.
inline constexpr const char* kArtChunkChecksum = "Invalid art chunk checksum";
inline constexpr const char* kArtAssetCount = "Invalid art asset count";
// Thrown for an id that is not a string, is empty or is longer than 1024 characters.
inline constexpr const char* kArtAssetId = "Invalid art asset ID";
// Also thrown when the asset's source file digest is malformed, which has nothing to do with the
// chunk.
inline constexpr const char* kArtAssetIdentity = "Art asset identity differs from its chunk";
inline constexpr const char* kArtDuplicateAsset = "Duplicate art asset ID";
inline constexpr const char* kArtUnreferencedChunks = "Art package contains unreferenced chunks";
inline constexpr const char* kArtIntegerExpected = "Art package integer expected";
inline constexpr const char* kArtIntegerRange = "Art package integer is out of range";
inline constexpr const char* kArtReadRange = "Art package read range is invalid";
inline constexpr const char* kArtSeekFailed = "Art package seek failed";
inline constexpr const char* kArtReadTruncated = "Art package read was truncated";
// Art decoding
inline constexpr const char* kArtDecodeSuperseded = "Art ready-set request superseded";
inline constexpr const char* kArtPayloadChecksum = "Art PNG payload checksum differs";
inline constexpr const char* kArtPngDecodeFailed = "Native art PNG decode failed";
inline constexpr const char* kArtNotOpaque = "Replacement art asset must be fully opaque";
inline constexpr const char* kArtRgbaDiffers = "Native art RGBA pixels differ";
inline constexpr const char* kArtCanonicalDiffers = "Native canonical art pixel checksum differs";
inline constexpr const char* kArtGraphicsPreparation = "Opaque art graphics preparation failed";
// A payload under 33 bytes ends here too, before its header is read.
inline constexpr const char* kArtPayloadNotPng = "Art payload is not PNG";
// Besides size and bit depth this covers the colour type, so greyscale and palette images end
// here, and an IHDR whose length is not 13.
inline constexpr const char* kArtPngPrecision = "Art PNG precision or dimensions differ";
// Fewer than 12 bytes are left, too few for a chunk's length, type and CRC. In kArtPngChunkExceeds
// those fit, but the declared data does not.
inline constexpr const char* kArtPngTruncatedChunk = "Truncated art PNG chunk";
inline constexpr const char* kArtPngChunkExceeds = "Art PNG chunk exceeds payload";
// Raised by the mere presence of an iCCP, tRNS or acTL chunk, whatever it contains.
inline constexpr const char* kArtPngMetadata = "Unsupported art PNG color/alpha/animation metadata";
inline constexpr const char* kArtPngInvalidEnd = "Invalid PNG end";
// Two cases share this text: bytes after IEND, and chunks that run out before any IEND.
inline constexpr const char* kArtPngEnd = "Art PNG has missing end or trailing bytes";

// Skin value readers and image references
inline constexpr const char* kObsoleteSkinLoad = "Obsolete skin load request";
inline constexpr const char* kInvalidBoundedArray = "Invalid bounded array";
inline constexpr const char* kExpectedNumericCoordinate = "Expected numeric coordinate";
inline constexpr const char* kNonfiniteCoordinate = "Nonfinite coordinate";
inline constexpr const char* kInvalidIntegerCoordinate = "Invalid integer coordinate";
inline constexpr const char* kPackedArtWithoutPackage = "Packed art reference without package";
inline constexpr const char* kMissingPackedArtAsset = "Missing packed art asset";
inline constexpr const char* kRelativeImagePath = "Relative image path required";
inline constexpr const char* kImageOutsidePackage = "Missing image or path outside package";
inline constexpr const char* kImagePayloadSize = "Invalid image payload size";
inline constexpr const char* kImageReadFailed = "Image read failed";
inline constexpr const char* kImageSha256Mismatch = "Image SHA256 mismatch";
inline constexpr const char* kExpectedPngIhdr = "Expected PNG IHDR";
inline constexpr const char* kPngDimensionsContract = "PNG dimensions exceed contract";
inline constexpr const char* kPngKeyboardBounds = "PNG dimensions differ from declared keyboard bounds";
inline constexpr const char* kSkinBudgetExceeded = "Skin decoded memory budget exceeded";
inline constexpr const char* kPngDecodeDimensions = "PNG decode dimensions differ";

// Linear maps, glass composition and display quads
inline constexpr const char* kRelativeLinearMapPath = "Relative linear-map path required";
inline constexpr const char* kLinearMapOutsidePackage = "Linear map outside package or missing";
inline constexpr const char* kLinearMapBudgetExceeded = "Linear-map memory budget exceeded";
inline constexpr const char* kLinearMapByteCount = "Linear-map byte count differs";
inline constexpr const char* kLinearMapReadFailed = "Linear-map read failed";
inline constexpr const char* kLinearMapSha256Mismatch = "Linear-map SHA256 mismatch";
inline constexpr const char* kInvalidOpticalSample = "Invalid scene-linear optical sample";
// Covers a table that is not n × n by n with n above 1, a mask that differs in size from its
// plane, and invalid images.
inline constexpr const char* kInvalidGlassInput = "Invalid glass composition input";
// The reflection and transmission arrays must each hold three values per plane pixel.
inline constexpr const char* kInvalidGlassMapDimensions = "Invalid glass map dimensions";
// Concerns width and height only; where the emission lies is not restricted.
inline constexpr const char* kGlassEmissionBounds = "Glass emission bounds differ";
// NaN and infinite coordinates count as outside; a corner right on the canvas edge is inside.
inline constexpr const char* kDisplayQuadOutsideCanvas = "Display quad outside canvas";
// A corner that is almost straight fails as well, not just one that turns the wrong way.
inline constexpr const char* kDisplayQuadNotConvex = "Display quad must be convex and ordered";
// The equations for the perspective terms have no usable solution. kSingularDisplayProjection
// comes later, when the finished forward matrix can't be inverted.
inline constexpr const char* kDegenerateDisplayQuad = "Degenerate display quad";
inline constexpr const char* kSingularDisplayProjection = "Singular display projection";
// Also thrown when the display's rectangle has no width or height, whatever the image.
inline constexpr const char* kInvalidDisplayContent = "Invalid display content";
} // namespace tarvelo::skin::native::artText
