/*
 * Resolves a catalogue index to its entry or to a full scene. Indices 0..2079 and 2348..3435 are
 * generated from a seed; 2080..2347 and 3436..3475 have stored notes. A stored phrase borrows the
 * scene of a generated one, empties its parts and puts its own notes into a single part. Some
 * stored phrases then get a correction chosen by index.
 */
#include "phrases/PhraseCatalogueLookup.h"

#include "phrases/PhraseCatalogue.h"
#include "phrases/SceneGeneration.h"

#include <algorithm>

namespace tarvelo::onenote
{
namespace
{

// Per mood 0..5: the first generated index of the mood and its number of indices.
constexpr std::int32_t kSoundBlockFirst[] { 0, 640, 800, 1056, 1376, 1696 };
// The blocks join without gaps and end at 1696 + 384 = 2080, so a sound source is always a
// generated index.
constexpr std::int32_t kSoundBlockCount[] { 640, 160, 256, 320, 320, 384 };

const StoredPhraseTable& tableOf (std::int32_t index) noexcept
{
    return index >= kSecondStoredIndex ? kSecondStoredTable : kFirstStoredTable;
}

// Puts every note slot of the three parts back to blank; roles, ranges and sounds stay.
void emptyParts (Scene& scene) noexcept
{
    for (auto& part : scene.parts)
        part.clearNotes();
}

// Writes only the first noteCount slots, so the part has to be emptied beforehand.
void fillStoredPart (const StoredPhraseHeader& header, const StoredNote* notes, ScenePart& part) noexcept
{
    part.noteCount = header.noteCount;
    for (std::int32_t k = 0; k < header.noteCount; ++k)
    {
        const auto& n = notes[header.firstNote + k];
        part.notes[static_cast<std::size_t> (k)] = { k, n.start, n.length, n.pitch, static_cast<float> (n.velocity) / 127.0f, 0 };
    }
}

void raiseOctave (ScenePart& part) noexcept
{
    for (int k = 0; k < part.usedNoteCount(); ++k)
        part.notes[static_cast<std::size_t> (k)].pitch += 12;
}

void roundStartsToGrid (ScenePart& part) noexcept
{
    for (int k = 0; k < part.usedNoteCount(); ++k)
    {
        auto& start = part.notes[static_cast<std::size_t> (k)].start;
        // Rounds to the nearest multiple of 480, halves upward: 700 becomes 480 and 720 becomes
        // 960. Lengths stay as they are.
        start = (start + 240) / 480 * 480;
    }
}

// Sorts by start, then cuts each note where the next begins: a note at 0 of length 960 followed by
// one at 480 is cut to 480. The last note keeps its length.
void removeOverlaps (ScenePart& part) noexcept
{
    const auto end = part.notes.begin() + part.usedNoteCount();
    std::stable_sort (part.notes.begin(), end, [] (const SceneNote& a, const SceneNote& b) { return a.start < b.start; });
    for (auto n = part.notes.begin(); n + 1 < end; ++n)
        n->length = std::min (n->length, (n + 1)->start - n->start);
}
} // namespace

bool isStoredIndex (std::int32_t index) noexcept
{
    return (index >= kFirstStoredIndex && index < kSecondGeneratedIndex) || index >= kSecondStoredIndex;
}

// Needs a stored index; the offset into the table counts from the start of its range.
const StoredPhraseHeader& storedHeader (std::int32_t index) noexcept
{
    const auto first = index >= kSecondStoredIndex ? kSecondStoredIndex : kFirstStoredIndex;
    return tableOf (index).headers[index - first];
}

std::int32_t storedSoundSource (const StoredPhraseHeader& header) noexcept
{
    const auto m = static_cast<std::size_t> (std::clamp (header.mood, 0, 5));
    // The seed picks a place inside the mood's block: seed 1000 with mood 1 gives 1000 % 160 + 640
    // = 680.
    return static_cast<std::int32_t> (header.seed % static_cast<std::uint64_t> (kSoundBlockCount[m])) + kSoundBlockFirst[m];
}

CatalogueEntry getCatalogueEntry (std::int32_t index)
{
    const auto i = std::clamp (index, 0, kCatalogueIndexCount - 1);
    if (isStoredIndex (i))
    {
        const auto& h = storedHeader (i);
        // The length is rounded up, so a started bar counts as a whole one.
        return { h.seed, 0, (h.lengthTicks + kTicksPerBar - 1) / kTicksPerBar, h.mood, -1 };
    }
    // The rows skip the first stored range: index 2348 reads row 2080 and 3435 reads 3167, the
    // last.
    return kPhraseCatalogue[static_cast<std::size_t> (i < kFirstStoredIndex ? i : i - kFirstStoredCount)];
}

std::unique_ptr<Scene> buildCatalogueScene (std::int32_t index, bool corrections)
{
    if (! isStoredIndex (index))
    {
        const auto entry = getCatalogueEntry (index);
        auto scene = std::make_unique<Scene>();
        *scene = generateScene ({ entry.seed, entry.generatorVersion, entry.mood });
        return scene;
    }
    const auto& header = storedHeader (index);
    // Recurses once only, since the source is a generated index; the flag has no effect on that
    // path.
    auto scene = buildCatalogueScene (storedSoundSource (header), false);
    scene->seed = header.seed;
    scene->generatorVersion = 0;
    scene->bars = (header.lengthTicks + kTicksPerBar - 1) / kTicksPerBar;
    // Removes the borrowed notes but keeps the sounds, which are what the source scene is built
    // for.
    emptyParts (*scene);
    auto& part = scene->parts[static_cast<std::size_t> (std::clamp (header.layer, 0, 2))];
    fillStoredPart (header, tableOf (index).notes, part);
    if (corrections)
        correctStoredPhrase (index, part);
    return scene;
}

// Changes the part in place. Raising an octave is not repeatable: a second call would add 12
// again.
void correctStoredPhrase (std::int32_t index, ScenePart& part) noexcept
{
    switch (index)
    {
        case 2262: case 2272: case 2305: raiseOctave (part); return;
        case 2342: roundStartsToGrid (part); return;
        case 2220: case 2255: case 2281: case 2282: removeOverlaps (part); return;
        default: return;
    }
}
} // namespace tarvelo::onenote
