/*
 * Renders one performance state into a caller-owned RenderedPhrase. renderPerformance clears the
 * output, copies the state's settings, builds the scene, then fills in sounds, notes and stored
 * controllers, and sorts the events last. The steps share the output's fixed arrays through
 * noteCount and eventCount, and what finds no slot raises droppedCount instead of overrunning
 * them. Note pitches stay offsets from a root; fitRoot later uses the recorded lowest and highest
 * offset to place that root in the MIDI range.
 */
#include "phrases/PhraseRendering.h"

#include "phrases/LayerPatchConversion.h"
#include "phrases/LayeredStoredScene.h"
#include "phrases/PhraseCatalogue.h"
#include "phrases/PhraseCatalogueLookup.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
constexpr std::int32_t kLayeredRows = 20; // chord rows 0..19, lead rows 20..39 of the second table
constexpr int kLeadLayer = 2;
constexpr std::int32_t kSplitLength = 480; // complexity 2 splits Lead notes this long or longer

enum class ModeShift
{
    none,
    raiseMinorDegrees, // a minor phrase in a major key: minor third, sixth and seventh up
    lowerMajorDegrees, // a major phrase in a minor key: major third, sixth and seventh down
};

// A stored row of the second table is layered only from performance version 1 on; for an older
// state the same index renders through buildCatalogueScene, with its header's own length and
// controllers.
bool isLayeredPhrase (const PerformanceState& state) noexcept
{
    return state.performanceVersion >= 1 && state.index >= kSecondStoredIndex && state.index < kCatalogueIndexCount;
}

// Conversion happens only when the modes of phrase and key differ, so the phrase's own mode alone
// decides the direction.
ModeShift modeShiftOf (const NoteShaping& shaping) noexcept
{
    if (! shaping.modeConversion || shaping.majorPhrase == isMajorKey (shaping.resolvedKey))
        return ModeShift::none;
    return shaping.majorPhrase ? ModeShift::lowerMajorDegrees : ModeShift::raiseMinorDegrees;
}

NoteShaping shapingOf (const PerformanceState& state)
{
    const bool stored = isStoredIndex (state.index);
    const bool layeredRow = state.index >= kSecondStoredIndex;
    // The && keeps storedHeader from being called for a generated index, which therefore counts as
    // minor. The || likewise keeps the table subscript from going negative: rows below the second
    // table skip the lookup and may convert.
    return { stored && storedHeader (state.index).major != 0,
             ! layeredRow || kModeConversionAllowed[static_cast<std::size_t> (state.index - kSecondStoredIndex)] != 0,
             state.resolvedKey, state.complexity };
}

std::int32_t convertMode (std::int32_t pitch, ModeShift shift) noexcept
{
    // The second modulo keeps the class in 0..11 for offsets below the root: -2 gives class 10, a
    // minor seventh, and is raised to -1.
    const auto pitchClass = ((pitch % 12) + 12) % 12;
    if (shift == ModeShift::raiseMinorDegrees && (pitchClass == 3 || pitchClass == 8 || pitchClass == 10))
        return pitch + 1;
    if (shift == ModeShift::lowerMajorDegrees && (pitchClass == 4 || pitchClass == 9 || pitchClass == 11))
        return pitch - 1;
    return pitch;
}

std::int32_t midiVelocity (float velocity) noexcept
{
    // Rounds to the nearest step, so 0.5 becomes 64. The floor of 1 matters because an event value
    // of 0 marks a note-off.
    return std::clamp (static_cast<std::int32_t> (velocity * 127.0f + 0.5f), 1, 127);
}

// A note takes one note slot and two event slots. Testing for all three beforehand means a note-on
// is never stored without its note-off.
bool hasRoomForNote (const RenderedPhrase& out) noexcept
{
    return out.noteCount < kMaxPhraseNotes && out.eventCount + 2 <= kMaxPhraseEvents;
}

