/*
 * Picks phrases by walking a shuffled list of the catalogue indices that fit the state's mood and
 * genre. Each advance takes the entry at the cursor, and a used-up or outdated list is rebuilt
 * first. Sounds and key are then settled for the new phrase. Everything lives in the
 * PerformanceState passed in, including the seed handed to the shuffle and the random key.
 */
#include "phrases/PerformanceBag.h"

#include "phrases/PhraseCatalogue.h"
#include "phrases/PhraseCatalogueLookup.h"
#include "phrases/RandomStreams.h"

#include <algorithm>
#include <array>

namespace tarvelo::onenote
{
namespace
{
constexpr std::array<std::int32_t, 20> kBarredPhrases { 2130, 2136, 2137, 2150, 2151, 2174, 2178,
                                                        2180, 2183, 2184, 2185, 2213, 2243, 2258,
                                                        2279, 2301, 2327, 2338, 2341, 2347 };

struct CatalogueSize
{
    std::int32_t version;
    std::int32_t phrases;
};

constexpr std::array<CatalogueSize, 5> kCatalogueSizes { { { 1, 640 }, { 13, 2348 }, { 15, 3436 },
                                                           { 16, kCatalogueIndexCount },
                                                           { 17, kCatalogueIndexCount } } };

// Layer presets per layer: Chords and Bass have 10 rows, Lead 11.
constexpr std::array<std::int32_t, kPhraseLayerCount> kLayerPresetRows { 10, 10, 11 };

// Bank 2 leaves all layers alone. Otherwise an unlocked layer takes the current index as its
// source, and under bank 1 also a preset row: index 2345 gives row 5 for Chords and Bass (2345 %
// 10) and row 2 for Lead (2345 % 11).
void takeLayerSounds (PerformanceState& state) noexcept
{
    if (state.soundBankVersion == kLoadedSoundBank)
        return;
    for (std::size_t l = 0; l < kPhraseLayerCount; ++l)
    {
        if (state.locks[l])
            continue;
        state.sounds[l] = state.index;
        if (state.soundBankVersion == kPresetSoundBank)
            state.soundPresetIndex[l] = state.index % kLayerPresetRows[l];
    }
}
} // namespace

bool isBarredPhrase (std::int32_t index) noexcept
{
    return std::find (kBarredPhrases.begin(), kBarredPhrases.end(), index) != kBarredPhrases.end();
}

std::int32_t bagMood (std::int32_t index, std::int32_t catalogueVersion)
{
    if (catalogueVersion == kLatestCatalogueVersion && (index == 2339 || index == 2340))
        return 0;
    return getCatalogueEntry (index).mood;
}

bool qualifiesForBag (std::int32_t index, std::int32_t mood, std::int32_t genre, std::int32_t catalogueVersion)
{
    // Barring applies to version 17 only, so a bag saved under an older version may still hold
    // these indices.
    if (catalogueVersion == kLatestCatalogueVersion && isBarredPhrase (index))
        return false;
    return bagMood (index, catalogueVersion) == mood && (genre < 0 || getCatalogueEntry (index).genre == genre);
}

std::int32_t catalogueSize (std::int32_t catalogueVersion) noexcept
{
    for (const auto& size : kCatalogueSizes)
        if (size.version == catalogueVersion)
            return size.phrases;
    // Zero marks an unknown version; the JSON reader refuses a text on it.
    return 0;
}

void rebuildBag (PerformanceState& state)
{
    state.catalogueVersion = kLatestCatalogueVersion;
    state.bagCount = 0;
    // No mood of the built-in catalogue collects more than the bag holds; the bound only guards.
    for (std::int32_t i = 0; i < kCatalogueIndexCount && state.bagCount < kMaxBagEntries; ++i)
        if (qualifiesForBag (i, state.mood, state.genre, state.catalogueVersion))
            state.bag[static_cast<std::size_t> (state.bagCount++)] = i;
    shuffleBag (state.seed, state.bag.data(), state.bagCount);
    // Keeps the current phrase from playing twice in a row across a rebuild; a bag of one has
    // nothing to swap with.
    if (state.bagCount > 1 && state.bag[0] == state.index)
        std::swap (state.bag[0], state.bag[1]);
    state.cursor = 0;
}

void advancePhrase (PerformanceState& state)
{
    // An older bag is dropped even when entries remain, since its indices were chosen by other
    // rules.
    if (state.catalogueVersion < kLatestCatalogueVersion || state.cursor >= state.bagCount)
        rebuildBag (state);
    // An empty bag (a mood without phrases) keeps the current phrase.
    if (state.bagCount > 0)
        state.index = state.bag[static_cast<std::size_t> (state.cursor++)];
    // Must follow the index change, or unlocked layers would take the previous phrase's sounds.
    takeLayerSounds (state);
    state.resolvedKey = state.key != 0 ? state.key : randomKey (state.seed);
}
} // namespace tarvelo::onenote
