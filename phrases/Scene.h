#pragma once

#include "phrases/FxRecipe.h"
#include "phrases/HarmonyContext.h"
#include "phrases/ScenePart.h"

#include <array>
#include <cstdint>
#include <tuple>
#include <type_traits>

// A generated One Note phrase: the chord, bass and pattern parts, the harmonic timeline, the
// effect recipe and which generator built it from which seed and source. A fixed-size value of
// about 38 KB without heap storage: keep working scenes on the heap, not on a host thread's stack.
// Every field holds a defined value for every byte content, so any bytes can be validated.
namespace tarvelo::onenote
{
struct Scene
{
    FxRecipe fx;
    std::uint64_t seed = 1;              // the request seed
    std::int32_t formatVersion = 1;
    std::int32_t generatorVersion = 9;   // 9, 10, 11, 12, 13, 15; 0 for stored catalogue notes
    std::int32_t bars = 4;               // 4 or 8
    std::int32_t harmonySource = 0;      // template, progression or chord source row
    std::int32_t palette = 0;            // 0..6
    std::int32_t reserved = 0;
    std::int32_t contextCount = 0;       // 0..32
    std::int32_t colourContext = -1;
    std::int32_t harmonySourceBars = 0;
    std::int32_t patternSourceBars = 0;
    std::int32_t patternSource = 0;
    std::int32_t patternVariant = 0;
    std::int32_t patternGrid = 480;      // ticks
    std::int32_t patternChoice = 0;
    std::int32_t harmonyVariant = 0;
    std::int32_t category = -1;          // mood -1..5
    float swing = 0.5f;
    HarmonyTimeline contexts {};
    std::array<ScenePart, kScenePartCount> parts {}; // Chords, Bass, Pattern

    [[nodiscard]] auto fields() const noexcept
    {
        return std::tie (fx, seed, formatVersion, generatorVersion, bars, harmonySource, palette, reserved,
                         contextCount, colourContext, harmonySourceBars, patternSourceBars, patternSource,
                         patternVariant, patternGrid, patternChoice, harmonyVariant, category, swing, contexts,
                         parts);
    }

    // The end tick of the run of consecutive contexts, from the one holding the tick (the first
    // when the tick lies before them all), whose sets all hold the pitch's class; the holding
    // context's own end when it lacks the class, and 0 without contexts.
    [[nodiscard]] std::int32_t harmonyRunEnd (std::int32_t tick, std::int32_t pitch) const noexcept;
    // The index of the context that holds the tick: the last used one starting at or before
    // it, the first when the tick lies before them all (0 without contexts).
    [[nodiscard]] int contextAt (std::int32_t tick) const noexcept;
    // The contexts in use: contextCount limited to 0..32.
    [[nodiscard]] int usedContextCount() const noexcept;
};

static_assert (std::is_trivially_copyable_v<Scene>);
static_assert (sizeof (Scene) < 40 * 1024);

inline bool operator== (const Scene& a, const Scene& b) noexcept { return a.fields() == b.fields(); }
inline bool operator!= (const Scene& a, const Scene& b) noexcept { return ! (a == b); }

// Every field blank, the three parts included.
void resetScene (Scene& scene) noexcept;
// Parts first .. first + count - 1 (limited to the scene's three) back to the blank part.
void resetParts (Scene& scene, int first, int count) noexcept;
} // namespace tarvelo::onenote