// Does no bounds check itself, so hasRoomForNote must hold before the call. Controller -1 marks
// both events as note events, and a value of 0 marks the off.
void appendNote (RenderedPhrase& out, std::int32_t start, std::int32_t end, std::int32_t pitch, std::int32_t velocity,
                 std::int32_t layer) noexcept
{
    out.notes[static_cast<std::size_t> (out.noteCount++)] = { start, end - start, pitch, velocity, layer };
    out.events[static_cast<std::size_t> (out.eventCount++)] = { start, pitch, velocity, layer, -1 };
    out.events[static_cast<std::size_t> (out.eventCount++)] = { end, pitch, 0, layer, -1 };
}

// The distinct note starts of a part in ascending order.
std::vector<std::int32_t> distinctStarts (const ScenePart& part)
{
    // Notes struck together count as one onset, so thinning keeps or removes a whole chord.
    std::vector<std::int32_t> starts;
    starts.reserve (static_cast<std::size_t> (part.usedNoteCount()));
    for (int k = 0; k < part.usedNoteCount(); ++k)
        starts.push_back (part.notes[static_cast<std::size_t> (k)].start);
    std::sort (starts.begin(), starts.end());
    starts.erase (std::unique (starts.begin(), starts.end()), starts.end());
    return starts;
}

bool onOddOnset (const std::vector<std::int32_t>& starts, std::int32_t start)
{
    // The binary search needs the ascending list of distinctStarts. With starts 0, 480, 960 and
    // 1440 the positions are 0 to 3, so the notes at 480 and 1440 are the odd ones.
    const auto position = std::lower_bound (starts.begin(), starts.end(), start) - starts.begin();
    return position % 2 != 0;
}

struct LayerShape
{
    int layer = 0;
    std::int32_t complexity = 1;
    ModeShift shift = ModeShift::none;
};

// Converts, filters and stores the notes of one layer. Thinning and splitting touch the Lead
// alone; for the other layers the list of starts stays empty and is not read.
void renderLayerNotes (const ScenePart& part, LayerShape shape, RenderedPhrase& out)
{
    const bool lead = shape.layer == kLeadLayer;
    const bool thinned = lead && shape.complexity == 0;
    const auto starts = thinned ? distinctStarts (part) : std::vector<std::int32_t> {};
    for (int k = 0; k < part.usedNoteCount(); ++k)
    {
        const auto& note = part.notes[static_cast<std::size_t> (k)];
        const auto pitch = convertMode (note.pitch, shape.shift);
        // Thinned notes are left out by design, so this test comes before the one that raises
        // droppedCount.
        if (thinned && onOddOnset (starts, note.start))
            continue;
        const auto velocity = midiVelocity (note.velocity);
        // A note shorter than a tick would put its off at its on, which playback sends first.
        if (note.length < 1 || pitch < kLowestPitchOffset || pitch > kHighestPitchOffset || ! hasRoomForNote (out))
        {
            ++out.droppedCount;
            continue;
        }
        const int splits = lead && shape.complexity == 2 && note.length >= kSplitLength ? 2 : 1;
        for (int s = 0; s < splits; ++s)
        {
            // The first pass repeats a check that has just succeeded. The second can fail when the
            // first half took the last slot; that half then stays and one drop is counted.
            if (! hasRoomForNote (out))
            {
                ++out.droppedCount;
                break;
            }
            // Both halves compute the shared edge with the same integer division, so they meet
            // without gap or overlap: 481 ticks from 0 become 0..240 and 240..481.
            appendNote (out, note.start + note.length * s / splits, note.start + note.length * (s + 1) / splits, pitch,
                        velocity, shape.layer);
        }
        // Only notes that were stored get here, with their converted pitch, so a dropped note
        // cannot influence where fitRoot puts the root.
        out.lowestPitch = std::min (out.lowestPitch, pitch);
        out.highestPitch = std::max (out.highestPitch, pitch);
    }
}

