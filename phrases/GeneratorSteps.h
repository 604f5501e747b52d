#pragma once

#include "phrases/Scene.h"
#include "phrases/SceneRequest.h"

#include <cstdint>

// The frame every scene generator shares: scene start, palette, effect recipe, part sounds and
// the bass from the harmonic timeline. Each step reads the version, seed, category, palette and
// effect division from the scene and draws from its own labelled stream, so the draws of one
// step never move another's. They throw std::runtime_error "Unsupported generator version" for
// a version without a generator and "Unsupported category" where a mood version needs 0..5.
// Pure functions of the scene they change: [any] thread, never the audio thread.
namespace tarvelo::onenote
{
// Blank scene with the request's seed and version, the version's bars and reserved 0; the mood
// versions also take the request category.
void startScene (Scene& scene, const SceneRequest& request);

// The palette of the mood versions: category 0 gives 0, 1 and 2 give 6, 3 and 4 give 1, 5 gives 3.
[[nodiscard]] std::int32_t paletteForCategory (std::int32_t category);
// Sets the scene's palette by the version's rule.
void chooseScenePalette (Scene& scene);

// Draws the effect recipe and copies it into the scene: amountA scaled by the version,
// amountC at most 0.72.
void buildSceneFx (Scene& scene);

// Role, layer mask and drawn sound of part 0, 1 or 2, with the version's touches for parts 0
// and 2; the mood touches of a version follow it.
void buildScenePartSound (Scene& scene, int partIndex);
// The three part sounds in order.
void buildScenePartSounds (Scene& scene);

// Fills part 1 (register -36..-13) with a note per context, ties over repeated pitches, in the
// version's bass form, then sorts it.
void buildBassFromHarmony (Scene& scene);
} // namespace tarvelo::onenote
