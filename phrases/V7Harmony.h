#pragma once

#include "phrases/Scene.h"

#include <cstdint>

// Version 9 harmony: one of the harmony templates, its chords coloured by one colour for the
// whole phrase. Draws from the stream it is given ("v7 harmony"). [any]
namespace tarvelo::onenote
{
// The chord colours, stored in harmonyVariant.
enum ChordColour : std::int32_t
{
    kNoColour = 0,
    kSeventhColour = 1,         // adds the seventh to a chord of at most 4 classes
    kAddedSecondColour = 2,     // adds the second to a chord of at most 4 classes
    kSuspendedSecondColour = 3, // a full triad's third becomes the second
    kSuspendedFourthColour = 4, // a full triad's third becomes the fourth
};

// The pitch-class set of a chord on a scale degree under a colour; unchanged where the
// colour's rule does not apply.
[[nodiscard]] std::int32_t colourChord (std::int32_t pitchClasses, std::int32_t degree, std::int32_t colour) noexcept;

// harmonySource, contexts (roots -1), contextCount and harmonyVariant.
void buildV7Harmony (Scene& scene, std::uint64_t& state) noexcept;
} // namespace tarvelo::onenote