// The tick is passed apart from the record so that a looped controller lane can be shifted by
// whole periods.
void appendController (RenderedPhrase& out, std::int32_t tick, const StoredController& record, std::int32_t layer) noexcept
{
    if (out.eventCount >= kMaxPhraseEvents || layer < 0 || layer >= kPhraseLayerCount)
    {
        ++out.droppedCount;
        return;
    }
    out.events[static_cast<std::size_t> (out.eventCount++)] = { tick, 0, record.value, layer, record.controller };
}

void appendStoredControllers (const PerformanceState& state, bool layered, RenderedPhrase& out)
{
    if (! isStoredIndex (state.index))
        return;
    if (! layered)
    {
        // firstController counts within the header's own table, so the controller table has to be
        // chosen by the same index boundary as the header.
        const auto& header = storedHeader (state.index);
        const auto* table = state.index >= kSecondStoredIndex ? kSecondStoredTable.controllers : kFirstStoredTable.controllers;
        for (std::int32_t c = 0; c < header.controllerCount; ++c)
            appendController (out, table[header.firstController + c].tick, table[header.firstController + c], header.layer);
        return;
    }
    // Both halves of the second table lead to a lead row: offsets 5 and 25 give row 25.
    const auto row = (state.index - kSecondStoredIndex) % kLayeredRows + kLayeredRows;
    const auto& header = kSecondStoredTable.headers[row];
    const auto period = storedPhraseLength (row);
    // Repeats the lead row's controllers over the phrase: a period of 7680 in a phrase of 15360
    // ticks gives passes at 0 and 7680. A period of 0 gets the first pass only, and the step of at
    // least 1 then ends the loop.
    for (std::int32_t t0 = 0; t0 == 0 || (period > 0 && t0 < out.lengthTicks); t0 += std::max (period, 1))
        for (std::int32_t c = 0; c < header.controllerCount; ++c)
        {
            const auto& record = kSecondStoredTable.controllers[header.firstController + c];
            appendController (out, t0 + record.tick, record, kLeadLayer);
        }
}

// The scenes whose sound recipes the layers play: the phrase's own, or one built per other
// catalogue index (layers sharing an index share its scene).
class SoundScenes
{
public:
    // Keeps a reference to the phrase's scene, which must outlive this object.
    SoundScenes (std::int32_t phraseIndex, const Scene& phrase) : phraseIndex (phraseIndex), phrase (phrase) {}

    const Scene& sceneOf (std::int32_t index)
    {
        if (index == phraseIndex)
            return phrase;
        for (std::size_t k = 0; k < count; ++k)
            if (indices[k] == index)
                return *scenes[k];
        // There is one slot per layer, which suffices because renderLayerSounds asks once per
        // layer. The count rises only after the build, so a build that throws leaves no entry
        // without a scene.
        indices[count] = index;
        // Corrections change notes only, and just the sounds of this scene are used, so they stay
        // off.
        scenes[count] = buildCatalogueScene (std::clamp (index, 0, kCatalogueIndexCount - 1), false);
        return *scenes[count++];
    }

private:
    std::int32_t phraseIndex;
    const Scene& phrase;
    std::array<std::int32_t, kPhraseLayerCount> indices {};
    std::array<std::unique_ptr<Scene>, kPhraseLayerCount> scenes;
    std::size_t count = 0;
};

// Layer l takes the sound of part l in its source scene, whichever index that is. The recipe and
// its gain are stored even when a preset index also asks for a patch. The preset indices must
// already be in the output.
void renderLayerSounds (const PerformanceState& state, const Scene& phrase, RenderedPhrase& out)
{
    SoundScenes sources (state.index, phrase);
    for (std::size_t l = 0; l < kPhraseLayerCount; ++l)
    {
        const auto& recipe = sources.sceneOf (state.sounds[l]).parts[l].sound;
        out.layerSounds[l] = recipe;
        out.layerGainDb[l] = layerGainDb (recipe);
        if (out.layerPresetIndex[l] >= 0)
            out.layerPatchValid[l] = fillPatchFromLayerPreset (static_cast<std::int32_t> (l), out.layerPresetIndex[l],
                                                               out.layerPatches[l]);
    }
}
} // namespace

