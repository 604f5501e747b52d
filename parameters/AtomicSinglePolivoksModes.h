#pragma once

#include <atomic>
#include <cstdint>

// The filter-mode pair: one atomic word holding the modes of filters 1 (bits 0-1) and 2 (bits 2-3).
// It is the truth about both filter modes and keeps at most one filter in a Polivoks mode (1 or 2)
// for every value it ever takes. Bits above 3 are not ours and survive every write. Lock-free.
namespace tarvelo::model
{
class AtomicSinglePolivoksModes
{
public:
    static constexpr int kLadder = 0;
    static constexpr int kSovietLowPass = 1;
    static constexpr int kSovietBandPass = 2;
    static constexpr int kMaxAttempts = 8;

    // Outcome of a request: whether it was stored, and the word stored or last seen.
    struct Write
    {
        bool written;
        std::uint32_t word;
    };

    explicit AtomicSinglePolivoksModes (std::uint32_t initialWord = 0) noexcept : word (initialWord) {}

    // [any]
    std::uint32_t load() const noexcept { return word.load (std::memory_order_acquire); }
    // The word itself, for readers outside the processor layer. [any]
    const std::atomic<std::uint32_t>& atomicWord() const noexcept { return word; }

    // Mode 0..3 of filter 0 or 1 in the current word. [any]
    int modeOf (int filterIndex) const noexcept { return modeIn (load(), filterIndex); }

    static int modeIn (std::uint32_t pairWord, int filterIndex) noexcept
    {
        return (int) ((pairWord >> shiftOf (filterIndex)) & 3u);
    }

    // Sets filter 0 or 1 to mode 0..2 (other values are clamped) by compare-and-swap. Refused,
    // without a write, when the mode is a Polivoks one and the other filter is in one too;
    // dropped after kMaxAttempts lost races. [any]
    Write requestMode (int filterIndex, int mode) noexcept
    {
        const auto requested = (std::uint32_t) (mode < kLadder ? kLadder : (mode > kSovietBandPass ? kSovietBandPass : mode));
        const auto shift = shiftOf (filterIndex);
        const auto otherShift = shift == 0 ? 2u : 0u;
        auto current = word.load (std::memory_order_acquire);

        for (int attempt = 0; attempt < kMaxAttempts; ++attempt)
        {
            if (requested > 0 && ((current >> otherShift) & 3u) != 0)
                return { false, current };

            const auto next = (current & ~(3u << shift)) | (requested << shift);
            if (word.compare_exchange_strong (current, next, std::memory_order_acq_rel, std::memory_order_acquire))
                return { true, next };
        }
        return { false, current };
    }

private:
    static unsigned shiftOf (int filterIndex) noexcept { return filterIndex == 0 ? 0u : 2u; }

    std::atomic<std::uint32_t> word;
};
} // namespace tarvelo::model
