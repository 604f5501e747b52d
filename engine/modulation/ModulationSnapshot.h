#pragma once

#include "engine/modulation/MatrixRow.h"
#include "engine/modulation/ModulationSources.h"
#include "engine/modulation/ModulationValues.h"

#include <array>
#include <atomic>
#include <cstdint>

// The matrix state that the audio thread publishes for the editor after each block: rows,
// global source values, routing revision and modulated destination values. A single-writer
// sequence lock over 32-bit atomic words: the counter is odd while a write is in progress, 0
// until the first one. Readers never block the writer and give up after 8 attempts.
namespace tarvelo::dsp
{
class ModulationSnapshot
{
public:
    static constexpr int kRows = 24;
    static constexpr int kSources = 19;
    static constexpr int kReadAttempts = 8;

    struct Contents
    {
        std::array<MatrixRow, kRows> rows {};
        std::array<float, kSources> sources {};
        std::uint32_t routingRevision = 0;
        ModulationValues values {};
    };

    // The contents after a global evaluation: the LFO rate and depth slots show each LFO's
    // effective rate in Hz and its depth (0..1) in percent.
    static Contents compose (const std::array<MatrixRow, kRows>& rows,
                             const ModulationSources& global,
                             std::uint32_t routingRevision,
                             const ModulationValues& modulated,
                             const std::array<double, 3>& lfoRatesHz,
                             const std::array<float, 3>& lfoDepths) noexcept;

    // [audio]
    void publish (const Contents& contents) noexcept;
    // [message] False when nothing was published yet or a write kept getting in the way.
    bool read (Contents& out) const noexcept;
    // [any]
    [[nodiscard]] std::uint32_t sequence() const noexcept { return counter.load (std::memory_order_acquire); }

private:
    static constexpr std::size_t kRowWords = 4;
    static constexpr std::size_t kWords = kRows * kRowWords + kSources + 1 + ModulationValues::kSlots;

    static void pack (const Contents& contents, std::array<std::uint32_t, kWords>& words) noexcept;
    static void unpack (const std::array<std::uint32_t, kWords>& words, Contents& contents) noexcept;

    std::atomic<std::uint32_t> counter { 0 };
    std::array<std::atomic<std::uint32_t>, kWords> mirror {};
};
} // namespace tarvelo::dsp