void renderPerformance (const PerformanceState& state, RenderedPhrase& out)
{
    // Clearing comes first because the fields set below would otherwise be lost. Scenes are built
    // before any note is appended, so a throw leaves the output without a finished phrase.
    clearRenderedPhrase (out);
    out.enabled = state.enabled;
    out.soundBankCurrent = state.soundBankVersion == kLoadedSoundBank;
    out.rootFollowsKey = state.performanceVersion >= 1;
    out.phraseIndex = state.index;
    out.resolvedKey = state.resolvedKey;
    out.mute = state.mute;
    if (state.soundBankVersion == kPresetSoundBank)
        out.layerPresetIndex = state.soundPresetIndex;

    const bool layered = isLayeredPhrase (state);
    // The stored phrases are mended only for states of the latest catalogue version; older ones
    // keep the notes as stored.
    const auto scene = layered ? buildLayeredStoredScene (state.index)
                               : buildCatalogueScene (state.index, state.catalogueVersion >= kLatestCatalogueVersion);
    out.lengthTicks = ! layered && isStoredIndex (state.index) ? storedHeader (state.index).lengthTicks
                                                                : scene->bars * kTicksPerBar;
    // Starting at swapped extremes lets the first stored note set both bounds. Without notes they
    // stay so, and fitRoot leaves a root in 0..127 unmoved.
    out.lowestPitch = 127;
    out.highestPitch = -127;

    renderLayerSounds (state, *scene, out);
    renderSceneNotes (*scene, shapingOf (state), out);
    // Controllers follow the notes, so notes claim the event slots first, and both must be in
    // before the sort.
    appendStoredControllers (state, layered, out);
    sortPhraseEvents (out);
}

void renderSceneNotes (const Scene& scene, const NoteShaping& shaping, RenderedPhrase& out)
{
    const auto shift = modeShiftOf (shaping);
    // Layers share the slots in ascending order, so when they run out the Lead is the first to
    // lose notes.
    for (int l = 0; l < kPhraseLayerCount; ++l)
        renderLayerNotes (scene.parts[static_cast<std::size_t> (l)], { l, shaping.complexity, shift }, out);
}

void sortPhraseEvents (RenderedPhrase& out) noexcept
{
    // Only the used front of the array is sorted; the unused entries behind it must not mix in.
    std::sort (out.events.begin(), out.events.begin() + out.eventCount, playsBefore);
}

// Whole octaves keep the root's pitch class. With a lowest offset of -14, root 10 would reach -4
// and moves to 22; with a highest offset of 30, root 100 would reach 130 and moves to 88.
std::int32_t fitRoot (const RenderedPhrase& phrase, std::int32_t candidate) noexcept
{
    auto root = phrase.rootFollowsKey ? candidate : std::clamp (candidate, 0, 127);
    while (phrase.lowestPitch + root < 0)
        root += 12;
    while (phrase.highestPitch + root > 127)
        root -= 12;
    return root;
}

bool playsBefore (const PhraseEvent& a, const PhraseEvent& b) noexcept
{
    if (a.tick != b.tick)
        return a.tick < b.tick;
    // Controllers go first so that a note starting on the same tick already sounds with the new
    // value.
    if ((a.controller >= 0) != (b.controller >= 0))
        return a.controller >= 0;
    // An off before an on lets a pitch that ends at tick 480 start again at 480 without being cut.
    // Two controllers on one tick also pass this test, a zero value first.
    if ((a.value == 0) != (b.value == 0))
        return a.value == 0;
    if (a.layer != b.layer)
        return a.layer < b.layer;
    return a.note < b.note;
}
} // namespace tarvelo::onenote
