#pragma once

#include "phrases/PerformanceState.h"
#include "phrases/RenderedPhrase.h"
#include "phrases/Scene.h"

#include <cstdint>

// Turns a performance into a playable phrase: the phrase's scene from the catalogue, its notes
// as pitch offsets converted to the key's mode, the Lead layer thinned or split by complexity,
// the stored controllers, one time-ordered event list and the sound of each layer. [any] thread
// but the audio thread: it builds up to four scenes on the heap.
namespace tarvelo::onenote
{
// Renders into out, which is cleared first. A note shorter than one tick, and what finds no room
// or lies outside the offsets -60..67, is left out and counted in droppedCount. Throws only when a catalogue generator fails.
void renderPerformance (const PerformanceState& state, RenderedPhrase& out);

// How a scene's notes become phrase notes.
struct NoteShaping
{
    bool majorPhrase = false;   // written in a major key (every generated phrase is minor)
    bool modeConversion = true; // the phrase may be converted to the key's mode
    std::int32_t resolvedKey = 2;
    std::int32_t complexity = 1; // 0 the Lead plays every second onset, 2 long Lead notes split
};

// The note step of a render: appends the notes of the scene's parts 0..2 as note records and
// note-on/off events of their layer, and widens lowestPitch and highestPitch (a render starts
// them at 127 and -127). Events stay unsorted.
void renderSceneNotes (const Scene& scene, const NoteShaping& shaping, RenderedPhrase& out);
// Sorts the used events into playback order (playsBefore).
void sortPhraseEvents (RenderedPhrase& out) noexcept;

// The root the phrase sounds on for a candidate: clamped to 0..127 unless the root follows the
// key, then moved by octaves until every offset of the phrase lands inside 0..127 (first up,
// then down). [any], the audio thread included.
[[nodiscard]] std::int32_t fitRoot (const RenderedPhrase& phrase, std::int32_t candidate) noexcept;

// The playback order: by tick; at one tick controllers, then note-offs, then lower layers, then
// lower notes first.
[[nodiscard]] bool playsBefore (const PhraseEvent& a, const PhraseEvent& b) noexcept;
} // namespace tarvelo::onenote
