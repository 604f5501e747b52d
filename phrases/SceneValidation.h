#pragma once

#include "phrases/Scene.h"

#include <string>
#include <vector>

// The check every generated scene passes before it is returned: the common rules (header,
// timeline, effect and sound recipes, parts and notes), the rules of the scene's generator
// version against the tables it was built from, then its category provenance and a playable
// root. Safe on any bytes of a scene. Pure. [any] thread, never the audio thread.
namespace tarvelo::onenote
{
// The broken rules in order, one text per breaking element; empty when the scene is valid.
[[nodiscard]] std::vector<std::string> validateScene (const Scene& scene);
} // namespace tarvelo::onenote
