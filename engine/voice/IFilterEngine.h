#pragma once

#include <cstdint>
#include <string_view>

// Abstract single-channel filter engine: one prepared object, one sample per call [audio].
// Implementations are used through their concrete class on the audio thread; the interface fixes
// the operations every engine answers. Nothing here allocates, locks or throws.
namespace orvin::morlan_filters
{
struct FilterEngineParameters
{
    double cutoffHz = 1000.0;
    double resonance = 0.0; // 0..1
    double auxiliary = 0.0; // engine-specific third value
};

struct FilterEngineVersion
{
    std::uint16_t major = 0;
    std::uint32_t minor = 0;
};

class IFilterEngine
{
public:
    virtual ~IFilterEngine() = default;

    // False for a refused rate; the engine then stays unprepared and silent.
    virtual bool prepare (double sampleRateHz) noexcept = 0;
    // False (nothing changes) for values out of range; values are not clamped.
    virtual bool setParameters (const FilterEngineParameters& parameters) noexcept = 0;
    // Clears the states and a latched fault; smoothed values jump to their targets.
    virtual void reset() noexcept = 0;
    virtual double processSample (double input) noexcept = 0;
    [[nodiscard]] virtual bool isReady() const noexcept = 0;
    [[nodiscard]] virtual bool isCalibrated() const noexcept = 0;
    // Static texts.
    [[nodiscard]] virtual std::string_view engineId() const noexcept = 0;
    [[nodiscard]] virtual std::string_view description() const noexcept = 0;
    [[nodiscard]] virtual FilterEngineVersion version() const noexcept = 0;
    [[nodiscard]] virtual const void* calibrationData() const noexcept = 0;
    [[nodiscard]] virtual double referenceLevel() const noexcept = 0;
};
} // namespace orvin::morlan_filters
