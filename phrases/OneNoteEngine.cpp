#include "phrases/OneNoteEngine.h"

#include <cmath>

namespace tarvelo::onenote
{
Engine::Engine (std::uint64_t seed)
    : engineSeed (seed != 0 ? seed : std::uint64_t (juce::Random::getSystemRandom().nextInt64()))
{
}

void Engine::prepare (double sampleRate)
{
    rate = std::isfinite (sampleRate) && sampleRate >= 8000.0 ? sampleRate : 48000.0;
    reset();
}

void Engine::reset() noexcept {}

void Engine::processBlock (juce::MidiBuffer&, int, double) noexcept {}
} // namespace tarvelo::onenote
