#pragma once

#include "phrases/RenderedPhrase.h"

#include <array>
#include <cstdint>

// The persistent One Note performance: which phrase plays, its mood and key, the layer mutes
// and sound locks, the shuffled bag of phrases still to come and the performance's own random
// state. The default member values are the defaults of a new engine (whose seed replaces 1).
namespace tarvelo::onenote
{
inline constexpr int kMaxBagEntries = 1024;
inline constexpr int kMoodCount = 7;
inline constexpr int kKeyCount = 24;
inline constexpr int kLatestCatalogueVersion = 17;

// Sound banks: 0 each layer plays a catalogue phrase's sound recipe, 1 a built-in layer preset,
// 2 the synthesizer's own loaded sound.
inline constexpr int kRecipeSoundBank = 0;
inline constexpr int kPresetSoundBank = 1;
inline constexpr int kLoadedSoundBank = 2;

struct PerformanceState
{
    bool enabled = false;
    bool touched = false;               // a setter or a restore has set the performance
    std::int32_t index = 0;             // current phrase 0..3475
    std::int32_t cursor = 0;            // position in bag of the next phrase, 0..bagCount
    std::int32_t bagCount = 0;          // 0..1024
    std::int32_t root = 60;             // stored root, MIDI note 0..127
    std::int32_t mood = 0;              // 0..6
    std::int32_t genre = -1;            // -1 any, else 0..6
    std::int32_t soundBankVersion = kLoadedSoundBank;
    std::array<std::int32_t, kPhraseLayerCount> soundPresetIndex { -1, -1, -1 }; // sound bank 1 rows
    std::int32_t catalogueVersion = kLatestCatalogueVersion; // 1, 13, 15, 16 or 17
    std::int32_t key = 2;               // 0 random, else 1..24
    std::int32_t resolvedKey = 2;       // 1..24
    std::int32_t complexity = 1;        // 0..2, shapes the Lead layer
    std::int32_t performanceVersion = 1; // 0 the held key chooses the octave, 1 the root follows it
    std::uint64_t seed = 1;             // the performance's random state
    std::array<std::int32_t, kMaxBagEntries> bag {};
    std::array<std::int32_t, kPhraseLayerCount> sounds {}; // sound bank 0: recipe source per layer
    std::array<bool, kPhraseLayerCount> mute {};
    std::array<bool, kPhraseLayerCount> locks {}; // the layer keeps its sound at a phrase change
};

// Keys 1..24: tonic pitch class (k - 1) / 2, major when odd (1 C major, 2 C minor .. 24 B minor).
[[nodiscard]] constexpr std::int32_t tonicOffset (std::int32_t key) noexcept { return (key - 1) / 2; }
[[nodiscard]] constexpr bool isMajorKey (std::int32_t key) noexcept { return key % 2 != 0; }
} // namespace tarvelo::onenote
