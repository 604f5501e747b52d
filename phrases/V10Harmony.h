#pragma once

#include "phrases/Scene.h"

#include <cstdint>

// Version 10 harmony: one of the progressions, and now and then one chord recoloured by the
// explicit voicing row of its root. Draws from the stream it is given ("v10 explicit
// harmony"). [any]
namespace tarvelo::onenote
{
// harmonySource, contexts and contextCount from a drawn progression, then
// chooseExplicitVoicing.
void buildV10Harmony (Scene& scene, std::uint64_t& state) noexcept;

// harmonyVariant 0 and colourContext -1; then, unless the draw's two low bits are 0 or no
// voicing row has a chord's root, a drawn row r (harmonyVariant r + 1) recolours a drawn chord
// of its root (colourContext).
void chooseExplicitVoicing (Scene& scene, std::uint64_t& state) noexcept;
} // namespace tarvelo::onenote
