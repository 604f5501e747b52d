#pragma once

#include "phrases/SoundTouches.h"

#include <cstdint>
#include <string_view>

// What the common generator steps do differently by generator version: bars, palette rule,
// stream labels, effect scaling, sound touches and bass form.
namespace tarvelo::onenote
{
enum class PaletteRule
{
    DrawnFromSeven, // boundedRandom (7) on the palette stream
    FiveEntryList,  // an entry of {0, 1, 2, 3, 6} by boundedRandom (5)
    ByCategory,     // no draw: the category's palette
};

enum class BassForm
{
    Degree, // from the context's scale degree
    Root,   // from the context's root
};

struct VersionSteps
{
    std::int32_t version;
    std::int32_t bars;
    bool moodVersion;          // writes the request category; its fx stream takes n = category
    PaletteRule paletteRule;
    std::string_view paletteLabel;
    std::string_view fxLabel;
    float fxAmountAScale;      // applied when the recipe is copied into the scene
    std::string_view partLabel; // n = part index
    const SoundTouchSet* touches;
    bool patternMonophonic;
    BassForm bassForm;
};

// Throws std::runtime_error "Unsupported generator version" for a version without a generator.
[[nodiscard]] const VersionSteps& versionSteps (std::int32_t version);
} // namespace tarvelo::onenote
