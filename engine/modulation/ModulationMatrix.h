#pragma once

#include "engine/modulation/MatrixRow.h"
#include "engine/modulation/VoiceModulationCache.h"
#include "parameters/ModulationRouteJoin.h"

#include <array>
#include <atomic>
#include <cstdint>

// The 24 modulation matrix rows as the audio thread decodes them each block: the active and
// per-voice row lists, which envelopes serve as sources, and a routing revision that grows only
// when a row's source, destination or polarity changes. It also keeps the voices' cached
// evaluations, which a routing change invalidates. Decoding runs on the audio thread.
namespace tarvelo::dsp
{
class ModulationMatrix
{
public:
    static constexpr int kRows = state::kNumMatrixRows;
    static constexpr int kVoices = 8;

    // [audio] Joins the rows from the parameter values and stores them.
    void decode (const state::RawParameterValues& values) noexcept;
    // [audio] Stores joined rows; returns true when the routing changed.
    bool store (const std::array<MatrixRow, kRows>& rows) noexcept;
    // Row 0..23 joined from the parameters, depth clamped to -100..100.
    static MatrixRow readRow (const state::RawParameterValues& values, int row) noexcept;

    [[nodiscard]] const std::array<MatrixRow, kRows>& rows() const noexcept { return stored; }
    [[nodiscard]] const int* activeRows() const noexcept { return active.data(); }
    [[nodiscard]] int activeCount() const noexcept { return activeRowCount; }
    [[nodiscard]] const int* voiceRows() const noexcept { return perVoice.data(); }
    [[nodiscard]] int voiceCount() const noexcept { return voiceRowCount; }
    [[nodiscard]] bool globalDestinationUsed() const noexcept { return globalUsed; }
    [[nodiscard]] bool env1IsModSource() const noexcept { return env1Source; }
    [[nodiscard]] bool env2IsModSource() const noexcept { return env2Source; }
    [[nodiscard]] bool filter3EnvIsModSource() const noexcept { return filter3EnvSource; }

    // [any]
    [[nodiscard]] std::uint32_t routingRevision() const noexcept { return revision.load (std::memory_order_acquire); }

    [[nodiscard]] VoiceModulationCache& cache (int voice) noexcept { return caches[static_cast<std::size_t> (voice & (kVoices - 1))]; }
    [[nodiscard]] const VoiceModulationCache& cache (int voice) const noexcept { return caches[static_cast<std::size_t> (voice & (kVoices - 1))]; }
    void invalidateCaches() noexcept;

private:
    std::array<MatrixRow, kRows> stored {};
    std::array<int, kRows> active {}, perVoice {};
    int activeRowCount = 0, voiceRowCount = 0;
    bool globalUsed = false, env1Source = false, env2Source = false, filter3EnvSource = false;
    std::atomic<std::uint32_t> revision { 0 };
    std::array<VoiceModulationCache, kVoices> caches {};
};
} // namespace tarvelo::dsp
