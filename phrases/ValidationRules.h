#pragma once

#include "phrases/Scene.h"

#include <cstdint>
#include <string>
#include <vector>

// What the validator's rule sets share. Every rule set appends the texts of the rules a scene
// breaks; a rule set returns at a stopping rule. The version rule sets run after the common
// rules have bounded the header and the timeline (1..32 contexts tiling the phrase). [any]
namespace tarvelo::onenote::validation
{
using Violations = std::vector<std::string>;

// Inclusive; false for NaN.
[[nodiscard]] constexpr bool inRange (float value, float low, float high) noexcept
{
    return value >= low && value <= high;
}

// The value read as unsigned 32-bit exceeds the limit (so negative values do).
[[nodiscard]] constexpr bool unsignedAbove (std::int32_t value, std::uint32_t limit) noexcept
{
    return static_cast<std::uint32_t> (value) > limit;
}

[[nodiscard]] constexpr bool holdsClass (std::int32_t pitchClasses, std::int32_t pitchClass) noexcept
{
    return ((pitchClasses >> pitchClass) & 1) != 0;
}

// A note's end without overflow.
[[nodiscard]] constexpr std::int64_t noteEnd (const SceneNote& note) noexcept
{
    return static_cast<std::int64_t> (note.start) + note.length;
}

[[nodiscard]] constexpr std::int64_t contextEnd (const HarmonyContext& context) noexcept
{
    return static_cast<std::int64_t> (context.start) + context.length;
}

[[nodiscard]] inline const HarmonyContext& contextOf (const Scene& scene, std::int32_t tick) noexcept
{
    return scene.contexts[static_cast<std::size_t> (scene.contextAt (tick))];
}

// The bass (part 1) notes that sound through the whole context below pitch -12 on the given
// root: pitch - root a multiple of 12.
[[nodiscard]] int coveringRootCount (const Scene& scene, const HarmonyContext& context, std::int32_t root) noexcept;

// Calls check (note) for each used note of a part.
template <typename Check>
void forEachNote (const ScenePart& part, Check&& check)
{
    for (int i = 0; i < part.usedNoteCount(); ++i)
        check (part.notes[static_cast<std::size_t> (i)]);
}

// Part k's independent-layer rule: notes present and layerMask exactly 1 << k.
[[nodiscard]] bool isIndependentLayer (const Scene& scene, int part) noexcept;

// The roles of parts 0, 1 and 2 are Chords, Bass and Pattern.
[[nodiscard]] bool hasGeneratedRoles (const Scene& scene) noexcept;

void validateFourBarRules (const Scene& scene, Violations& out);
void validateSourceRules (const Scene& scene, Violations& out);
} // namespace tarvelo::onenote::validation
