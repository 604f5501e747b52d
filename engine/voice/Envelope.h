#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

// ADSR generator with curved stages, evaluated once per sample by a voice [audio].
// A stage never runs faster than 1 ms per unit of level travelled, and a running stage whose
// settings change is re-planned from the current level. The free functions below run the same
// planner on a local envelope, so the sync and the editor's graphs see the exact stage lengths.
namespace tarvelo::dsp
{
struct EnvelopeSettings
{
    float attack = 0.01f;  // seconds, 0..10
    float decay = 0.02f;   // seconds, 0..10
    float sustain = 0.7f;  // level, 0..1
    float release = 0.03f; // seconds, 0..10
    float attackCurve = 0.0f;  // -1..1, positive starts slowly
    float decayCurve = 0.0f;
    float releaseCurve = 0.0f;
};

// Defaults of the amplitude envelope and of the filter and auxiliary envelopes.
inline constexpr EnvelopeSettings kAmpEnvelopeDefaults {};
inline constexpr EnvelopeSettings kModEnvelopeDefaults { 0.01f, 0.2f, 0.0f, 0.2f, 0.0f, 0.0f, 0.0f };

enum class EnvelopeStage : std::int32_t
{
    Idle = 0,
    Attack = 1,
    Decay = 2,
    Sustain = 3,
    Release = 4
};

struct EnvelopeStageSeconds
{
    double attack = 0.0;
    double decay = 0.0;
    double release = 0.0;
};

class Envelope
{
public:
    Envelope() noexcept = default;
    // Starts from the defaults, then applies the given settings.
    explicit Envelope (const EnvelopeSettings& initial) noexcept;

    // A rate that is not finite or not above 0 becomes 48000. Keeps the settings.
    void prepare (double sampleRateHz) noexcept;
    void reset() noexcept;

    // Starts the attack from the current level (retrigger and legato do not jump to 0).
    void noteOn() noexcept;
    void noteOff() noexcept;
    // A held level (sustain, idle) costs a test; a running stage steps out of line.
    float nextSample() noexcept
    {
        if (remaining > 0)
            stepStage();
        return output();
    }

    // nextSample n times into out, stopping after the sample at which the envelope turns idle when
    // untilIdle; the samples taken. A stage's steps before its last run in one loop.
    std::size_t render (float* out, std::size_t n, bool untilIdle) noexcept;

    // Sanitises, stores and re-plans the running stage if its inputs changed.
    void setSettings (const EnvelopeSettings& newSettings) noexcept;

    [[nodiscard]] const EnvelopeSettings& getSettings() const noexcept { return settings; }
    [[nodiscard]] EnvelopeStage getStage() const noexcept { return stage; }
    [[nodiscard]] double getLevel() const noexcept { return level; }
    [[nodiscard]] bool isActive() const noexcept { return stage != EnvelopeStage::Idle; }
    // No stage runs: nextSample returns the same value until the next note or settings change.
    [[nodiscard]] bool isHeld() const noexcept { return remaining == 0; }
    // Samples before the envelope turns idle by itself: what is left of a release, 0 when idle,
    // the largest count in the other stages (they wait for a note-off).
    [[nodiscard]] std::uint32_t samplesUntilIdle() const noexcept;

    // A level below the flush level (below any float sample worth keeping) as 0.
    [[nodiscard]] static double flushed (double value) noexcept { return std::fabs (value) < kFlushLevel ? 0.0 : value; }
    // Two levels on one side of 0, neither below the flush level: a linear stage's steps between
    // them (monotone) are all left as they are by the flush.
    [[nodiscard]] static bool clearOfFlush (double first, double last) noexcept
    {
        return std::fabs (first) >= kFlushLevel && std::fabs (last) >= kFlushLevel && (first > 0.0) == (last > 0.0);
    }

private:
    friend class EnvelopeRamps;
    friend std::uint32_t envelopeReleaseSamples (const EnvelopeSettings&, double) noexcept;
    friend EnvelopeStageSeconds envelopeStageDurations (const EnvelopeSettings&, double) noexcept;

    void enterStage (EnvelopeStage newStage) noexcept;
    void startRamp (double rampTarget, std::uint32_t samples, float curve) noexcept;
    [[nodiscard]] std::uint32_t secondsToSamples (float seconds, float fraction) const noexcept;
    [[nodiscard]] std::uint32_t distanceFloor (double distance, float curve) const noexcept;
    void retimeRelease() noexcept;
    void clearRunState() noexcept;
    void finishRamp() noexcept;
    void stepStage() noexcept;
    // k steps of the running stage that do not end it (k < remaining), their samples into out.
    void stepRamp (float* out, std::size_t k) noexcept;
    // Also the stage's ramp kind: curved or linear.
    void setStageCurve (float curve) noexcept;
    // shapeEnvelopeCurve (x, stageCurve) with the curve's terms worked out once per stage.
    [[nodiscard]] double shapeStage (double x) const noexcept;
    // The curve's map of a position strictly inside (0, 1).
    [[nodiscard]] double curveInside (double x) const noexcept { return x / (curveSlope * x + curveBase); }
    // The level as a sample: levels below the flush level become 0.
    float output() noexcept
    {
        level = flushed (level);
        return static_cast<float> (level);
    }
    // The counts after k steps of a running stage that does not end within them.
    void countSteps (std::size_t k) noexcept
    {
        releaseElapsed += releaseStep * static_cast<std::uint32_t> (k);
        remaining -= static_cast<std::uint32_t> (k);
    }

    static constexpr double kFlushLevel = static_cast<double> (1e-15f);

    EnvelopeSettings settings;
    EnvelopeStage stage = EnvelopeStage::Idle;
    double sampleRate = 48000.0;
    double level = 0.0;
    double target = 0.0;
    double increment = 0.0;
    std::uint32_t remaining = 0;
    double start = 0.0;
    double progressStep = 0.0;
    std::uint32_t length = 0;
    float stageCurve = 0.0f;
    double curveBase = 1.0;  // e of the stage's curve map x / ((1 - e) x + e)
    double curveSlope = 0.0; // 1 - e
    // How a running stage steps, chosen when it starts: level += increment, the curve map at the
    // stage's position, or the curve map's change since the last sample (a retimed release).
    enum class RampKind : std::uint8_t
    {
        linear,
        curved,
        retimed
    };
    RampKind rampKind = RampKind::linear;
    std::uint32_t releaseStep = 0; // 1 while a release runs: releaseElapsed counts its samples
    std::uint32_t releaseElapsed = 0;
    double progress = 0.0;
    double lastShaped = 0.0;
};

// Curve map of a stage: x in 0..1 to 0..1; the map of -curve is the inverse of that of curve.
[[nodiscard]] double shapeEnvelopeCurve (double x, float curve) noexcept;
[[nodiscard]] EnvelopeSettings sanitizeEnvelopeSettings (EnvelopeSettings settings) noexcept;
// Samples of a release that starts at level 1. [any]
[[nodiscard]] std::uint32_t envelopeReleaseSamples (const EnvelopeSettings& settings, double sampleRateHz) noexcept;
// Attack, decay and release lengths in seconds, floors included. [any]
[[nodiscard]] EnvelopeStageSeconds envelopeStageDurations (const EnvelopeSettings& settings, double sampleRateHz) noexcept;
} // namespace tarvelo::dsp
