#pragma once

#include "engine/voice/WavetableBank.h"

#include <array>
#include <cstdint>

// The wavetable oscillator of one oscillator of one unison unit: reads the built-in bank or a
// custom table with morph interpolation between frames and a band level chosen so that no
// harmonic passes 0.45 of the sample rate, crossfading table changes. Audio thread only.
namespace tarvelo::dsp
{
struct CustomWavetable;

class WavetablePlayer
{
public:
    static constexpr double kMaxFrequencyRatio = 0.45;
    static constexpr double kFadeSeconds = 0.005;

    // A null bank makes the player silent. Rate outside 8000..768000 becomes 48000.
    void prepare (const WavetableBank* bank, double sampleRate) noexcept;

    // Hz, 0 .. 0.45 x sampleRate.
    void setFrequency (double frequencyHz) noexcept;
    // Morph position 0..1 across the five frames.
    void setPosition (float position) noexcept;
    // Built-in table 0..9 (above 9 becomes 0), crossfaded over 5 ms.
    void selectTable (int index) noexcept;
    // Null (or a malformed table) plays the built-in table. The caller keeps the table alive
    // while the player points at it.
    void setCustomTable (const CustomWavetable* table, bool crossfade) noexcept;
    // Restarts at phase (fractional part), ending any crossfade.
    void resetPhase (double phase) noexcept;

    [[nodiscard]] float nextSample() noexcept;
    // Advances one sample without reading, unless a table crossfade runs (then reads and drops).
    void skipSample() noexcept;

    [[nodiscard]] double getFrequency() const noexcept { return frequency; }
    [[nodiscard]] double getPhase() const noexcept { return phase; }
    [[nodiscard]] int getLevel() const noexcept { return level; }
    [[nodiscard]] float getLevelFraction() const noexcept { return levelFraction; }
    [[nodiscard]] int getFrameA() const noexcept { return frameA; }
    [[nodiscard]] int getFrameB() const noexcept { return frameB; }
    [[nodiscard]] float getFrameFraction() const noexcept { return frameFraction; }
    [[nodiscard]] int getTableIndex() const noexcept { return tableIndex; }
    [[nodiscard]] double getTableWeight (int table) const noexcept { return tableWeight[static_cast<std::size_t> (table)]; }
    [[nodiscard]] std::uint64_t getFadeLength() const noexcept { return fadeLength; }
    [[nodiscard]] bool isTableFading() const noexcept { return tableFadeLeft > 0; }
    // The custom table is the current one or the source of a running crossfade.
    [[nodiscard]] bool usesTable (const CustomWavetable* table) const noexcept
    {
        return table != nullptr && (customTable == table || (sourceFadeLeft > 0 && fadeSource == table));
    }
    [[nodiscard]] bool isSourceFading() const noexcept { return sourceFadeLeft > 0; }
    // Ends a custom table crossfade, dropping its source.
    void dropFadeSource() noexcept
    {
        fadeSource = nullptr;
        sourceFadeLeft = 0;
    }

private:
    void updateLevel() noexcept;
    void resetTableWeights() noexcept;
    void advancePhase() noexcept;
    [[nodiscard]] float frameSample (int table, int lvl, WavetableBank::CyclePoint point) const noexcept;
    [[nodiscard]] float levelSample (int table, WavetableBank::CyclePoint point) const noexcept;
    [[nodiscard]] float sourceSample (const CustomWavetable* table, WavetableBank::CyclePoint point) const noexcept;
    [[nodiscard]] float mixedTables (WavetableBank::CyclePoint point) noexcept;

    const WavetableBank* bank = nullptr;
    const CustomWavetable* customTable = nullptr;
    const CustomWavetable* fadeSource = nullptr;
    std::uint64_t sourceFadeLeft = 0;
    double sampleRate = 48000.0;
    double frequency = 440.0;
    double phase = 0.0;
    double increment = 440.0 / 48000.0;
    float position = 0.0f;
    int frameA = 0;
    int frameB = 1;
    float frameFraction = 0.0f;
    int level = 9;
    float levelFraction = 1.0f;
    int tableIndex = 0;
    std::array<double, 10> tableWeight { 1.0 };
    std::array<double, 10> tableStep {};
    std::uint64_t tableFadeLeft = 0;
    std::uint64_t fadeLength = 240;
};
} // namespace tarvelo::dsp
