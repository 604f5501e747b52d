#pragma once

#include <juce_core/juce_core.h>

namespace tarvelo::test
{
// A new, empty folder for one test, deleted with everything in it when the scope ends.
class ScopedTempFolder
{
public:
    ScopedTempFolder() : root (juce::File::createTempFile ("quorvane-test")) { root.createDirectory(); }
    ~ScopedTempFolder() { root.deleteRecursively(); }
    ScopedTempFolder (const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator= (const ScopedTempFolder&) = delete;

    [[nodiscard]] juce::File file (const juce::String& relativePath) const { return root.getChildFile (relativePath); }

    const juce::File root;
};
} // namespace tarvelo::test
