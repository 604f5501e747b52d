#pragma once

#include <array>
#include <cstdint>

// Tempo sync of the delay: the note-value table of the division choice and the rule that
// turns a division and a host tempo into a delay time inside 20..2000 ms.
namespace tarvelo::dsp
{
// The delay's slice of the chain settings, as the chain hands it over once per block.
struct DelayChainSettings
{
    float timeMs = 375.0f;   // free time, 20..2000 ms
    float feedback = 35.0f;  // percent 0..90
    float mix = 20.0f;       // percent 0..100
    bool active = true;
    bool sync = false;
    std::int32_t division = 2; // 0..19, index into kDelayDivisionBeats
    float drift = 0.0f;      // percent 0..100
    float rate = 60.0f;      // percent 15..100
    float color = 0.0f;      // percent 0..100
};

inline constexpr int kNumDelayDivisions = 20;

// Quarter-note beats of each division, in choice order.
inline constexpr std::array<double, kNumDelayDivisions> kDelayDivisionBeats {
    0.25, 0.5, 1.0, 2.0, 0.125, 4.0, 8.0, 16.0, 1.0 / 12.0, 0.1875,
    1.0 / 6.0, 0.375, 1.0 / 3.0, 0.75, 2.0 / 3.0, 1.5, 4.0 / 3.0, 3.0, 8.0 / 3.0, 6.0
};

inline constexpr std::array<const char*, kNumDelayDivisions> kDelayDivisionLabels {
    "1/16", "1/8", "1/4", "1/2", "1/32", "1/1", "2/1", "4/1", "1/32T", "1/32D",
    "1/16T", "1/16D", "1/8T", "1/8D", "1/4T", "1/4D", "1/2T", "1/2D", "1/1T", "1/1D"
};

inline constexpr int kDefaultDelayDivision = 2;
inline constexpr double kMinDelayMs = 20.0;
inline constexpr double kMaxDelayMs = 2000.0;

// The division clamped to 0..19.
[[nodiscard]] int clampDelayDivision (std::int32_t division) noexcept;

// The free time clamped to 20..2000 ms (non-finite: 375).
[[nodiscard]] double freeDelayTimeMs (float timeMs) noexcept;

// The synced time, moved by whole octaves into 20..2000 ms and then clamped; the free
// time when the synced one is not finite.
[[nodiscard]] double syncedDelayTimeMs (std::int32_t division, double bpm, double freeTimeMs) noexcept;

// The time the delay runs at: synced when sync is on and a host tempo is known.
[[nodiscard]] double effectiveDelayTimeMs (const DelayChainSettings& s, bool hasHostTempo, double hostBpm) noexcept;
} // namespace tarvelo::dsp
