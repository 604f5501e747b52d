/*
 * Turns the format's rules into values: entry names, the manifest tree and its bytes, with the
 * manifest's version following from whether a skin is handed in.
 */
#include "presets/BankArchiveFormat.h"

#include "presets/PresetDocument.h"

namespace tarvelo::state
{
namespace bankArchive
{
juce::int64 maxManifestBytes (int version)
{
    return version == kVersionWithSkin ? kLimits.maxManifestBytesWithSkin : kLimits.maxManifestBytesWithoutSkin;
}
} // namespace bankArchive

juce::String bankPresetPath (int n)
{
    // Padding widens but doesn't cut: 7 gives presets/0007.quorvanepreset, and the highest row of
    // a full bank, 1023, still fits four digits.
    return bankArchive::kPresetPrefix + juce::String (n).paddedLeft ('0', 4) + kPresetFileExtension;
}

juce::var makeBankManifest (const juce::String& bankName, const std::vector<BankManifestRow>& rows,
                            const juce::var& skinPackage)
{
    namespace keys = bankArchive::keys;
    // One test settles both the version number and the presence of the skin key, so the two can't
    // disagree.
    const bool withSkin = skinPackage.isObject();
    juce::Array<juce::var> presets;
    for (const auto& row : rows)
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty (keys::kPath, row.path);
        entry->setProperty (keys::kSha256, row.sha256);
        presets.add (juce::var (entry));
    }
    auto* manifest = new juce::DynamicObject();
    manifest->setProperty (keys::kFormat, bankArchive::kFormatName);
    manifest->setProperty (keys::kVersion, withSkin ? bankArchive::kVersionWithSkin : bankArchive::kVersionWithoutSkin);
    if (withSkin)
        manifest->setProperty (keys::kSkin, skinPackage);
    manifest->setProperty (keys::kName, bankName);
    manifest->setProperty (keys::kPresets, presets);
    return juce::var (manifest);
}

juce::MemoryBlock bankManifestBytes (const juce::var& manifest)
{
    const auto text = juce::JSON::toString (manifest, false, 15);
    // The byte count leaves out the terminating zero, and the block copies the text before it goes
    // away.
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}
} // namespace tarvelo::state
