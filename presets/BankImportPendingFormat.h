/*
 * Gives the archive's fixed names, its limits and small inline helpers for bank names, preset
 * paths and staging folders. The constants describe both sides of the format: the entry names in
 * the archive and the keys inside its manifest. The helpers keep no state, and the one that
 * touches the disk reports failure by an empty File.
 */
#pragma once

#include "content/ContentCancellation.h"
#include "content/FileLedgerEntry.h"

#include <juce_core/juce_core.h>

// TEMPORARY stand-ins for the bank archive format until its branch is merged.
namespace tarvelo::state
{
namespace bankArchive
{
inline constexpr const char* kManifestEntry = "bank.json";
inline constexpr const char* kSkinPrefix = "skin/";
inline constexpr const char* kFormatName = "QUORVANE preset bank";
inline constexpr int kVersionWithoutSkin = 1;
inline constexpr int kVersionWithSkin = 2;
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
// Filled by position in kLimits, so a field that is moved or inserted here shifts the values
// without a compile error wherever the types still fit.
struct Limits
{
    int maxPresets;
    juce::int64 maxPresetBytes;
    juce::int64 maxSkinResourceBytes;
    int maxSkinResources;
    juce::int64 maxExpandedBytes;
    juce::int64 maxManifestBytesWithoutSkin;
    juce::int64 maxManifestBytesWithSkin;
    int minEntries;
    int maxEntries;
    juce::int64 maxCentralDirectoryBytes;
    juce::int64 maxArchiveBytes;
};
// The entry counts follow from the others: at least 2 is the manifest and one preset, at most 9217
// is 1024 presets + 8192 skin resources + 1 manifest. A preset may have 76 MiB, a skin resource
// 512 MiB, and everything unpacked 1 GiB.
inline constexpr Limits kLimits { 1024, 79691776, 536870912, 8192, 1073741824, 262144, 4194304, 2, 9217, 8388608, 1207959552 };
} // namespace bankArchive

inline bool isValidBankName (const juce::String& name)
{
    // 64 characters pass and 65 fail; " Bass" fails because trimming would change it.
    return name.isNotEmpty() && name.length() <= 64 && name == name.trim() && ! name.startsWithChar ('.')
        && ! name.containsAnyOf ("\"#@,;:<>*^|?\\/");
}

inline juce::String bankPresetPath (int n)
{
    // Padding sets a minimum width: 7 gives "presets/0007.quorvanepreset", and 1023, the last
    // index under the preset limit, fills all four digits.
    return "presets/" + juce::String (n).paddedLeft ('0', 4) + ".quorvanepreset";
}

inline juce::File createBankStagingFolder (const juce::File& parent, const juce::String& prefix)
{
    auto folder = parent.getChildFile (prefix + juce::Uuid().toString());
    return folder.createDirectory().wasOk() ? folder : juce::File();
}

inline bool stageSkinResource (juce::InputStream&, const juce::File&, const FileLedgerEntry&, const CancelCheck&,
                               juce::String& error)
{
    error = "pending";
    return false;
}
} // namespace tarvelo::state
