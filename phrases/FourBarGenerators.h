#pragma once

#include "phrases/Scene.h"
#include "phrases/SceneRequest.h"

#include <cstdint>

// The four-bar generators. Version 9 colours a harmony template, voices it, derives the bass
// from the degrees and adds an arpeggio pattern; version 10 runs version 9, keeps only its
// roles, layers, ranges and pattern fields, and rebuilds the rest from a progression with an
// optional explicit voicing and a complete phrase pattern. Pure functions of the request; they
// throw std::runtime_error "V7 no voicing" for a chord that cannot be voiced, which the
// built-in tables never cause. [any] thread, never the audio thread.
namespace tarvelo::onenote
{
// The arpeggio stream a seed's version 9 scene draws from: 2 for seed 700330, 1 for ten
// catalogue seeds, 0 for every other seed.
[[nodiscard]] std::int32_t arpVariant (std::uint64_t seed) noexcept;

// A version 9 scene of the request's seed, whatever version the request names.
void generateSceneV9 (Scene& scene, const SceneRequest& request, std::int32_t arpeggioVariant);

// The version 9 stage of version 10: the version 9 scene of the seed under its arpVariant, as
// version 10, without contexts and notes.
void startSceneV10 (Scene& scene, const SceneRequest& request);
void generateSceneV10 (Scene& scene, const SceneRequest& request);
} // namespace tarvelo::onenote
