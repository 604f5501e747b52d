/*
 * Answers lookups on an already parsed skin and formats a version triple as text.
 */
#include "content/ExpansionSkin.h"

#include "content/ExpansionSkinDescriptor.h"
#include "content/ExpansionSkinFolders.h"

namespace tarvelo::skin
{
juce::String ExpansionSkin::ledgerSha256 (const juce::String& path) const
{
    for (const auto& entry : resources)
        if (entry.path == path)
            return entry.sha256;
    return {};
}

juce::File ExpansionSkin::previewFile() const
{
    if (preview.isEmpty() || folder == juce::File())
        return {};
    const auto file = folder.getChildFile (preview);
    const auto size = file.getSize();
    // Disk is tested again here, because the file may have changed since the descriptor was read;
    // a missing file has size 0 and is refused too.
    if (! isSafeContainedFile (file, folder) || size < 1 || size > kMaxSkinPreviewBytes)
        return {};
    return file;
}

juce::String formatVersionTriple (int major, int minor, int patch)
{
    return juce::String (major) + "." + juce::String (minor) + "." + juce::String (patch);
}
} // namespace tarvelo::skin
