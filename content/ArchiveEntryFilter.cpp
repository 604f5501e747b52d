/*
 * Judges an entry by the text of its path alone, without looking at the disk.
 */
#include "content/ArchiveEntryFilter.h"

#include <algorithm>
#include <iterator>

namespace tarvelo::state
{
namespace
{
// Matched by file name, ignoring letter case.
constexpr const char* kDocumentationNames[] = { "README.txt", "README.md", "LICENSE.txt" };

bool isDocumentation (const juce::String& fileName)
{
    return std::any_of (std::begin (kDocumentationNames), std::end (kDocumentationNames),
                        [&] (const char* name) { return fileName.equalsIgnoreCase (name); });
}
} // namespace

bool isIgnorableArchiveEntry (const juce::String& relativePath)
{
    // Without a "/" the whole path is the file name, so "readme.TXT" and "docs/readme.TXT" both
    // match, while the "__MACOSX/" prefix counts only at the start.
    const auto fileName = relativePath.fromLastOccurrenceOf ("/", false, false);
    return relativePath.startsWith ("__MACOSX/") || fileName.startsWith ("._") || fileName == ".DS_Store"
        || isDocumentation (fileName);
}
} // namespace tarvelo::state
