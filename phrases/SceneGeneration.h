#pragma once

#include "phrases/Scene.h"
#include "phrases/SceneRequest.h"

// The one entry of the scene generators: checks the request, runs the generator of its
// version, stamps the requested category and returns the scene only when validateScene
// accepts it. Pure: the same request always gives the same scene. Throws std::runtime_error
// with the request's, the generator's or the first validation message. [any] thread, never
// the audio thread.
namespace tarvelo::onenote
{
[[nodiscard]] Scene generateScene (const SceneRequest& request);
} // namespace tarvelo::onenote
