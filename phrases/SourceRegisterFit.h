#pragma once

#include "phrases/SourcePhrase.h"

#include <cstdint>

// fitSourceRegister: the whole-octave shift that puts every note of a source row inside
// low..high with its mean pitch nearest the target; choice 1 takes the second nearest when two
// or more shifts fit. The result is a multiple of 12 in -60..60. Throws std::runtime_error with
// the version's message when no shift fits; nothing is changed. [any]
namespace tarvelo::onenote
{
std::int32_t fitSourceRegister (SourceVersion version, const SourcePhrase& row, std::int32_t low, std::int32_t high,
                                std::int32_t target, std::int32_t choice);
} // namespace tarvelo::onenote
