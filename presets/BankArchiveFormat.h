#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The bank archive ".quorvanebank": a ZIP of "presets/NNNN.quorvanepreset" entries, in version 2
// the bank skin's resources under "skin/", and the manifest "bank.json" last, every entry
// Deflate-compressed. Names, keys, versions and limits that every reader and writer keeps, and
// the manifest as JSON. Pure functions. [any]
namespace tarvelo::state
{
namespace bankArchive
{
inline constexpr const char* kExtension = ".quorvanebank";
inline constexpr const char* kManifestEntry = "bank.json";
inline constexpr const char* kPresetPrefix = "presets/";
inline constexpr const char* kSkinPrefix = "skin/";
inline constexpr const char* kFormatName = "QUORVANE preset bank";
inline constexpr int kCompressionLevel = 6;

inline constexpr int kVersionWithoutSkin = 1;
inline constexpr int kVersionWithSkin = 2;

// Manifest keys, in the order they are written; rows carry kPath and kSha256.
namespace keys
{
inline constexpr const char* kFormat = "format";
inline constexpr const char* kVersion = "version";
inline constexpr const char* kSkin = "skin";
inline constexpr const char* kName = "name";
inline constexpr const char* kPresets = "presets";
inline constexpr const char* kPath = "path";
inline constexpr const char* kSha256 = "sha256";
} // namespace keys

// The bounds of the format: the writer keeps them, readers enforce them again.
struct Limits
{
    int maxPresets;
    juce::int64 maxPresetBytes;
    juce::int64 maxSkinResourceBytes;
    int maxSkinResources;
    juce::int64 maxExpandedBytes; // presets plus skin resources, the manifest not counted
    juce::int64 maxManifestBytesWithoutSkin;
    juce::int64 maxManifestBytesWithSkin;
    int minEntries;
    int maxEntries;
    juce::int64 maxCentralDirectoryBytes;
    juce::int64 maxArchiveBytes;
};

inline constexpr Limits kLimits {
    1024,        // presets in a bank (at least 1)
    79691776,    // 76 MiB per preset document (at least 1 byte)
    536870912,   // 512 MiB per skin resource
    8192,        // skin resources
    1073741824,  // 1 GiB expanded
    262144,      // 256 KiB manifest in version 1
    4194304,     // 4 MiB manifest in version 2
    2,           // the manifest and one preset
    9217,        // the manifest, 1024 presets, 8192 skin resources
    8388608,     // 8 MiB central directory
    1207959552,  // 1152 MiB archive file
};

// The manifest's byte bound for the version (version 2 carries a skin).
juce::int64 maxManifestBytes (int version);
} // namespace bankArchive

// "presets/" + n as four zero-padded digits + ".quorvanepreset": the entry of manifest row n.
juce::String bankPresetPath (int n);

// One row of the manifest's "presets".
struct BankManifestRow
{
    juce::String path;
    juce::String sha256; // of the entry's bytes, 64 lower-case hexadecimal characters
};

// The manifest object, keys in format order: version 2 with the skin's package description when
// `skinPackage` is an object, else version 1 without "skin".
juce::var makeBankManifest (const juce::String& bankName, const std::vector<BankManifestRow>& rows,
                            const juce::var& skinPackage = {});

// The manifest as indented multi-line JSON (at most 15 decimal places), UTF-8.
juce::MemoryBlock bankManifestBytes (const juce::var& manifest);
} // namespace tarvelo::state
