/*
 * Picks the text by testing the sound bank from newest to oldest form, looking in the preset table
 * only for the middle one.
 */
#include "editor/onenote/LayerSoundLine.h"

#include "phrases/LayerSoundPresets.h"
#include "phrases/OneNoteEngine.h"

namespace tarvelo::onenote
{
namespace
{
constexpr int kPresetIdBank = 1;

juce::String presetNameFor (std::int32_t layer, const juce::String& presetId)
{
    for (const auto& row : kLayerSoundPresets)
        if (row.layer == layer && presetId == juce::String (row.digest.data(), row.digest.size()))
            return juce::String (row.name.data(), row.name.size());
    return "No sound selected";
}
} // namespace

juce::String layerSoundLine (const Engine& engine, std::int32_t layer, bool soundBankCurrent,
                             const juce::var& performance)
{
    if (soundBankCurrent)
        return "Selected preset";
    // A missing version does not equal 1 and so ends at the legacy line.
    if (performance.getProperty ("soundBankVersion", {}) == juce::var (kPresetIdBank))
    {
        const auto ids = performance.getProperty ("soundPresetIds", {});
        // A missing or too short id list becomes an empty id.
        return presetNameFor (layer, ids.isArray() && layer < ids.size() ? ids[layer].toString() : juce::String());
    }
    // Stored sound 0 reads "Legacy sound 1".
    return "Legacy sound " + juce::String (engine.getLayerSound (layer) + 1);
}
} // namespace tarvelo::onenote
