#pragma once

#include "engine/voice/VoicePatch.h"
#include "engine/voice/Envelope.h"
#include "engine/voice/OneShotPlayer.h"
#include "engine/voice/ReferenceKernels.h"
#include "engine/voice/SawRuns.h"
#include "engine/voice/UnisonUnit.h"
#include "engine/voice/VoiceFilterSection.h"
#include "engine/voice/WavetablePlayer.h"

#include <array>
#include <cmath>
#include <cstdint>

// One note of the synthesizer: eight unison units of three oscillators, filter paths A, B and C
// for up to three effect buses, six envelopes, glide, pitch bend, velocity ramp, steal fade and
// the light-CPU mode. It evaluates no modulation; it smooths the patch it is given. Everything
// but construction runs on the audio thread and never allocates after prepare. [audio]
namespace tarvelo::dsp
{
struct CustomWavetable;
class FilterBatch;
class HeldLadders;
class NoiseLanes;
class WavetableBank;
namespace voicemath
{
class EnvelopeCutoff;
}
namespace oneshot
{
struct Sample;
}

class Voice
{
public:
    static constexpr int kUnits = 8;
    static constexpr int kLightUnits = 3;
    static constexpr int kOscillators = 3;
    static constexpr int kEnvelopes = 6;
    static constexpr int kMaxVoices = 8;
    static constexpr int kMaxBuses = 3;
    static constexpr double kMinSampleRate = 8000.0;
    static constexpr double kMaxSampleRate = 384000.0;
    static constexpr double kMaxPitchBend = 26.0;

    enum EnvelopeIndex
    {
        ampEnvelope = 0,
        filterEnvelope1 = 1,
        filterEnvelope2 = 2,
        filterEnvelope3 = 3,
        auxEnvelope1 = 4,
        auxEnvelope2 = 5
    };

    using BusPointers = std::array<float*, kMaxBuses>;

    Voice() noexcept;

    // Rate 8000..384000 Hz and a block of at least 1; the wavetable players read the built
    // bank, which must outlive the voice (null: silent wavetables). [message, before audio starts]
    bool prepare (double sampleRate, std::uint64_t blockSize, std::uint64_t voiceIndex, std::uint64_t seed,
                  const WavetableBank* wavetables) noexcept;
    void reset (std::uint64_t seed) noexcept;
    void setPatch (const VoicePatch& newPatch) noexcept;
    // resetFollows: reset() comes next, so an idle voice leaves its filters and unison layout to it.
    void applyPatch (const VoicePatch& newPatch, bool force, bool resetFollows = false) noexcept;
    [[nodiscard]] static VoicePatch sanitizePatch (const VoicePatch& p) noexcept;

    // noteId widened without sign into the note seed.
    void startNote (int note, float velocity, std::uint32_t noteId) noexcept;
    void stealNote (std::uint64_t seed, int note, float velocity, std::uint32_t noteId) noexcept;
    // Note restarts: setPatch when reset() comes next with nothing in between; reset, the glide
    // start (Hz per oscillator) when given, then startNote, laying the unison out once.
    void setPatchBeforeReset (const VoicePatch& newPatch) noexcept;
    void restartNote (std::uint64_t seed, int note, float velocity, std::uint32_t noteId,
                      const std::array<double, 3>* glideStartHz) noexcept;
    void retriggerNote (int note, float velocity, std::uint32_t noteId) noexcept;
    void legatoNote (int note, float velocity, std::uint32_t noteId) noexcept;
    void releaseNote() noexcept;
    // Hz per oscillator, used by the next start.
    void setGlideStart (double f1, double f2, double f3) noexcept;
    [[nodiscard]] std::array<double, 3> getOscillatorFrequencies() const noexcept;
    // Semitones, clamped to -26..26 (non-finite 0).
    void setPitchBend (float semitones) noexcept;
    void setLightCpuMode (bool on) noexcept;
    bool trySetLightCpuMode (bool on) noexcept;
    // Bus 0..2 of each oscillator and the number of buses in use (clamped 1..3).
    void setFxBusRouting (const std::array<std::uint8_t, 3>& busOfOscillator, std::uint64_t count) noexcept;
    // Tests and benchmarks: render with the reference kernels chosen here. [message]
    void useReferenceKernels (const ReferenceKernels& kernels) noexcept;

