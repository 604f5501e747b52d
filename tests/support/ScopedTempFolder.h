#pragma once

#include "platform/FolderListing.h"

#include <juce_core/juce_core.h>

namespace tarvelo::test
{
// A new, empty folder for one test, deleted with everything in it when the scope ends, names that
// are not UTF-8 too; links inside are deleted, not followed.
class ScopedTempFolder
{
public:
    ScopedTempFolder() : root (juce::File::createTempFile ("quorvane-test")) { root.createDirectory(); }
    ~ScopedTempFolder() { platform::deleteRecursively (root); }
    ScopedTempFolder (const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator= (const ScopedTempFolder&) = delete;

    [[nodiscard]] juce::File file (const juce::String& relativePath) const { return root.getChildFile (relativePath); }

    const juce::File root;
};
} // namespace tarvelo::test
