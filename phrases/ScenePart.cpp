/*
 * Builds up and orders the note list of a part. Notes are appended at noteCount in the order the
 * caller gives them; sortNotes then puts them in time order and renumbers them, so it has to run
 * after the last append.
 */
#include "phrases/ScenePart.h"

#include "phrases/GeneratorTexts.h"

#include <algorithm>
#include <stdexcept>

namespace tarvelo::onenote
{
namespace
{
constexpr float kMinVelocity = 0.05f;
constexpr float kMinStrictVelocity = 0.001f;
} // namespace

void ScenePart::appendNote (std::int32_t start, std::int32_t length, std::int32_t pitch, float velocity, bool openGate) noexcept
{
    if (start < 0 || start >= kTimelineTicks || length < 1 || noteCount < 0 || noteCount >= kMaxSceneNotes)
        return;

    auto& note = notes[static_cast<std::size_t> (noteCount)];
    note.id = noteCount + 1;
    note.start = start;
    // Start 30000 with length 2000 is kept as 720 ticks.
    note.length = std::min (length, kTimelineTicks - start);
    note.pitch = pitch;
    note.velocity = std::clamp (velocity, kMinVelocity, 1.0f);
    note.openGate = openGate ? 1 : 0;
    ++noteCount;
}

void ScenePart::appendNoteStrict (std::int32_t start, std::int32_t length, std::int32_t pitch, float velocity)
{
    const auto end = static_cast<std::int64_t> (start) + length;
    if (noteCount < 0 || noteCount >= kMaxSceneNotes || start < 0 || length < 1 || end > kTimelineTicks)
        throw std::runtime_error (texts::kV15EventCapacity);

    // The checks above rule out each case in which appendNote returns early, so noteCount - 1 is
    // the new note afterwards. Its velocity is set again from the argument because appendNote has
    // raised it to at least 0.05: 0.01 has to end as 0.01.
    appendNote (start, length, pitch, velocity, false);
    notes[static_cast<std::size_t> (noteCount - 1)].velocity = std::clamp (velocity, kMinStrictVelocity, 1.0f);
}

void ScenePart::sortNotes() noexcept
{
    const auto used = notes.begin() + usedNoteCount();
    // Stable, so that notes equal in start and pitch keep one order on every standard library.
    std::stable_sort (notes.begin(), used, [] (const SceneNote& a, const SceneNote& b) {
        return a.start != b.start ? a.start < b.start : a.pitch < b.pitch;
    });
    std::int32_t id = 1;
    for (auto note = notes.begin(); note != used; ++note)
        note->id = id++;
}

void ScenePart::clearNotes() noexcept
{
    // Blanks all 512 slots, not just the used ones, since part equality compares the whole array.
    notes.fill (SceneNote {});
    noteCount = 0;
}

int ScenePart::usedNoteCount() const noexcept
{
    return std::clamp (noteCount, 0, kMaxSceneNotes);
}
} // namespace tarvelo::onenote
