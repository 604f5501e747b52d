/*
 * Copies a drawn template into the scene, then draws one colour and applies it to every chord
 * through colourChord. The template comes first both in the stream and in the data, as the
 * colouring rewrites the classes it supplied.
 */
#include "phrases/V7Harmony.h"

#include "phrases/FourBarHarmonyTables.h"
#include "phrases/MinorScale.h"
#include "phrases/RandomStreams.h"

namespace tarvelo::onenote
{
namespace
{
constexpr std::uint32_t kColourDrawRange = 10;
constexpr std::uint32_t kUncolouredDraws = 6; // draws 0..5 leave the chords as they are
constexpr std::int32_t kMaxClassesToAddTo = 4;

// The pitch-class bit of the scale step `steps` above the degree.
std::int32_t scaleStepBit (std::int32_t degree, std::int32_t steps) noexcept
{
    return 1 << pitchClassOf (scaleDegreePitch (degree + steps));
}
} // namespace

std::int32_t colourChord (std::int32_t pitchClasses, std::int32_t degree, std::int32_t colour) noexcept
{
    // A chord of 4 classes may grow to 5; one of 5 stays as it is.
    const bool roomToAdd = pitchClassCount (pitchClasses) <= kMaxClassesToAddTo;
    const auto triad = scaleStepBit (degree, 0) | scaleStepBit (degree, 2) | scaleStepBit (degree, 4);
    const bool fullTriad = (pitchClasses & triad) == triad;
    switch (colour)
    {
        case kSeventhColour:
            return roomToAdd ? pitchClasses | scaleStepBit (degree, 6) : pitchClasses;
        case kAddedSecondColour:
            return roomToAdd ? pitchClasses | scaleStepBit (degree, 1) : pitchClasses;
        case kSuspendedSecondColour:
        case kSuspendedFourthColour:
            if (! fullTriad)
                return pitchClasses;
            // The third is cleared before its replacement is set, so root and fifth stay. Chords
            // without a full triad were returned above.
            return (pitchClasses & ~scaleStepBit (degree, 2))
                 | scaleStepBit (degree, colour == kSuspendedSecondColour ? 1 : 3);
        default:
            return pitchClasses;
    }
}

void buildV7Harmony (Scene& scene, std::uint64_t& state) noexcept
{
    const auto source = boundedRandom (state, kHarmonyTemplateCount);
    const auto& row = kHarmonyTemplates[source];
    copyHarmonyRow (scene, static_cast<std::int32_t> (source), row);

    const auto k = boundedRandom (state, kColourDrawRange);
    // Draws 6..9 map to colours 1..4, so 8 gives 8 - 6 + 1 = 3, the suspended second. Six draws in
    // ten leave the chords plain.
    scene.harmonyVariant = k < kUncolouredDraws ? kNoColour : static_cast<std::int32_t> (k - kUncolouredDraws + 1);
    for (int i = 0; i < row.count; ++i)
    {
        auto& context = scene.contexts[static_cast<std::size_t> (i)];
        context.pitchClasses = colourChord (context.pitchClasses, context.degree, scene.harmonyVariant);
    }
}
} // namespace tarvelo::onenote
