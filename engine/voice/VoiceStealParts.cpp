// Voice::renderBlock: a block rendered in parts that end where steal fades end. A steal fade moves
// only the voice's gain, so within a part its units may take their fast paths; the note after it
// starts before the next part.
#include "engine/voice/Voice.h"

#include <algorithm>

namespace tarvelo::dsp
{
namespace
{
Voice::BusPointers advanced (const Voice::BusPointers& buses, std::uint64_t samples) noexcept
{
    Voice::BusPointers out {};
    for (std::size_t b = 0; b < buses.size(); ++b)
        out[b] = buses[b] != nullptr ? buses[b] + samples : nullptr;
    return out;
}
} // namespace

bool Voice::stealFadeRuns() const noexcept { return stealFadeLeft > 0 && envelopes[ampEnvelope].isActive(); }

std::uint64_t Voice::stealFadeSamples() const noexcept
{
    if (stealing == 0)
        return 0;
    return std::min<std::uint64_t> (stealFadeLeft, envelopes[ampEnvelope].samplesUntilIdle());
}

std::uint64_t Voice::markStealParts (Voice* voices, std::size_t count, std::uint64_t numSamples) noexcept
{
    std::uint64_t part = numSamples;
    for (std::size_t i = 0; i < count; ++i)
        if (voices[i].active != 0 && voices[i].stealing != 0)
            part = std::min (part, std::max<std::uint64_t> (1, voices[i].stealFadeSamples()));
    for (std::size_t i = 0; i < count; ++i)
    {
        auto& v = voices[i];
        v.stealOutlastsCall = v.active != 0 && v.stealing != 0 && v.stealFadeSamples() >= part;
    }
    return part;
}

// A steal whose fade has run out ends in the next control step, which takes that sample through
// the per-sample loop. Ended before the part instead, the note starts there as that step would
// start it: the light fade, the only step before it there, is at rest and does nothing.
void Voice::finishEndedSteals (Voice* voices, std::size_t count) noexcept
{
    for (std::size_t i = 0; i < count; ++i)
    {
        auto& v = voices[i];
        const bool fadeEnded = v.stealing != 0 && ! v.stealFadeRuns();
        const bool lightAtRest = v.lightModeRequest == v.lightMode && v.lightFade >= 1.0;
        if (v.active != 0 && v.controlMoving != 0 && fadeEnded && lightAtRest)
            v.finishSteal();
    }
}

void Voice::renderBlock (Voice* voices, std::size_t count, const BusPointers& left, const BusPointers& right,
                         std::uint64_t numSamples, RenderScratch& scratch) noexcept
{
    bool split = voices != nullptr && count >= 1 && count <= kMaxVoices;
    bool stealing = false;
    for (std::size_t i = 0; split && i < count; ++i)
    {
        const auto& v = voices[i];
        split = ! v.referenceBookkeeping && numSamples <= v.blockSize;
        stealing = stealing || (v.active != 0 && v.stealing != 0);
    }
    if (! split || ! stealing)
        return renderVoices (voices, count, left, right, numSamples, scratch);

    // A call that renders renders each of its parts.
    const bool renders = rendersCall (voices, count, left, right, numSamples);
    for (std::uint64_t done = 0; done < numSamples;)
    {
        if (renders)
            finishEndedSteals (voices, count);
        const auto part = markStealParts (voices, count, numSamples - done);
        renderVoices (voices, count, advanced (left, done), advanced (right, done), part, scratch);
        done += part;
    }
    for (std::size_t i = 0; i < count; ++i)
        voices[i].stealOutlastsCall = false;
}
} // namespace tarvelo::dsp
