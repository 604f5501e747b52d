#pragma once

#include "phrases/Scene.h"

#include <cstdint>

// The mood shaping of the eight-bar versions on the mood stream: the touches versions 12 and 13
// give a part right after its common touches, and the finish versions 13 and 15 give parts 0
// and 2 once the scene is built. The stream is shared by all of a scene's touches and its
// finish, in that order. [any]
namespace tarvelo::onenote
{
// Versions 12 and 13: category 4 shapes parts 0 and 2, category 5 part 2 with three draws.
void applyMoodTouches (SoundRecipe& sound, std::int32_t category, int partIndex, std::uint64_t& moodState) noexcept;

// Version 13: parts 0 and 2 lose their aux oscillator, then take the settings of the category
// (in category 5, of the chord source's pair group).
void applyV13MoodFinish (Scene& scene, std::int32_t pairGroup, std::uint64_t& moodState) noexcept;

// Version 15: parts 0 and 2 take the settings of the category.
void applyV15MoodFinish (Scene& scene, std::uint64_t& moodState) noexcept;
} // namespace tarvelo::onenote