    void takeCustomWavetables (const std::array<const CustomWavetable*, 3>& tables) noexcept;
    void takeOneShotSets (const std::array<const oneshot::Sample*, 3>& samples) noexcept;
    [[nodiscard]] bool usesCustomWavetable (const CustomWavetable* table) const noexcept;
    [[nodiscard]] bool usesOneShotSet (const oneshot::Sample* sample) const noexcept;
    void releaseIdleWavetables() noexcept;
    void releaseIdleOneShots() noexcept;
    // Oscillator 0..2's one-shot position in the first unison unit: 0..1, -1 when not playing.
    [[nodiscard]] double oneShotPlayPosition (int oscillator) const noexcept
    {
        return oneShotPlayers[0][static_cast<std::size_t> (oscillator) % kOscillators].getPlayPosition();
    }

    // The working sets of a render call (VoiceRenderScratch.h): one per owner of voices, made
    // before the audio thread renders with it.
    struct RenderScratch;
    // renderVoices in parts that end where a steal fade ends, so that the fade and the note after
    // it take the units' fast paths. The reference bookkeeping renders the block in one part.
    static void renderBlock (Voice* voices, std::size_t count, const BusPointers& left, const BusPointers& right,
                             std::uint64_t numSamples, RenderScratch& scratch) noexcept;
    // Adds count (1..8) voices into the buses; writes nothing when a precondition fails.
    static void renderVoices (Voice* voices, std::size_t count, const BusPointers& left, const BusPointers& right,
                              std::uint64_t numSamples, RenderScratch& scratch) noexcept;

    [[nodiscard]] bool isFinished() const noexcept { return active == 0 && ! envelopes[ampEnvelope].isActive(); }
    [[nodiscard]] bool isActive() const noexcept { return active != 0; }
    [[nodiscard]] bool isPrepared() const noexcept { return prepared != 0; }
    [[nodiscard]] bool isStealing() const noexcept { return stealing != 0; }
    [[nodiscard]] bool isLightCpuMode() const noexcept { return lightMode != 0; }
    [[nodiscard]] double getLightFade() const noexcept { return lightFade; }
    [[nodiscard]] double getStealFadeGain() const noexcept { return stealFadeGain; }
    [[nodiscard]] std::uint32_t getStealFadeLength() const noexcept { return stealFadeLength; }
    [[nodiscard]] int getPendingNote() const noexcept { return pendingNote; }
    [[nodiscard]] float getVelocityLevel() const noexcept { return velocityLevel; }
    [[nodiscard]] double getNoteFrequency() const noexcept { return noteFrequency; }
    [[nodiscard]] std::uint64_t getBusCount() const noexcept { return fxBusCount; }
    [[nodiscard]] const VoicePatch& getPatch() const noexcept { return patch; }
    [[nodiscard]] const Envelope& getEnvelope (int index) const noexcept { return envelopes[static_cast<std::size_t> (index)]; }
    [[nodiscard]] const UnisonUnit& getUnit (int index) const noexcept { return units[static_cast<std::size_t> (index)]; }
    [[nodiscard]] double getUnisonGain (int oscillator, int unit) const noexcept { return unison[idx (oscillator)].target[idx (unit)]; }
    [[nodiscard]] double getUnisonOffset (int oscillator, int unit) const noexcept { return unison[idx (oscillator)].targetOffset[idx (unit)]; }
    [[nodiscard]] std::array<double, 2> getPan (int oscillator) const noexcept
    {
        return { unison[idx (oscillator)].panLeft, unison[idx (oscillator)].panRight };
    }
    // The envelope-moved cutoff in Hz of path 0 (A), 1 (B) or 2 (C) at the last sample.
    [[nodiscard]] double getPathCutoff (int path) const noexcept { return pathCutoff[idx (path)]; }
    // Smoothed model crossfade of path 0 (A) or 1 (B): 0 ladder, 1 Soviet.
    [[nodiscard]] double getModelPosition (int path) const noexcept { return models[idx (path)].smoothed; }
    [[nodiscard]] VoiceFilterSection& getFilterSection() noexcept { return filters; }

private:
    struct UnisonTable
    {
        std::array<double, kUnits> gain {};
        std::array<double, kUnits> target {};
        std::array<double, kUnits> normalised {};
        std::array<double, kUnits> offset {};
        std::array<double, kUnits> targetOffset {};
        double gainSum = 1.0;
        double panLeft = 0.7071067811865476;
        double panRight = 0.7071067811865476;
    };

