#include "presets/PresetCollections.h"

namespace tarvelo::state
{
bool isBuiltInCollectionName (const juce::String& name)
{
    static const juce::StringArray names { kFactoryBank,  "QUORVANE Factory", "Signature Presets", kUserPresetsBank,
                                           "All Presets", "All Banks",        "All Libraries" };
    return names.contains (name, true);
}
} // namespace tarvelo::state
