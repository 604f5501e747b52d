#pragma once

#include "phrases/LayerSoundPresets.h"
#include "phrases/OneNoteEngine.h"
#include "phrases/PerformanceBag.h"
#include "phrases/PhraseCatalogue.h"

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <utility>

// Performance texts as the engine writes them, edited through their JSON object where a test
// needs another root, phrase or sound bank.
namespace tarvelo::test
{
using PerformanceEdits = std::initializer_list<std::pair<const char*, juce::var>>;

// The text with the edits set through its JSON object (a key edited to void is removed).
inline juce::String editedPerformanceText (const juce::String& text, PerformanceEdits edits)
{
    auto parsed = juce::JSON::parse (text);
    auto* object = parsed.getDynamicObject();
    for (const auto& [key, value] : edits)
    {
        if (value.isVoid())
            object->removeProperty (key);
        else
            object->setProperty (key, value);
    }
    return juce::JSON::toString (parsed, true);
}

// Every index a bag of the mood, genre and catalogue version holds, ascending.
inline juce::var qualifyingBag (int mood, int genre = -1, int catalogueVersion = onenote::kLatestCatalogueVersion)
{
    juce::Array<juce::var> bag;
    for (int i = 0; i < onenote::catalogueSize (catalogueVersion); ++i)
        if (onenote::qualifiesForBag (i, mood, genre, catalogueVersion))
            bag.add (i);
    return bag;
}

// The three preset ids of sound bank 1 naming row 0 of each layer, or three empty ids.
inline juce::var presetIdsOf (int soundBankVersion)
{
    juce::Array<juce::var> ids;
    for (int layer = 0; layer < 3; ++layer)
    {
        const auto digest = onenote::kLayerSoundPresets[size_t (onenote::layerPresetTableRow (layer, 0))].digest;
        ids.add (soundBankVersion == onenote::kPresetSoundBank ? juce::String (digest.data(), digest.size()) : juce::String());
    }
    return ids;
}

// The stored-root text of a fresh engine of the seed, with "root" and "soundBankVersion" set;
// under sound bank 1 every layer names its first preset.
inline juce::String enginePerformanceText (int root, int soundBankVersion = onenote::kLoadedSoundBank,
                                           std::uint64_t seed = 7)
{
    return editedPerformanceText (onenote::Engine (seed).getPerformanceSnapshotJson(),
                                  { { "root", root }, { "soundBankVersion", soundBankVersion },
                                    { "soundPresetIds", presetIdsOf (soundBankVersion) } });
}

// An engine text playing the index, in its bag mood with any genre and the whole bag to come,
// then the edits.
inline juce::String performanceTextAt (int index, PerformanceEdits edits = {})
{
    const auto mood = onenote::bagMood (index, onenote::kLatestCatalogueVersion);
    const auto text = editedPerformanceText (enginePerformanceText (60), { { "index", index }, { "mood", mood },
                                                                           { "genre", -1 }, { "cursor", 0 },
                                                                           { "bag", qualifyingBag (mood) } });
    return editedPerformanceText (text, edits);
}
} // namespace tarvelo::test