    struct ModelFade
    {
        double position = 0.0;
        double target = 0.0;
        double smoothed = 0.0;
        bool soviet = false;
    };

    struct RoutingFade
    {
        double current = 0.0;
        double target = 0.0;
        double smoothed = 0.0;
    };

    struct PendingNote
    {
        std::uint64_t seed = 0;
        std::uint32_t noteId = 0;
        std::array<double, 3> oscGlideSeconds {};
        bool glideIndividual = false;
        double glideSeconds = 0.0;
        std::array<double, 3> glideStart {};
        bool glideStartPending = false;
        float velocity = 0.0f;
    };

    struct GlideState
    {
        double ratio = 1.0;
        double multiplier = 1.0;
        std::uint32_t samplesLeft = 0;

        void clear() noexcept { *this = {}; }
        void start (double startHz, double noteHz, double seconds, double sampleRate) noexcept;
        // One sample; true while it runs.
        bool step() noexcept;
    };

    // Units of a render call that take its samples as one run at the end (UnisonUnit::beginPhaseRun):
    // a bit per unit of each voice, and the samples each voice was rendered. A chunked voice
    // renders its units into SawRuns chunks: its saws as a run, other units it renders ahead a
    // chunk at a time (a bit per unit, with the samples so rendered), the rest silent there.
    struct PhaseRuns
    {
        std::array<std::uint8_t, kMaxVoices> units {};
        std::array<std::uint64_t, kMaxVoices> samples {};
        std::array<bool, kMaxVoices> chunked {};
        std::array<std::uint8_t, kMaxVoices> ahead {};
        std::array<std::uint64_t, kMaxVoices> aheadSamples {};
        std::array<std::uint8_t, kMaxVoices + 1> noiseFirst {}; // voice i's units from lane noiseFirst[i] of the noise
    };

    static std::size_t idx (int i) noexcept { return static_cast<std::size_t> (i); }
    static void beginPhaseRuns (Voice* voices, std::size_t count, PhaseRuns& runs, float (*unitOut)[3], SawRuns& saws,
                                SawRuns::Chunk& chunk) noexcept;
    // The phase-run units' noise into lanes a kernel steps along other work (NoiseLanes::stepped).
    static void gatherRunNoise (Voice* voices, std::size_t count, PhaseRuns& runs, NoiseLanes& noise) noexcept;
    // The units' runs to their ends; each voice takes its noise lanes where they stepped at most
    // the samples it played, and its units then step the rest.
    static void finishPhaseRuns (Voice* voices, std::size_t count, const PhaseRuns& runs, const NoiseLanes& noise) noexcept;
    // The next `samples` of the units chunked voices render ahead; they cannot fault (canRenderAhead).
    static void renderAhead (Voice* voices, std::size_t count, PhaseRuns& runs, SawRuns::Chunk& chunk,
                             std::size_t samples, RenderScratch& scratch) noexcept;
    // A voice that rendered fewer samples than its units ahead (it ended) takes them again from the
    // start of the call, so each unit has moved exactly the samples it played.
    void settleAhead (std::uint8_t aheadUnits, std::uint64_t aheadSamples, std::uint64_t samples) noexcept;

