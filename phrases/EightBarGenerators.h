#pragma once

#include "phrases/Scene.h"
#include "phrases/SceneRequest.h"
#include "phrases/SourceLibrary.h"

// The eight-bar generators of versions 11, 12, 13 and 15: one algorithm over a chord source row
// (the harmonic timeline and the chord performance, moved by whole octaves), the bass from its
// roots and a pattern source row voiced against it; the mood versions 12, 13 and 15 take their
// palette, sources and sound shaping from the category. Each fills the scene it is given,
// throwing std::runtime_error with the message of the failing step; the scene then holds no
// usable phrase. Pure functions of the request and the source rows: [any] thread, never audio.
namespace tarvelo::onenote
{
void generateSceneV11 (Scene& scene, const SceneRequest& request);
void generateSceneV12 (Scene& scene, const SceneRequest& request);
void generateSceneV13 (Scene& scene, const SceneRequest& request);
void generateSceneV15 (Scene& scene, const SceneRequest& request);

// The same over the rows of the given library, whose version decides the generator; the request's
// version must be the library's.
void generateSourceScene (Scene& scene, const SceneRequest& request, const SourceLibrary& sources);
} // namespace tarvelo::onenote
