#pragma once

#include "engine/voice/DriftGenerator.h"
#include "engine/voice/NoiseSource.h"
#include "engine/voice/OscillatorShape.h"

#include <array>
#include <cstddef>
#include <cstdint>

// One unison copy of a voice's three oscillators: band-limited analog shapes, shared noise and
// pitch drift, and 5 ms fades to the voice's wavetable and one-shot players, which it only points
// at. A voice owns eight; they run on the audio thread and never allocate.
namespace tarvelo::dsp
{
class WavetablePlayer;
class OneShotPlayer;

struct OscillatorParameters
{
    std::int32_t shape = 1;
    std::int32_t octave = 0;
    double semitone = 0.0;
    double fineCents = 0.0;
    double level = 0.7132019366;
};

class UnisonUnit
{
public:
    static constexpr int kNumOscillators = 3;
    static constexpr double kMaxLevel = 1.25892541179; // +2 dB
    static constexpr double kOutputScale = 0.8;
    static constexpr double kMinSampleRate = 8000.0;
    static constexpr double kMaxSampleRate = 384000.0;
    static constexpr double kFrequencyCeilingHz = 19200.0;
    static constexpr double kSourceFadeSeconds = 0.005;
    static constexpr std::uint64_t kDriftCopySeed = 0x2D0F28C7E7E786B2ull;

    UnisonUnit() noexcept;

    // Rate 8000..384000 and a block of at least 1; otherwise false, and the unit stays unprepared.
    bool prepare (double sampleRate, std::uint64_t maxBlock) noexcept;
    // Noise and drift from the voice seed (common to the voice) and this unit's index.
    void seed (std::uint64_t seed, std::uint64_t unitIndex) noexcept;
    void startNote (std::uint64_t seed) noexcept;
    void stop() noexcept;
    void clearOscillators() noexcept;

    // Hz, 1 .. maxFrequency.
    void setBaseFrequency (double hz) noexcept;
    // Unison offset of oscillator 0..2, -50..50 cents.
    void setDetuneCents (int oscillator, double cents) noexcept;
    // Glide ratio of oscillator 0..2, 2^-16..65536.
    void setFrequencyMultiplier (int oscillator, double ratio) noexcept;
    void setDriftAmount (double amount) noexcept;
    void setDriftRate (double rate) noexcept;
    void setLightCpuMode (bool on) noexcept;
    // A silent unit keeps running but outputs 0.
    void setSilent (bool isSilent) noexcept { silent = isSilent; }
    // Bit k: the voice mixes oscillator k of this unit. The others, and oscillators at level 0,
    // advance only their phase and players and output 0; their triangle is rebuilt from the phase
    // once they are heard again.
    void setHeardOscillators (std::uint8_t mask) noexcept { heardMask = mask; }
    // Reference renders: unheard oscillators compute their shapes anyway, and every oscillator
    // its square and triangle integrator whatever its shape.
    void useReferenceKernel (bool on) noexcept { referenceKernel = on; }
    void setOscillatorParameters (int oscillator, const OscillatorParameters& parameters) noexcept;

    void attachWavetablePlayer (int oscillator, WavetablePlayer* player, bool enabled) noexcept;
    void attachOneShotPlayer (int oscillator, OneShotPlayer* player, bool enabled) noexcept;