    // Patch application (VoicePatchApply.cpp).
    void handOverEnvelopes (const VoicePatch& next, bool force) noexcept;
    void applyOscillators (const VoicePatch& next, bool force, bool& layoutChanged) noexcept;
    void applyModelFade (int path, bool soviet, double otherPosition) noexcept;
    void setPathParameters (const VoicePatch& next) noexcept;
    void updateEnvelopeFlags() noexcept;
    void updateRouting (bool immediate) noexcept;
    void stepRouting() noexcept;
    void computePathUse() noexcept;
    void updateUnisonLayout (bool immediate) noexcept;
    void pushDetune() noexcept;
    void updateHeardOscillators() noexcept;
    void resetFilterPath (int path) noexcept;
    [[nodiscard]] FilterFrame makeFrame() const noexcept;
    [[nodiscard]] double pathCutoffAtRest (int path) const noexcept;
    void switchLightMode (bool on) noexcept;
    // The unit does not play the oscillator from this source, or the voice or the unit is silent.
    [[nodiscard]] bool isIdleSource (std::size_t unit, int oscillator, std::uint8_t sourceMask) const noexcept;

    // Notes (VoiceNotes.cpp).
    void startGlide (const std::array<double, 3>* start) noexcept;
    void pushPitch() noexcept;
    void changeMonoNote (int note, float velocity, bool retrigger) noexcept;
    void finishSteal() noexcept;
    // startNote; layoutFresh when reset() laid the unison out and nothing changed it since.
    void startNoteFrom (int note, float velocity, std::uint32_t noteId, bool layoutFresh) noexcept;
    // reset, the glide start when given, then startNoteFrom with the layout reset made; played:
    // the voice has played from that start even if the note does not begin.
    void startAfterReset (std::uint64_t seed, const std::array<double, 3>* glideFrom, bool played, int note,
                          float velocity, std::uint32_t noteId) noexcept;
    // The buses whose filter paths a path reset resets: those in use (render reads no other, and a
    // routing change resets the paths of those it puts in use), every bus for the reference bookkeeping.
    [[nodiscard]] int resetBusCount() const noexcept
    {
        return referenceBookkeeping ? VoiceFilterSection::kBuses : static_cast<int> (fxBusCount);
    }
    [[nodiscard]] bool glideStartFor (bool wasPending, std::array<double, 3>& start) const noexcept;

