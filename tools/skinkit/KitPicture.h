#pragma once

#include <cstdint>
#include <vector>

// The skin kit's pictures: straight RGBA, 8 bits a channel, rows top to bottom, drawn in code.
// Variety comes only from the kit's own seeded splitmix64, so the same call draws the same bytes
// on every machine.
namespace tarvelo::skin::kit
{
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width × height × 4

    [[nodiscard]] std::uint8_t* pixel (int x, int y) { return rgba.data() + (std::size_t (y) * std::size_t (width) + std::size_t (x)) * 4; }
    [[nodiscard]] const std::uint8_t* pixel (int x, int y) const
    {
        return rgba.data() + (std::size_t (y) * std::size_t (width) + std::size_t (x)) * 4;
    }
};

// The splitmix64 sequence of a seed.
class SplitMix64
{
public:
    explicit SplitMix64 (std::uint64_t seed) noexcept : state (seed) {}

    std::uint64_t next() noexcept
    {
        auto z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state;
};

// Seeded noise over a gradient; alpha 255 when opaque, else the noise's own alpha too.
Picture drawPattern (int width, int height, std::uint64_t seed, bool opaque = true);

// One colour everywhere.
Picture drawFlat (int width, int height, std::uint32_t rgba);
} // namespace tarvelo::skin::kit
