/*
 * Builds and prepares eight voices, then plays them through the static block renderer into buffers
 * that a test can read back. Patches and notes go straight to the voices, render mixes them, and
 * left, right and energy look at the latest render. Seeds depend only on the voice index, so two
 * harnesses given the same calls can be compared sample by sample.
 */
#pragma once

#include "engine/voice/Voice.h"
#include "engine/voice/VoiceRenderScratch.h"
#include "support/HeavyVoicePatch.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

// Eight prepared voices rendering into one to three stereo buses, with patches and note events
// set directly on the voices.
namespace tarvelo::dsp
{
struct VoiceHarness
{
    static constexpr double kRate = 48000.0;
    static constexpr std::uint64_t kBlock = 512;
    static constexpr std::uint64_t kSeed = 0x4D31414E414C4F47ull;

    explicit VoiceHarness (int busCount = 1, double rate = kRate, std::uint64_t block = kBlock)
        : wavetables (builtInWavetableBank()), voices (std::make_unique<std::array<Voice, 8>>()), buses (busCount), blockSize (block)
    {
        // One buffer holds a whole bus: left in the first half, right from blockSize on.
        for (auto& b : buffers)
            b.assign (2 * block, 0.0f);
        for (std::uint64_t v = 0; v < 8; ++v)
            prepared = (*voices)[v].prepare (rate, block, v, seedFor (v), wavetables.get()) && prepared;
    }

    static std::uint64_t seedFor (std::uint64_t v) { return mixSeedOf (kSeed + v); }
    static std::uint64_t mixSeedOf (std::uint64_t z)
    {
        // SplitMix64 mixing with intended unsigned wrap-around. Its steps can be undone, so
        // different voice indices get different seeds.
        z += 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    Voice& voice (int v) { return (*voices)[static_cast<std::size_t> (v)]; }

    void setPatchAll (const VoicePatch& patch)
    {
        for (auto& v : *voices)
            v.setPatch (patch);
    }

    void start (int v, int note, float velocity = 1.0f, std::uint32_t noteId = 1)
    {
        // To carry state over from a sounding note, call startNote on the voice itself instead.
        voice (v).reset (seedFor (static_cast<std::uint64_t> (v)));
        voice (v).startNote (note, velocity, noteId);
    }

    // Clears the buses and renders n samples (at most the block size) of all eight voices.
    void render (std::uint64_t n)
    {
        for (auto& b : buffers)
            std::fill (b.begin(), b.end(), 0.0f);
        // Pointers past the bus count stay null.
        Voice::BusPointers left {}, right {};
        for (int b = 0; b < buses; ++b)
        {
            left[static_cast<std::size_t> (b)] = buffers[static_cast<std::size_t> (b)].data();
            right[static_cast<std::size_t> (b)] = buffers[static_cast<std::size_t> (b)].data() + blockSize;
        }
        Voice::renderBlock (voices->data(), 8, left, right, n, *scratch);
    }

    // Renders n samples in blocks and collects bus 0's left channel.
    std::vector<float> renderLeft (std::uint64_t n, int bus = 0)
    {
        std::vector<float> out;
        while (n > 0)
        {
            // With 512-sample blocks, 700 samples render as 512 and 188. Afterwards the buffers
            // hold the last chunk alone, which is what energy then sees.
            const auto chunk = std::min (n, blockSize);
            render (chunk);
            const auto& b = buffers[static_cast<std::size_t> (bus)];
            out.insert (out.end(), b.begin(), b.begin() + static_cast<std::ptrdiff_t> (chunk));
            n -= chunk;
        }
        return out;
    }

    float left (int bus, std::size_t i) const { return buffers[static_cast<std::size_t> (bus)][i]; }
    float right (int bus, std::size_t i) const { return buffers[static_cast<std::size_t> (bus)][blockSize + i]; }

    double energy (int bus, std::uint64_t n) const
    {
        // Sums absolute values, not squares; n may not exceed the block size.
        double e = 0.0;
        for (std::uint64_t i = 0; i < n; ++i)
            e += std::abs (left (bus, i)) + std::abs (right (bus, i));
        return e;
    }

    // Declared before the voices, so it outlives them: they were prepared with its raw pointer.
    std::shared_ptr<const WavetableBank> wavetables;
    std::unique_ptr<std::array<Voice, 8>> voices;
    std::unique_ptr<Voice::RenderScratch> scratch = std::make_unique<Voice::RenderScratch>();
    std::array<std::vector<float>, 3> buffers;
    int buses = 1;
    std::uint64_t blockSize = kBlock;
    bool prepared = true;
};
} // namespace tarvelo::dsp