    // One sample of the three oscillators at the given phase increments; false on a fault.
    bool renderSample (const double* increments, float* out) noexcept;
    // count samples into three arrays, with noise, drift and pitch updates.
    bool renderBlock (float* out1, float* out2, float* out3, std::uint64_t count) noexcept;
    // Noise, drift and pitch for one sample; fills the increments renderSample takes.
    void stepControl (double* increments) noexcept;
    // Active, silent and no player attached (fast kernels): a sample moves only noise, drift and
    // the phases, which renderPhasesOnly does in one call.
    [[nodiscard]] bool movesPhasesOnly() const noexcept
    {
        return silent && active && ! referenceKernel && (wavetableMask | oneShotMask) == 0;
    }
    // stepControl and renderSample of such a unit.
    void renderPhasesOnly (float* out) noexcept;
    // Active, unfaulted, with no player and finite increments (fast kernels): its samples cannot
    // fault, so a voice that leaves it alone may render it ahead with renderNext. Readies the
    // increments its next sample would compute.
    bool canRenderAhead() noexcept;
    // One sample as renderUnits renders it; false on a fault.
    bool renderNext (float* out) noexcept;
    // Active, not silent and with no player (fast kernels), its three oscillators heard analog
    // saws: SawLanes can take its renderSample.
    [[nodiscard]] bool rendersSawsOnly() const noexcept
    {
        constexpr auto saw = static_cast<std::int32_t> (OscillatorShape::saw);
        bool saws = (heardMask & 7u) == 7u;
        for (const auto& o : oscillators)
            saws = saws && o.shape == saw && o.level > 0.0;
        return saws && active && ! silent && ! referenceKernel && (wavetableMask | oneShotMask) == 0;
    }
    // Such a unit with its drift at rest repeats one step every sample while its voice leaves it
    // alone, so a run of samples can be taken at once: beginPhaseRun marks its output mono and
    // silent for the run, finishPhaseRuns then advances noise and phases by the run's length.
    [[nodiscard]] bool movesPhasesSteadily() const noexcept { return movesPhasesOnly() && drift.getAmount() == 0.0; }
    void beginPhaseRun() noexcept;
    // count units (at most kMaxPhaseRunUnits, of any voices), together: phases by samples, noise by
    // noiseSamples (the run's length less the samples a kernel stepped the noise along, noiseSource).
    static constexpr std::size_t kMaxPhaseRunUnits = 64;
    static void finishPhaseRuns (UnisonUnit* const* units, std::size_t count, std::uint64_t samples,
                                 std::uint64_t noiseSamples) noexcept;
    // During a run, nothing reads the noise: a kernel may step it along other work.
    [[nodiscard]] NoiseSource& noiseSource() noexcept { return noise; }

    [[nodiscard]] double maxFrequency() const noexcept;
    [[nodiscard]] bool isPrepared() const noexcept { return prepared; }
    [[nodiscard]] bool isActive() const noexcept { return active; }
    [[nodiscard]] bool isFaulted() const noexcept { return faulted; }
    [[nodiscard]] bool canRender() const noexcept { return prepared && ! faulted && maxBlock > 0; }
    [[nodiscard]] double getSampleRate() const noexcept { return sampleRate; }
    [[nodiscard]] double getBaseFrequency() const noexcept { return baseFrequency; }
    // Phase increment of oscillator 0..2 before drift.
    [[nodiscard]] double getIncrement (int oscillator) const noexcept { return increment[index (oscillator)]; }
    [[nodiscard]] double getPhase (int oscillator) const noexcept { return slot (oscillator).phase; }
    [[nodiscard]] double getTriangle (int oscillator) const noexcept { return slot (oscillator).triangle; }
    [[nodiscard]] const DriftGenerator& getDrift() const noexcept { return drift; }
    [[nodiscard]] std::uint8_t getWavetableMask() const noexcept { return wavetableMask; }
    [[nodiscard]] std::uint8_t getOneShotMask() const noexcept { return oneShotMask; }
    [[nodiscard]] double getWavetableFade (int oscillator) const noexcept { return wavetableFade[index (oscillator)]; }
    [[nodiscard]] double getOneShotFade (int oscillator) const noexcept { return oneShotFade[index (oscillator)]; }
    // rightOut is valid: one-shots were engaged at the start of the last render.
    [[nodiscard]] bool isStereo() const noexcept { return stereoOut; }
    [[nodiscard]] float getRightOut (int oscillator) const noexcept { return rightOut[index (oscillator)]; }
    [[nodiscard]] double getWhite() const noexcept { return noise.getWhite(); }
    [[nodiscard]] double getPink() const noexcept { return noise.getPink(); }

private:
    friend class AheadLanes;
    friend class SawLanes;
    friend class SawRuns;

