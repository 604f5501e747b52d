#include "phrases/LayeredStoredScene.h"

#include "phrases/PhraseCatalogue.h"
#include "phrases/PhraseCatalogueLookup.h"
#include "phrases/StoredPhrases.h"

#include <algorithm>
#include <array>

namespace tarvelo::onenote
{
namespace
{

const StoredPhraseHeader& secondRow (std::int32_t row) noexcept { return kSecondStoredTable.headers[row]; }

// Appends a note while the part has room; no tick limit (see layRow).
void appendUnbounded (ScenePart& part, const SceneNote& note) noexcept
{
    if (part.noteCount < kMaxSceneNotes)
        part.notes[static_cast<std::size_t> (part.noteCount++)] = note;
}

// Lays a row down from tick 0 every period until totalTicks. The notes are written directly,
// not through appendNote: a layered scene may be 16 bars long (lead row 29 lasts 61,440 ticks),
// beyond the 30,720 ticks appendNote keeps. Such a scene is rendered, never validated.
void layRow (std::int32_t row, std::int32_t totalTicks, ScenePart& part) noexcept
{
    const auto& header = secondRow (row);
    const auto period = storedPhraseLength (row);
    for (std::int32_t s = 0; s == 0 || (period > 0 && s < totalTicks); s += std::max (period, 1))
        for (std::int32_t j = 0; j < header.noteCount; ++j)
        {
            const auto& n = kSecondStoredTable.notes[header.firstNote + j];
            appendUnbounded (part, { j, s + n.start, n.length, n.pitch, static_cast<float> (n.velocity) / 127.0f, 0 });
        }
}

// The lowest chord note sounding at tick (the first one wins a tie), nullptr when none sounds.
const SceneNote* lowestSoundingAt (const ScenePart& chords, std::int32_t tick) noexcept
{
    const SceneNote* lowest = nullptr;
    for (int k = 0; k < chords.usedNoteCount(); ++k)
    {
        const auto& n = chords.notes[static_cast<std::size_t> (k)];
        if (n.start <= tick && tick < n.start + n.length && (lowest == nullptr || n.pitch < lowest->pitch))
            lowest = &n;
    }
    return lowest;
}
} // namespace

std::int32_t storedPhraseLength (std::int32_t row) noexcept
{
    const auto& header = secondRow (row);
    if (header.layer != 0)
        return header.lengthTicks;
    std::int32_t end = 0;
    for (std::int32_t k = 0; k < header.noteCount; ++k)
    {
        const auto& n = kSecondStoredTable.notes[header.firstNote + k];
        end = std::max (end, n.start + n.length);
    }
    return (end + kTicksPerBar - 1) / kTicksPerBar * kTicksPerBar;
}

void deriveBass (const ScenePart& chords, ScenePart& bass) noexcept
{
    // Every chord note's start and end: at most 2 × 512 edges.
    std::array<std::int32_t, 2 * kMaxSceneNotes> edges {};
    std::size_t edgeCount = 0;
    for (int k = 0; k < chords.usedNoteCount(); ++k)
    {
        const auto& n = chords.notes[static_cast<std::size_t> (k)];
        edges[edgeCount++] = n.start;
        edges[edgeCount++] = n.start + n.length;
    }
    std::sort (edges.begin(), edges.begin() + static_cast<std::ptrdiff_t> (edgeCount));
    const auto last = std::unique (edges.begin(), edges.begin() + static_cast<std::ptrdiff_t> (edgeCount));
    for (auto e = edges.begin(); e + 1 < last; ++e)
    {
        const auto a = *e;
        const auto b = *(e + 1);
        const auto* lowest = lowestSoundingAt (chords, a);
        if (lowest == nullptr)
            continue;
        const auto pitch = (lowest->pitch % 12 + 12) % 12 - 24;
        if (bass.noteCount > 0)
        {
            auto& previous = bass.notes[static_cast<std::size_t> (bass.noteCount - 1)];
            if (previous.pitch == pitch && previous.start + previous.length == a)
            {
                previous.length = b - previous.start;
                continue;
            }
        }
        appendUnbounded (bass, { bass.noteCount, a, b - a, pitch, lowest->velocity * 0.75f, 0 });
    }
}

std::unique_ptr<Scene> buildLayeredStoredScene (std::int32_t index)
{
    auto scene = buildCatalogueScene (index, false);
    for (auto& part : scene->parts)
        part.clearNotes();
    const auto chordRow = (index - kSecondStoredIndex) % 20;
    const auto leadRow = chordRow + 20;
    const auto total = std::max (storedPhraseLength (chordRow), storedPhraseLength (leadRow));
    scene->bars = total / kTicksPerBar;
    for (const auto row : { chordRow, leadRow })
        layRow (row, total, scene->parts[static_cast<std::size_t> (std::clamp (secondRow (row).layer, 0, 2))]);
    deriveBass (scene->parts[0], scene->parts[1]);
    return scene;
}
} // namespace tarvelo::onenote