    // Rendering (VoiceRender.cpp).
    void controlStep (float& ampValue, float& filterValue) noexcept;
    // controlStep changes none of the units' settings until the next event: no glide, unison
    // smoothing or light-mode fade is under way, and no steal, or one that outlasts the call.
    [[nodiscard]] bool leavesUnitsAlone() const noexcept;
    void stepModelFades() noexcept;
    void stepLightFade() noexcept;
    void stepSmoothing() noexcept;
    // The control step's parts and its idle test (VoiceControlStep.cpp), the steal split (VoiceStealParts.cpp).
    void stepMotion() noexcept;
    void stepStealFade() noexcept;
    void stepEnvelopes (float& ampValue, float& filterValue) noexcept;
    [[nodiscard]] bool isGliding() const noexcept;
    [[nodiscard]] bool modelsSettled() const noexcept;
    [[nodiscard]] bool controlSettled() const noexcept;
    // Nothing but a steal fade (if any) moves in the control step besides the envelopes.
    [[nodiscard]] bool settledButSteal() const noexcept;
    // Only held envelopes step: every control step from here on gives the values of the next one.
    [[nodiscard]] bool controlHeld() const noexcept;
    // Samples of the next render before this voice's steal fade ends (its last fade sample
    // included): 0 when it ends at the first sample or the voice is not stealing.
    [[nodiscard]] std::uint64_t stealFadeSamples() const noexcept;
    // A steal's fade still has samples to run: the control step steps it, or else ends the steal.
    [[nodiscard]] bool stealFadeRuns() const noexcept;
    static std::uint64_t markStealParts (Voice* voices, std::size_t count, std::uint64_t numSamples) noexcept;
    static void finishEndedSteals (Voice* voices, std::size_t count) noexcept;
    // False when renderVoices refuses the call and renders nothing.
    [[nodiscard]] static bool rendersCall (const Voice* voices, std::size_t count, const BusPointers& left,
                                           const BusPointers& right, std::uint64_t numSamples) noexcept;
    // Each oscillator's sum over the mixed units, per sample of a run.
    using UnitSums = double[kOscillators][SawRuns::kChunk];
    // Over n samples (at most a chunk) of the rows. False when no unit is stereo: then right is not
    // written, the right sums are the left ones.
    bool sumUnits (const UnitRows& rows, std::size_t n, UnitSums& left, UnitSums& right) const noexcept;
    void mixOscillators (const UnitRows& unitOut, float ampValue, float filterValue) noexcept;
    // The filter inputs of sample s of the sums, the cutoffs and the gain.
    void mixSample (const UnitSums& left, const UnitSums& right, std::size_t s, float ampValue,
                    float filterValue) noexcept;
    struct UnitSumPair
    {
        UnitSums left, right;
        bool stereo = false; // else the right sums are the left ones
    };
    [[nodiscard]] static bool premixes (const Voice& v, const PhaseRuns& runs, std::size_t i) noexcept;
    // The unit sums of the chunked voices over a chunk, into sums[i] for voices[i].
    static void sumChunkedUnits (Voice* voices, std::size_t count, const PhaseRuns& runs, const SawRuns::Chunk& chunk,
                                 std::size_t samples, UnitSumPair* sums) noexcept;
    [[nodiscard]] int mixedUnits() const noexcept;
    // Sources 1..5 (the filter envelopes, ENV1, ENV2) move a path's cutoff; any other holds it at rest.
    [[nodiscard]] static constexpr bool isEnvelopeSource (int source) noexcept { return source >= 1 && source < kEnvelopes; }
    [[nodiscard]] double envelopeValueFor (int source, float filterValue) const noexcept;
    // maps, when given, are envelopeCutoffs() of the patch as it is.
    void updateCutoffs (float filterValue, const voicemath::EnvelopeCutoff* maps = nullptr) noexcept;
    void setPathEnvelope (int path, float value, const voicemath::EnvelopeCutoff* maps) noexcept;
    // Path 0..2's map of envelope values to cutoffs, and each path's.
    [[nodiscard]] voicemath::EnvelopeCutoff envelopeCutoff (int path) const noexcept;
    [[nodiscard]] std::array<voicemath::EnvelopeCutoff, 3> envelopeCutoffs() const noexcept;
    void deactivate() noexcept;
    bool writeOutput (const BusPointers& left, const BusPointers& right, std::uint64_t t, const double* outL,
                      const double* outR) noexcept;
    // writeOutput's parts: the sample into the buses (false: not finite, the voice deactivated), and
    // the end of a voice whose amp envelope has finished.
    bool writeSample (const BusPointers& left, const BusPointers& right, std::uint64_t t, const double* outL,
                      const double* outR) noexcept;
    void endIfSilent() noexcept;
    // Every bus's output times the gain is finite.
    [[nodiscard]] bool finiteOutput (const double* outL, const double* outR, double gain) const noexcept
    {
        for (int b = 0; b < renderBuses; ++b)
            if (! std::isfinite (outL[b] * gain) || ! std::isfinite (outR[b] * gain))
                return false;
        return true;
    }
    [[nodiscard]] bool busesPresent (const BusPointers& left, const BusPointers& right) const noexcept;
    // Oscillator k's share of paths A, B and C, and the voice's gain at an amp envelope value.
    [[nodiscard]] std::array<double, 3> routeWeights (int k) const noexcept
    {
        const auto wC = routeToC[idx (k)].smoothed;
        const auto wB = (1.0 - wC) * routeToB[idx (k)].smoothed;
        return { 1.0 - wC - wB, wB, wC };
    }
    // The gain at an amp envelope value: the velocity, the steal fade and the light-mode fade
    // (in [0, 1]; at 1 once it is over, which leaves the product as it is).
    [[nodiscard]] static double gainOf (double velocity, float ampValue, double stealFade, double lightModeFade) noexcept
    {
        return velocity * ampValue * stealFade * lightModeFade;
    }
    [[nodiscard]] double gainFor (float ampValue) const noexcept
    {
        return gainOf (velocityLevel, ampValue, stealFadeGain, lightFade);
    }
    void steadyGains (const float* ampValues, double* gains, std::size_t n) const noexcept;