    struct OscillatorSlot
    {
        double phase = 0.0;
        double triangle = -1.0;
        std::int32_t shape = 1;
        std::int32_t octave = 0;
        double semitone = 0.0;
        double fineCents = 0.0;
        double level = 0.0;
        double detuneCents = 0.0;
    };

    enum class Variant
    {
        analog,
        wavetables,
        oneShots
    };

    static std::size_t index (int oscillator) noexcept { return static_cast<std::size_t> (oscillator); }
    const OscillatorSlot& slot (int oscillator) const noexcept { return oscillators[index (oscillator)]; }

    void updateIncrements() noexcept;
    void controlRatePitch() noexcept;
    void resetControlRate() noexcept;
    void stepSourceFades() noexcept;
    // Drift and pitch of stepControl, without its noise step and increment update.
    void stepPitch (double* increments) noexcept;
    // What renderSample does around the shapes of a unit rendered ahead: before, a heard
    // triangle's integrator rebuilt from the phase; after, the flags its samples leave.
    void refreshStaleTriangles() noexcept;
    void markRenderedAhead() noexcept;
    void fault (float* out) noexcept;
    [[nodiscard]] double shapeValue (OscillatorSlot& o, double dt, bool allShapes) const noexcept;
    [[nodiscard]] bool isHeard (std::size_t k) const noexcept;
    void skipOscillator (std::size_t k, double dt, float* out) noexcept;
    template <Variant variant>
    bool renderVariant (const double* increments, float* out) noexcept;
    void renderSilent (const double* increments, float* out) noexcept;
    void advancePhases (const double* increments, float* out) noexcept;

    double sampleRate = 48000.0;
    std::uint64_t maxBlock = 0;
    double baseFrequency = 440.0;
    std::array<double, 3> increment {};
    std::array<double, 3> frequencyMultiplier { 1.0, 1.0, 1.0 };
    static constexpr std::uint8_t kAllOscillators = 7;
    std::uint8_t incrementDirty = kAllOscillators; // bit k: oscillator k's increment is out of date
    std::array<OscillatorSlot, 3> oscillators {};
    NoiseSource noise;
    DriftGenerator drift;
    bool lightCpuMode = false;
    std::uint32_t controlPeriod = 48;
    std::uint32_t controlCountdown = 0;
    std::array<double, 3> controlRatio { 1.0, 1.0, 1.0 };
    std::array<double, 3> controlTarget { 1.0, 1.0, 1.0 };
    std::array<double, 3> controlStep {};
    bool active = false;
    bool prepared = false;
    bool faulted = false;
    bool silent = false;
    bool referenceKernel = false;
    std::uint8_t heardMask = 7;
    std::uint8_t staleTriangles = 0;
    std::array<double, 3> pitchRatio { 1.0, 1.0, 1.0 };
    std::array<bool, 3> ratioDirty { true, true, true };
    std::uint8_t wavetableMask = 0;
    std::array<WavetablePlayer*, 3> wavetablePlayer {};
    std::array<double, 3> wavetableFade {};
    std::array<bool, 3> wavetableEnabled {};
    std::array<OneShotPlayer*, 3> oneShotPlayer {};
    std::array<double, 3> oneShotFade {};
    std::array<bool, 3> oneShotEnabled {};
    std::array<float, 3> rightOut {};
    std::uint8_t oneShotMask = 0;
    std::uint8_t oneShotHeld = 0; // bit k: player k may be other than stopped (this unit started it or its mask bit was set)
    bool stereoOut = false;
    double sourceFadeStep = 1.0 / 240.0;
};

// Applies one oscillator's parameters to a contiguous run of units.
void setOscillatorParameters (UnisonUnit* firstUnit, std::size_t count, int oscillator, const OscillatorParameters& parameters) noexcept;

// One sample of every unit, count 1..64; false on the first unit that cannot render or faults.
bool renderUnits (UnisonUnit* const* units, std::size_t count, float (*out)[3]) noexcept;
} // namespace tarvelo::dsp
