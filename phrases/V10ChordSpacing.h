#pragma once

#include "phrases/Scene.h"

#include <cstdint>

// The chord part of version 10: the version 9 voicing search, and, when the harmony chose an
// explicit voicing, that voicing's pitches on its chord at the octave nearest the searched
// voicing, with the part's range raised to -12..28. Draws from the stream it is given ("v10
// voice spacing"). Throws std::runtime_error "V7 no voicing" as voiceV7Chords does. [any]
namespace tarvelo::onenote
{
constexpr std::int32_t kV10SpacedHigh = 28;

void spaceV10Chords (Scene& scene, std::uint64_t& state);
} // namespace tarvelo::onenote