    // Steady voices a chunk at a time (VoiceSteadyRender.cpp). A steady voice's control step moves
    // nothing but its envelopes, cutoffs and velocity ramp, and its units render in chunks: its control and mix
    // run over the chunk, then the filters of all voices (bare ladders held in lanes when every fed
    // path has them; else the model filters that allow it run ahead over the chunk and the rest go
    // through the batch sample by sample), then its output write.
    struct SteadyVoice;
    struct AheadRuns;
    [[nodiscard]] bool isSteady (bool chunked) const noexcept;
    [[nodiscard]] bool modelFadesAtRest() const noexcept;
    // The held ladder lanes the voice needs, -1 when its filters must run in the batch.
    [[nodiscard]] int bareLadderLanes() const noexcept;
    // The samples of a chunk that renderSteady can take: all of them, or 0 when a voice is not
    // steady or none is active; held when the ladders can be held.
    static std::size_t steadySamples (const Voice* voices, std::size_t count, const PhaseRuns& runs,
                                      std::size_t samples, bool& held) noexcept;
    // Those samples of every active voice; false when the call ends there: no voice is left, or a
    // filter failed (each voice active then is deactivated, as a failed batch does). The held
    // ladders step the phase-run units' noise along.
    static bool renderSteady (Voice* voices, std::size_t count, PhaseRuns& runs, const SawRuns::Chunk& chunk,
                              const BusPointers& left, const BusPointers& right, std::uint64_t first,
                              std::size_t samples, bool held, NoiseLanes& noise, RenderScratch& scratch) noexcept;
    // The filters of the listed runs; the sample a filter failed at, or samples.
    static std::size_t runHeld (SteadyVoice* steady, std::size_t listed, std::size_t samples,
                                HeldLadders& ladders) noexcept;
    static std::size_t runBatched (SteadyVoice* steady, std::size_t listed, std::size_t samples, AheadRuns& ahead) noexcept;
    // runBatched's steps sample by sample, the filters run ahead taken as they are given.
    static std::size_t stepBatched (SteadyVoice* steady, std::size_t listed, std::size_t samples,
                                    std::array<FilterFrame, kMaxVoices>& frames) noexcept;
    // The model filters of the run's fed paths that can run ahead of the batch, appended to the
    // runs; their paths then leave them out of enqueue until releaseAhead.
    void holdAhead (SteadyVoice& run, const FilterFrame& frame, AheadRuns& runs) noexcept;
    static void releaseAhead (SteadyVoice& run) noexcept;
    static std::size_t settleDirect (SteadyVoice* steady, std::size_t listed, std::size_t samples,
                                     const std::array<std::size_t, kMaxVoices>& nonFinite,
                                     std::array<std::size_t, kMaxVoices>& fedAt) noexcept;
    // A direct run's output over its samples, as collect gives it sample by sample; the first
    // sample whose output is not finite, or the run's samples.
    std::size_t directOutputs (SteadyVoice& run, const FilterFrame& frame) noexcept;
    void controlRun (SteadyVoice& run, std::size_t samples) noexcept;
    // Control runs in which only the envelopes and a steal fade move: each envelope over the run
    // in one loop, then the cutoff rows from their values (cutoffRows in VoiceRender.cpp); the
    // samples taken (up to the end of the fade), 0 with nothing stepped when a gain is not finite.
    // controlSteps takes the rest of the run step by step.
    std::size_t envelopeRun (SteadyVoice& run, std::size_t samples) noexcept;
    void cutoffRows (SteadyVoice& run, const float (*values)[SawRuns::kChunk], std::size_t n) noexcept;
    void controlSteps (SteadyVoice& run, std::size_t from, std::size_t samples) noexcept;
    // Sample s of the run's gain and cutoff rows repeated up to samples; the other rows repeat it unwritten.
    static void repeatControl (SteadyVoice& run, std::size_t s, std::size_t samples) noexcept;
    void mixRun (const SawRuns::Chunk& chunk, SteadyVoice& run) noexcept;
    // The voice's state at sample s of its run: cutoffs, velocity ramp and gain (a voice stopped there).
    void restoreRun (const SteadyVoice& run, std::size_t s) noexcept;
    bool startHeldLadders (const SteadyVoice& run) noexcept;
    void holdLadders (SteadyVoice& run, HeldLadders& ladders) noexcept;
    void collectLadders (SteadyVoice& run, const HeldLadders& ladders, std::size_t n) noexcept;
    void feedFilters (const SteadyVoice& run, std::size_t s) noexcept;
    void writeRun (SteadyVoice& run, const BusPointers& left, const BusPointers& right, std::uint64_t first) noexcept;

