/*
 * Supplies fixed English wordings for failed checks as compile-time constants, grouped by the kind
 * of source being checked. Each constant is a constant pointer to a string literal, so the text
 * lives for the whole program, and nothing has to own or free it. Since the constants are inline,
 * several translation units can include the header without duplicate definitions. No wording has a
 * placeholder, so none can name the file or value that failed.
 */
#pragma once

// The sentences of the effects package paths, the composite source and the shared pedal source,
// thrown as std::runtime_error.
namespace tarvelo::skin::native::fxText
{
// A path can be relative and still climb out of its folder, so this pair keeps the two cases
// apart.
inline constexpr const char* kPathMustBeRelative = "FX package path must be relative";
inline constexpr const char* kPathEscapesRoot = "FX package path escapes its root";

inline constexpr const char* kInvalidCompositeReference = "Invalid FX composite source reference";
inline constexpr const char* kCompositePathNotPortable = "FX composite source path must be portable";
inline constexpr const char* kCompositePathTraversal = "FX composite source path contains traversal";
// Missing and oversized share one sentence here and in the other size texts below, so the message
// alone does not tell which limit was broken.
inline constexpr const char* kCompositeManifestSize = "Missing or oversized FX composite source manifest";
inline constexpr const char* kCompositeRootUnresolved = "FX composite source root cannot be resolved";
inline constexpr const char* kCompositeFileUnresolved = "FX composite source file cannot be resolved";
inline constexpr const char* kCompositeLinkEscapes = "FX composite source link escapes root";
inline constexpr const char* kCompositeReadFailed = "FX composite source read failed";
inline constexpr const char* kCompositeHashMismatch = "FX composite source manifest hash mismatch";
inline constexpr const char* kCompositeSchema = "Unsupported FX composite source schema";
inline constexpr const char* kConstituentsSize = "FX composite constituents missing or oversized";
inline constexpr const char* kInvalidConstituent = "Invalid FX composite constituent";
inline constexpr const char* kDuplicateConstituent = "Duplicate FX composite constituent";
inline constexpr const char* kPartsSize = "FX composite parts missing or oversized";
inline constexpr const char* kInvalidPart = "Invalid FX composite part";
inline constexpr const char* kPartConstituentsMissing = "FX composite part constituents missing";
// Covers two causes, an id that is not known and one named twice, whereas a repeated constituent
// or part has a wording of its own.
inline constexpr const char* kPartConstituentUnknown = "Unknown or duplicate FX part constituent";
inline constexpr const char* kPartWithoutScene = "FX composite part does not name its actual source scene";
inline constexpr const char* kDuplicatePart = "Duplicate FX composite part";

inline constexpr const char* kBuiltinNeedsSilver = "Built-in pedal sharing requires the Silver grounded layout";
inline constexpr const char* kNeedsFivePedals = "FX needs all five pedal modules";
// Unlike its neighbours, which name the check that failed, this one speaks to the user and says
// what to do next.
inline constexpr const char* kDifferentVersion
    = "This skin uses pedal artwork from a different QUORVANE version. Update QUORVANE or reinstall the skin.";
inline constexpr const char* kSharedNeedsEmber = "Shared pedals require the Ember grounded package layout";
inline constexpr const char* kInvalidSharedSource = "Invalid shared pedal source";
inline constexpr const char* kSharedRootMissing = "Shared skin root missing";
inline constexpr const char* kSharedSourceEscapes = "Shared pedal source escapes skin root";
inline constexpr const char* kSharedDescriptorSize = "Shared pedal descriptor missing or oversized";
inline constexpr const char* kSharedDescriptorReadFailed = "Shared pedal descriptor read failed";
inline constexpr const char* kSharedDescriptorHash = "Shared pedal descriptor hash mismatch";
inline constexpr const char* kSharedBindingsDiffer = "Shared pedal bindings or source identity differ";
} // namespace tarvelo::skin::native::fxText
