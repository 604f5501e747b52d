/*
 * Checks keyboard paths as text alone, without touching the disk, and reports a backslash or colon
 * before a parent element.
 */
#include "skin/package/KeyboardPaths.h"

#include "skin/art/SkinValueReaders.h"
#include "skin/package/PackageTexts.h"

namespace tarvelo::skin::native
{
bool isPortableKeyboardPath (const juce::String& path) { return ! path.containsAnyOf ("\\:"); }

bool hasParentElement (const juce::String& path)
{
    // Whole elements are compared, so "a/../b" is caught while "a..b/c" passes.
    return juce::StringArray::fromTokens (path, "/", "").contains ("..");
}

void checkKeyboardPath (const juce::String& path)
{
    throwUnless (isPortableKeyboardPath (path), packageText::kKeyboardPortablePaths);
    throwUnless (! hasParentElement (path), packageText::kKeyboardTraversal);
}
} // namespace tarvelo::skin::native
