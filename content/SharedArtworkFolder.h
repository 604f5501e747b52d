#pragma once

#include <juce_core/juce_core.h>

// Whether a folder's shared artwork matches this build. A folder whose parent is named by 64
// lower-case hexadecimal digits is content-addressed: the parent's "inventory.json" must hash to
// that name and list every ".json" file of the folder with its size and digest. Other folders pass
// unchecked. Never throws. [any thread]
namespace tarvelo::skin
{
bool verifySharedArtworkFolder (const juce::File& folder);
} // namespace tarvelo::skin
