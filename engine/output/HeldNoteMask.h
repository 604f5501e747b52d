#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// Which of the 128 notes are held, for the on-screen keyboard. The audio thread builds a local
// Words copy after rendering and publishes it word by word; a reader may see a mix of two
// consecutive blocks, which only affects the display.
namespace tarvelo::dsp
{
class HeldNoteMask
{
public:
    static constexpr int kNotes = 128;
    using Words = std::array<std::uint32_t, kNotes / 32>;

    // Sets note 0..127 in a local copy; other notes are ignored.
    static void setNote (Words& words, int note) noexcept;

    // [audio]
    void publish (const Words& words) noexcept;
    void clear() noexcept;

    // [any] False for notes outside 0..127.
    [[nodiscard]] bool isKeyHeld (int note) const noexcept;

private:
    std::array<std::atomic<std::uint32_t>, kNotes / 32> words {};
};
} // namespace tarvelo::dsp