    VoiceFilterSection filters;
    std::uint8_t lightModeRequest = 0;
    double lightFade = 1.0;
    double lightFadeStep = 1.0 / 192.0;
    std::array<std::uint8_t, 3> fxBusOfOscillator {};
    std::uint64_t fxBusCount = 1;

    std::array<UnisonUnit, kUnits> units;
    std::array<UnisonUnit, kUnits> aheadStart; // units rendered ahead, as the render call found them
    std::array<std::array<WavetablePlayer, kOscillators>, kUnits> wavetablePlayers;
    std::array<std::array<OneShotPlayer, kOscillators>, kUnits> oneShotPlayers;

    std::array<Envelope, kEnvelopes> envelopes;
    std::array<bool, kEnvelopes> advanceEnvelope { true, true, false, false, false, false };
    std::array<float, 3> lastEnvelopeValue { -1.0f, -1.0f, -1.0f };
    std::array<double, 3> pathCutoff { 1000.0, 1000.0, 1000.0 };

    VoicePatch patch;
    std::array<UnisonTable, kOscillators> unison {};

    double sampleRate = 48000.0;
    std::uint64_t blockSize = 0;
    std::uint64_t voiceIndex = 0;
    std::uint64_t voiceSeed = 0;
    double smoothingCoefficient = 0.0;

    double noteFrequency = 440.0;
    double lastFrequency = 0.0;
    GlideState glide;
    std::array<GlideState, 3> oscillatorGlide {};
    std::array<double, 3> glideStart {};
    bool glideIndividualActive = false;
    bool glideStartPending = false;
    bool hasPlayed = false;
    // A player may be crossfading from a table or sample that the idle pass could release;
    // set where such a crossfade can start, cleared by the pass once none runs.
    bool wavetableFadePending = false;
    bool oneShotFadePending = false;

    float velocityLevel = 0.0f;
    float velocityTarget = 0.0f;
    double velocityStep = 0.0;
    std::uint32_t velocityRampLeft = 0;
    std::uint32_t velocityRampLength = 240;

    std::array<ModelFade, 2> models {};
    double crossfadeStep = 1.0 / 240.0;
    std::array<RoutingFade, 3> routeToB {};
    std::array<RoutingFade, 3> routeToC {};
    double routingStep = 1.0 / 240.0;
    bool pathAUsed = true;
    bool pathBUsed = false;
    bool pathCUsed = false;
    bool routingMoving = false;

    PendingNote pending;
    int pendingNote = 0;
    double stealFadeGain = 1.0;
    std::uint32_t stealFadeLength = 72;
    std::uint32_t stealFadeLeft = 0;
    std::uint8_t stealing = 0;
    std::uint8_t releasePending = 0;

    float pitchBendSemitones = 0.0f;
    double pitchBendFactor = 1.0;

    std::uint8_t prepared = 0;
    std::uint8_t lightMode = 0;
    std::uint8_t unisonSmoothing = 0;
    std::uint8_t active = 0;

    int mixedUnitCount = 1;    // mixedUnits() as of the last gain change
    bool referenceBookkeeping = false; // recomputes per sample what the fast path caches
    double voiceGain = 0.0;
    int renderBuses = 1; // buses written by the current render call

    // Control step and steal split: motion may be under way (the full step runs), and the render
    // call ends before this voice's steal fade does (renderBlock sets it per part).
    std::uint8_t controlMoving = 1;
    bool stealOutlastsCall = false;
};
} // namespace tarvelo::dsp
