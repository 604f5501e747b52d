/*
 * Draws a progression into the scene and then may recolour one of its chords. The contexts must be
 * filled first, because only voicing rows whose root occurs among them can be drawn. The recorded
 * variant and context later tell spaceV10Chords which chord takes the table's pitches.
 */
#include "phrases/V10Harmony.h"

#include "phrases/FourBarHarmonyTables.h"
#include "phrases/RandomStreams.h"

#include <array>

namespace tarvelo::onenote
{
namespace
{
template <std::size_t capacity>
struct IndexList
{
    std::array<int, capacity> entries {};
    std::uint32_t size = 0;

    void add (int index) noexcept { entries[size++] = index; }
    // The list must not be empty.
    [[nodiscard]] int draw (std::uint64_t& state) const noexcept { return entries[boundedRandom (state, size)]; }
};

bool someChordHasRoot (const Scene& scene, std::int32_t root) noexcept
{
    for (int i = 0; i < scene.usedContextCount(); ++i)
        if (scene.contexts[static_cast<std::size_t> (i)].root == root)
            return true;
    return false;
}
} // namespace

void buildV10Harmony (Scene& scene, std::uint64_t& state) noexcept
{
    const auto source = boundedRandom (state, kProgressionCount);
    copyHarmonyRow (scene, static_cast<std::int32_t> (source), kProgressions[source]);
    chooseExplicitVoicing (scene, state);
}

void chooseExplicitVoicing (Scene& scene, std::uint64_t& state) noexcept
{
    scene.harmonyVariant = 0;
    scene.colourContext = -1;
    // One of the four values stops here, so a quarter of the draws keep the progression plain.
    if (randomTwoBits (state) == 0)
        return;

    IndexList<kExplicitVoicingCount> rows;
    for (int j = 0; j < kExplicitVoicingCount; ++j)
        if (someChordHasRoot (scene, kExplicitVoicings[static_cast<std::size_t> (j)].root))
            rows.add (j);
    if (rows.size == 0)
        return;

    const auto r = rows.draw (state);
    const auto& voicing = kExplicitVoicings[static_cast<std::size_t> (r)];
    // Stored one higher because 0 means none: row 4 becomes variant 5.
    scene.harmonyVariant = r + 1;

    IndexList<kMaxHarmonyContexts> chords;
    for (int i = 0; i < scene.usedContextCount(); ++i)
        if (scene.contexts[static_cast<std::size_t> (i)].root == voicing.root)
            chords.add (i);
    // Never empty, since the drawn row was kept only because a chord has its root.
    const auto c = chords.draw (state);
    scene.colourContext = c;
    scene.contexts[static_cast<std::size_t> (c)].pitchClasses = voicing.pitchClasses;
}
} // namespace tarvelo::onenote
