#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Stereo ten-mode filter (one-, two- and four-pole low- and high-pass, band-pass and notch) from
// topology-preserving one-pole and state-variable sections, with soft drive, 2 ms parameter
// smoothing and a 5 ms smoothstep crossfade between two mode slots on a mode change. Filter path C
// of a voice and the light-CPU substitute of paths A and B. [audio]
namespace tarvelo::dsp
{
enum class MultiModeFilterMode : std::int32_t
{
    LowPass6 = 0,
    LowPass12 = 1,
    LowPass24 = 2,
    HighPass6 = 3,
    HighPass12 = 4,
    HighPass24 = 5,
    BandPass2 = 6,
    BandPass4 = 7,
    Notch2 = 8,
    Notch4 = 9
};

// Choice texts of the mode, indexed by its value.
inline constexpr std::array<std::string_view, 10> kMultiModeFilterModeNames {
    "LP 6", "LP 12", "LP 24", "HP 6", "HP 12", "HP 24", "BP 2-pole", "BP 4-pole", "Notch 2-pole", "Notch 4-pole"
};

struct MultiModeParameters
{
    double cutoffHz = 1000.0; // 20 .. 0.45 x rate
    double resonance = 0.0;   // 0..1
    double driveDb = 0.0;     // 0..12
    std::int32_t mode = 0;    // a MultiModeFilterMode value
};

class MultiModeFilter
{
public:
    static constexpr double kMinRateHz = 8000.0;
    static constexpr double kMaxRateHz = 384000.0;

    // False for a rate outside 8000..384000 Hz; the filter then passes its clamped input.
    bool prepare (double sampleRateHz) noexcept;
    // Clamps (non-finite cutoff 1000 Hz, other non-finite values 0); never fails.
    void setParameters (const MultiModeParameters& parameters) noexcept;
    void reset() noexcept;
    // One stereo sample in place; inputs are clamped to -16..16, non-finite ones become 0.
    void process (double& left, double& right) noexcept;

    [[nodiscard]] const MultiModeParameters& getParameters() const noexcept { return parameters; }
    [[nodiscard]] bool isCrossfading() const noexcept { return crossfading != 0; }
    // Drive amount d of tanh(d x) / d for the target drive.
    [[nodiscard]] double getTargetDrive() const noexcept { return targetDrive; }
    [[nodiscard]] std::uint32_t getCrossfadeLength() const noexcept { return crossfadeLength; }

    // Q of the sections of a mode at a resonance: first and second section.
    [[nodiscard]] static std::array<double, 2> sectionQ (std::int32_t mode, double resonance) noexcept;

private:
    struct Slot
    {
        std::array<std::array<double, 4>, 2> state {}; // per channel: two sections of two states
        std::int32_t mode = 0;
    };

    [[nodiscard]] MultiModeParameters sanitize (const MultiModeParameters& p) const noexcept;
    void clearSlots() noexcept;
    void snapSmoothers() noexcept;
    void advanceSmoothers() noexcept;
    [[nodiscard]] double filterChannel (Slot& slot, std::size_t channel, double x) const noexcept;

    MultiModeParameters parameters;
    std::array<Slot, 2> slots {};
    double sampleRate = 48000.0;
    double smoothing = 0.0;
    double smoothedG = 0.0;
    double targetG = 0.0;
    double smoothedResonance = 0.0;
    double smoothedDrive = 0.0;
    double targetDrive = 0.0;
    std::uint32_t currentSlot = 0;
    std::uint32_t crossfadeCount = 0;
    std::uint32_t crossfadeLength = 240;
    std::uint8_t prepared = 0;
    std::uint8_t crossfading = 0;
};
} // namespace tarvelo::dsp
