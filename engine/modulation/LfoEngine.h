#pragma once

#include "engine/modulation/EditableShape.h"
#include "engine/modulation/LfoPhase.h"
#include "engine/modulation/LfoSegmentList.h"
#include "engine/modulation/LfoSettings.h"

#include <array>
#include <cstdint>

// The instrument's three LFOs, run once per block for all voices. A block becomes a list of
// segments from which any voice reads an LFO at any sample; the engine also tells the render
// path where it must split, restarts LFOs at note-ons and locks synced LFOs to the host's bar.
// Built-in shapes are evaluated every 16 samples and interpolated, editable shapes per sample.
// Everything here runs on the audio thread; nothing allocates after construction.
namespace tarvelo::dsp
{
class LfoEngine
{
public:
    static constexpr int kNumLfos = 3;
    static constexpr std::uint32_t kControlPeriod = 16;
    static constexpr std::size_t kMaxSegments = LfoSegmentList::kCapacity;
    static constexpr std::size_t kMaxRetriggers = 4096;
    static constexpr std::uint64_t kMaxBlock = 65536;

    LfoEngine() noexcept;

    // 8000..768000 Hz, else false and not prepared. Resets with seed 0.
    bool prepare (double sampleRate) noexcept;
    // Start phases derive from seed (all 0 for seed 0).
    void reset (std::uint64_t seed) noexcept;

    void setSettings (const std::array<LfoSettings, kNumLfos>& settings) noexcept;
    // lfo above 2 is ignored; the shape is sanitised.
    void setEditableShape (std::uint64_t lfo, const mod::EditableShape& shape) noexcept;
    void setTransport (double bpm, double ppqPosition, bool playing) noexcept;
    // Which editable-shape LFOs feed voice-level and global destinations, 3 bits each.
    void setRouteMasks (std::uint32_t voiceLevelMask, std::uint32_t globalLevelMask) noexcept;
    // A note-on at a sample of the coming block, in order; only while some LFO restarts at note-ons.
    void retrigger (std::uint64_t samplePosition) noexcept;

    // Returns the segment count; 0 when the block (over 65536 samples) was refused.
    std::uint64_t processBlock (std::uint64_t numSamples) noexcept;

    // Readers of the current block; lfo above 2 counts as 2.
    [[nodiscard]] float valueAt (std::uint64_t lfo, std::uint64_t sample) const noexcept;
    [[nodiscard]] float currentValue (std::uint64_t lfo) const noexcept;
    // 1..16 samples from sample before some LFO value changes its course.
    [[nodiscard]] std::uint64_t samplesToNextControlPoint (std::uint64_t sample) const noexcept;
    // The block's mean value (or the current value for an editable shape feeding no global route).
    [[nodiscard]] float output (std::uint64_t lfo) const noexcept;

    [[nodiscard]] bool hasGlobalRoute() const noexcept;
    [[nodiscard]] bool hasVoiceRoute() const noexcept;

    // The settings as taken: depth 0..1, destination 0..109, shape 0..6.
    [[nodiscard]] float depth (std::uint64_t lfo) const noexcept;
    [[nodiscard]] int destination (std::uint64_t lfo) const noexcept;
    [[nodiscard]] int shape (std::uint64_t lfo) const noexcept;
    // Phase increment per sample times the sample rate.
    [[nodiscard]] double effectiveRateHz (std::uint64_t lfo) const noexcept;
    [[nodiscard]] double phaseIncrement (std::uint64_t lfo) const noexcept;
    [[nodiscard]] std::uint64_t retriggerCount (std::uint64_t lfo) const noexcept;
    [[nodiscard]] std::uint64_t lastRetriggerSample (std::uint64_t lfo) const noexcept;

    [[nodiscard]] std::uint64_t segmentCount() const noexcept { return segments.size(); }
    [[nodiscard]] const LfoSegment& segment (std::size_t index) const noexcept { return segments[index]; }
    [[nodiscard]] std::size_t pendingRetriggers() const noexcept { return retriggersQueued; }
    [[nodiscard]] bool isLocked() const noexcept { return locked; }
    [[nodiscard]] bool isPrepared() const noexcept { return prepared; }

private:
    struct Lfo
    {
        // Settings as stored.
        float rateHz = 2.0f;
        float depth = 0.0f;
        int shape = 0;
        int destination = 0;
        bool sync = false;
        int division = 3;
        int phaseMode = 0;
        double phasePosition = 0.0;

        double phase = 0.0; // editable shapes: the phase at the control period's start, unwrapped
        LfoPhase periodStart, periodEnd;
        float current = 0.0f, next = 0.0f, slope = 0.0f;
        float output = 0.0f;
        bool pending = false; // retriggered inside the running control period
        double increment = 0.0;
        double squareWidth = 1.0e-9;
        double sum = 0.0;
        std::uint64_t retriggers = 0;
        std::uint64_t lastRetriggerSample = 0;
    };

    [[nodiscard]] static std::size_t index (std::uint64_t lfo) noexcept { return lfo > 2 ? 2 : static_cast<std::size_t> (lfo); }
    [[nodiscard]] float shapeValue (std::size_t k, LfoPhase at) const noexcept;
    [[nodiscard]] bool isEditable (std::size_t k) const noexcept { return lfos[k].shape == 6; }
    [[nodiscard]] bool anyRestartsAtNoteOn() const noexcept;
    [[nodiscard]] bool hasRoute (bool voiceLevel) const noexcept;

    void updateIncrements() noexcept;
    void refreshControlValues() noexcept;
    void refreshBuiltIn (Lfo& lfo, std::size_t k) noexcept;
    void lockToHost() noexcept;
    void rebaseToCurrentPosition (Lfo& lfo) noexcept;
    void applyRetrigger() noexcept;
    void applyRetriggersAt (std::uint64_t position) noexcept;
    void writeSegment (std::uint32_t count) noexcept;
    void endControlPeriod() noexcept;
    void setOutputsToCurrent() noexcept;

    std::array<Lfo, kNumLfos> lfos {};
    LfoSegmentList::Shapes shapes {};

    LfoSegmentList segments;
    std::uint64_t samplesDone = 0;

    std::uint32_t voiceMask = 7, globalMask = 7;

    std::array<std::uint64_t, kMaxRetriggers> retriggerPositions {};
    std::size_t retriggersQueued = 0, retriggerRead = 0;
    std::uint64_t totalSamples = 0;
    std::uint32_t periodPosition = 0;

    double sampleRate = 48000.0;
    double samplesPerMs = 48.0;
    double tempoBpm = 0.0;
    double ppqPosition = 0.0;
    bool hasTempo = false, playing = false, newPosition = false, locked = false, prepared = false;
};
} // namespace tarvelo::dsp
