#pragma once

#include "engine/voice/AheadLanes.h"
#include "engine/voice/HeldLadders.h"
#include "engine/voice/NoiseLanes.h"
#include "engine/voice/SawRuns.h"
#include "engine/voice/Voice.h"
#include "engine/voice/VoiceSteadyRun.h"

#include <array>
#include <cstddef>
#include <new>
#include <type_traits>

// The large working sets of Voice::renderVoices, made by the voices' owner before the audio thread
// renders, so that a render call's stack frames stay small. Each is made afresh where the call uses
// it, with the initialisation a local of its type would have. [audio]
namespace tarvelo::dsp
{
struct Voice::RenderScratch
{
    template <typename T>
    class Slot
    {
    public:
        static_assert (std::is_trivially_destructible_v<T>);
        T& make() noexcept
        {
            new (bytes) T;
            return *std::launder (reinterpret_cast<T*> (bytes));
        }

    private:
        alignas (T) std::byte bytes[sizeof (T)];
    };

    Slot<SawRuns> saws;
    Slot<SawRuns::Chunk> chunk; // rows of chunked voices, sample t at t % kChunk
    Slot<std::array<UnitSumPair, kMaxVoices>> premix; // their unit sums over the chunk
    Slot<AheadLanes> ahead;
    Slot<std::array<SteadyVoice, kMaxVoices>> steady;
    Slot<HeldLadders> held;
    Slot<AheadRuns> aheadRuns; // filters of steady voices run ahead of the batch
    Slot<NoiseLanes> noise; // the phase-run units' noise, stepped along the held ladders
};
} // namespace tarvelo::dsp
