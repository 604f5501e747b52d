// Voice: steady voices a chunk at a time; each voice's control and mix over the chunk, then the
// filters of all of them (ladders held in lanes, or model filters run ahead of the batch and the
// batch sample by sample), with the output write.
#include "engine/voice/Voice.h"

#include "engine/voice/EnvelopeRamps.h"
#include "engine/voice/FilterBatch.h"
#include "engine/voice/HeldLadders.h"
#include "engine/voice/LadderCoreLanes.h"
#include "engine/voice/VintageLanes.h"
#include "engine/voice/VoiceMath.h"
#include "engine/voice/VoiceRenderScratch.h"
#include "engine/voice/VoiceSteadyRun.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tarvelo::dsp
{
namespace
{
constexpr std::size_t kChunk = SawRuns::kChunk;
constexpr int kModelPaths = 2;
constexpr int kPaths = VoiceFilterSection::kPaths;

// The top bit set when v is not finite (its exponent all ones), in a form loops vectorise.
std::uint64_t nonFiniteBit (double v) noexcept
{
    std::uint64_t bits = 0;
    std::memcpy (&bits, &v, sizeof bits);
    return (bits & 0x7ff0000000000000ull) + 0x0010000000000000ull;
}
} // namespace

bool Voice::modelFadesAtRest() const noexcept
{
    const auto& a = models[0];
    const auto& b = models[1];
    if (a.position != a.target || b.position != b.target)
        return false;
    const bool sovietA = patch.filter1Mode != 0;
    const bool sovietB = patch.filter2Mode != 0;
    if ((! sovietA && ! sovietB) || a.position != 0.0 || b.position != 0.0)
        return true;
    return sovietA == a.soviet && sovietB == b.soviet;
}

// The held ladder lanes a steady voice needs, -1 when its filters must run in the batch. A path's
// first use counts the lanes it takes once startHeldLadders has set it up: 1 for a mono voice, 2
// otherwise (a stereo voice whose first inputs are equal takes 1, and the start then declines).
int Voice::bareLadderLanes() const noexcept
{
    // The gain's other factors at most 1 (a velocity ramp stays between its ends), so that only an
    // amp value that is not finite makes it so.
    if (! (std::abs (velocityLevel) <= 1.0f && std::abs (velocityTarget) <= 1.0f && std::abs (stealFadeGain) <= 1.0))
        return -1;
    bool mono = true; // both channels of every path input are equal
    for (int j = 0; j < mixedUnitCount; ++j)
        mono = mono && ! units[idx (j)].isStereo();
    std::array<std::array<bool, kModelPaths>, kMaxBuses> fed {};
    for (int k = 0; k < kOscillators; ++k)
    {
        const auto w = routeWeights (k);
        if (w[VoiceFilterSection::kPathC] > 0.0)
            return -1;
        mono = mono && unison[idx (k)].panLeft == unison[idx (k)].panRight;
        const int bus = renderBuses > 1 ? fxBusOfOscillator[idx (k)] : 0;
        for (int p = 0; p < kModelPaths; ++p)
            fed[idx (bus)][idx (p)] = fed[idx (bus)][idx (p)] || w[idx (p)] > 0.0;
    }
    const auto frame = makeFrame();
    int lanes = 0;
    for (int b = 0; b < renderBuses; ++b)
        for (int p = 0; p < kModelPaths; ++p)
        {
            if (! fed[idx (b)][idx (p)])
                continue;
            const auto& path = filters.bank (b).modelPath (p);
            const auto& m = frame.model[idx (p)];
            const int channels = path.isUnused() ? path.startingLadderChannels (m, mono) : path.bareLadderChannels (m);
            if (channels == 0 || (channels == 1 && ! mono))
                return -1;
            lanes += channels;
        }
    return lanes;
}

bool Voice::isSteady (bool chunked) const noexcept
{
    return active != 0 && chunked && ! referenceBookkeeping && lightMode == 0 && leavesUnitsAlone() && ! routingMoving
           && lightFade == 1.0 && modelFadesAtRest();
}

std::size_t Voice::steadySamples (const Voice* voices, std::size_t count, const PhaseRuns& runs, std::size_t samples,
                                  bool& held) noexcept
{
    std::size_t lanes = 0, listed = 0;
    held = true;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (voices[i].active == 0)
            continue;
        if (! voices[i].isSteady (runs.chunked[i]))
            return 0;
        const int n = held ? voices[i].bareLadderLanes() : -1;
        held = n >= 0;
        lanes += held ? static_cast<std::size_t> (n) : 0;
        ++listed;
    }
    held = held && lanes <= LadderCoreLanes::kMaxLanes;
    return listed == 0 ? 0 : samples;
}

void Voice::controlRun (SteadyVoice& run, std::size_t samples) noexcept
{
    run.repeatsFrom = samples;
    run.velocityHeld = 0;
    // Nothing to move (a note just started): the first step would leave everything but the
    // envelopes as it is and clear the flag.
    if (controlMoving != 0 && ! referenceBookkeeping && controlSettled())
        controlMoving = 0;
    const bool envelopesAlone = controlMoving == 0 ? ! controlHeld() : stealing != 0 && settledButSteal();
    const auto from = envelopesAlone ? envelopeRun (run, samples) : 0;
    if (from == 0 || (from < samples && ! run.ends))
        controlSteps (run, from, samples);
}

// The control steps until the amp envelope ends or the gain is not finite (the write fails there);
// once only held envelopes step, the rest of the run repeats the step.
void Voice::controlSteps (SteadyVoice& run, std::size_t from, std::size_t samples) noexcept
{
    auto maps = envelopeCutoffs();
    auto s = from;
    while (s < samples)
    {
        const bool held = controlHeld();
        const bool wasStealing = stealing != 0;
        float ampValue = 0.0f, filterValue = 0.0f;
        controlStep (ampValue, filterValue);
        if (wasStealing && stealing == 0)
            maps = envelopeCutoffs(); // the stolen voice's next note began
        updateCutoffs (filterValue, maps.data());
        run.gain[s] = gainFor (ampValue);
        for (std::size_t p = 0; p < 3; ++p)
        {
            run.cutoff[p][s] = pathCutoff[p];
            run.envelopeValue[p][s] = lastEnvelopeValue[p];
        }
        run.velocity[s] = velocityLevel;
        run.velocityStep[s] = velocityStep;
        ++s;
        run.ends = ! envelopes[ampEnvelope].isActive() && stealing == 0;
        if (run.ends || ! std::isfinite (run.gain[s - 1]))
            break;
        if (held)
        {
            repeatControl (run, s - 1, samples);
            s = samples;
        }
    }
    run.samples = s;
}

// controlSteps' arithmetic where nothing but the envelopes and a steal fade moves: the amp
// envelope until it ends (or the fade does), the others over as many samples.
std::size_t Voice::envelopeRun (SteadyVoice& run, std::size_t samples) noexcept
{
    auto& amp = envelopes[ampEnvelope];
    const bool fading = stealing != 0;
    if (fading && ! stealFadeRuns())
        return 0; // the steal ends at the first sample
    const auto ampBefore = amp;
    const auto fadeBefore = stealFadeLeft;
    const auto fadeGainBefore = stealFadeGain;
    float values[kEnvelopes][kChunk];
    // Linear stages that run through the whole run step together; they change only once the gain
    // has been found finite.
    EnvelopeRamps ramps;
    const auto wanted = fading ? std::min<std::size_t> (samples, stealFadeLeft) : samples;
    const auto n = ramps.add (amp, values[ampEnvelope], wanted) ? wanted : amp.render (values[ampEnvelope], wanted, true);
    // The filter envelope and the advancing ones step; the rest hold their levels.
    std::array<bool, kEnvelopes> steps {}, alone {};
    for (int i = filterEnvelope1; i < kEnvelopes; ++i)
    {
        steps[idx (i)] = i == filterEnvelope1 || advanceEnvelope[idx (i)];
        alone[idx (i)] = steps[idx (i)] && ! ramps.add (envelopes[idx (i)], values[i], n);
    }
    ramps.run (n);
    if (fading)
        for (std::size_t s = 0; s < n; ++s)
        {
            stepStealFade();
            run.gain[s] = gainFor (values[ampEnvelope][s]);
        }
    else
        steadyGains (values[ampEnvelope], run.gain, n);
    std::uint64_t nonFinite = 0;
    for (std::size_t s = 0; s < n; ++s)
        nonFinite |= nonFiniteBit (run.gain[s]);
    if ((nonFinite >> 63) != 0)
    {
        amp = ampBefore;
        stealFadeLeft = fadeBefore;
        stealFadeGain = fadeGainBefore;
        return 0;
    }
    ramps.commit (n);
    for (int i = filterEnvelope1; i < kEnvelopes; ++i)
    {
        auto& e = envelopes[idx (i)];
        if (alone[idx (i)])
            e.render (values[i], n, false);
        else if (! steps[idx (i)])
            std::fill (values[i], values[i] + n, static_cast<float> (e.getLevel()));
    }
    cutoffRows (run, values, n);
    run.velocity[0] = velocityLevel;
    run.velocityStep[0] = velocityStep;
    run.velocityHeld = n;
    run.samples = n;
    run.ends = ! amp.isActive() && stealing == 0;
    return n;
}

// gainFor over a row while no steal fade steps, its factors in locals so that the loop vectorises.
void Voice::steadyGains (const float* ampValues, double* gains, std::size_t n) const noexcept
{
    const auto velocity = static_cast<double> (velocityLevel);
    const auto stealFade = stealFadeGain;
    const auto lightModeFade = lightFade;
    for (std::size_t s = 0; s < n; ++s)
        gains[s] = gainOf (velocity, ampValues[s], stealFade, lightModeFade);
}

void Voice::repeatControl (SteadyVoice& run, std::size_t s, std::size_t samples) noexcept
{
    const auto repeat = [s, samples] (double* row) { std::fill (row + s + 1, row + samples, row[s]); };
    repeat (run.gain);
    for (auto* row : run.cutoff)
        repeat (row);
    run.repeatsFrom = s;
}

// The arithmetic of mixSample over the run.
void Voice::mixRun (const SawRuns::Chunk& chunk, SteadyVoice& run) noexcept
{
    const auto n = run.samples;
    UnitSums left, right;
    const auto& rightSums = sumUnits (chunk.rows (run.index * kUnits), n, left, right) ? right : left;
    // The first oscillator into a path input sets it, as an add to 0 does.
    const auto add = [n] (double* in, const double* sums, double w, double pan, bool first) {
        if (first)
            for (std::size_t s = 0; s < n; ++s)
                in[s] = 0.0 + w * (sums[s] * pan);
        else
            for (std::size_t s = 0; s < n; ++s)
                in[s] += w * (sums[s] * pan);
    };
    // Both channels of mono sums under pans of the same bits are the same: the right inputs copy the left.
    bool mirrored = &rightSums == &left;
    for (const auto& table : unison)
        mirrored = mirrored && std::memcmp (&table.panLeft, &table.panRight, sizeof (double)) == 0;
    run.fed = {};
    for (int k = 0; k < kOscillators; ++k)
    {
        const auto weights = routeWeights (k);
        const auto bus = idx (renderBuses > 1 ? fxBusOfOscillator[idx (k)] : 0);
        for (int p = 0; p < kPaths; ++p)
        {
            const auto w = weights[idx (p)];
            if (! (w > 0.0))
                continue;
            const bool first = ! run.fed[bus][idx (p)];
            run.fed[bus][idx (p)] = true;
            add (run.input[bus][p][0], left[k], w, unison[idx (k)].panLeft, first);
            if (! mirrored)
                add (run.input[bus][p][1], rightSums[k], w, unison[idx (k)].panRight, first);
        }
    }
    for (int b = 0; mirrored && b < renderBuses; ++b)
        for (int p = 0; p < kPaths; ++p)
            if (run.fed[idx (b)][idx (p)])
                std::copy (run.input[b][p][0], run.input[b][p][0] + n, run.input[b][p][1]);
}

void Voice::restoreRun (const SteadyVoice& run, std::size_t s) noexcept
{
    const auto r = std::min (s, run.repeatsFrom);
    for (std::size_t p = 0; p < 3; ++p)
    {
        pathCutoff[p] = run.cutoff[p][s];
        lastEnvelopeValue[p] = run.envelopeValue[p][r];
    }
    const auto v = s < run.velocityHeld ? 0 : r;
    velocityLevel = run.velocity[v];
    velocityStep = run.velocityStep[v];
    voiceGain = run.gain[s];
}

// Each fed path's first use set up at the run's first sample, as enqueue sets it up there; false
// when a path then does not take the lanes bareLadderLanes counted for it.
bool Voice::startHeldLadders (const SteadyVoice& run) noexcept
{
    const auto starts = [this, &run] (int b, int p) {
        return run.fed[idx (b)][idx (p)] && filters.bank (b).modelPath (p).isUnused();
    };
    bool any = false;
    for (int b = 0; b < renderBuses; ++b)
        for (int p = 0; p < kModelPaths; ++p)
            any = any || starts (b, p);
    if (! any)
        return true;
    const int counted = bareLadderLanes();
    if (counted < 0)
        return false;
    const auto frame = makeFrame();
    for (int b = 0; b < renderBuses; ++b)
        for (int p = 0; p < kModelPaths; ++p)
            if (starts (b, p))
            {
                auto m = frame.model[idx (p)];
                m.cutoffHz = run.cutoff[p][0];
                filters.bank (b).modelPath (p).startLadders (m, run.input[b][p][0][0], run.input[b][p][1][0]);
            }
    return bareLadderLanes() == counted;
}

void Voice::holdLadders (SteadyVoice& run, HeldLadders& ladders) noexcept
{
    const auto frame = makeFrame();
    for (int b = 0; b < renderBuses; ++b)
        for (int p = 0; p < kModelPaths; ++p)
        {
            if (! run.fed[idx (b)][idx (p)])
                continue;
            auto& path = filters.bank (b).modelPath (p);
            const auto& m = frame.model[idx (p)];
            const int channels = path.bareLadderChannels (m);
            run.channels[idx (b)][idx (p)] = channels;
            for (int c = 0; c < channels; ++c)
                run.lane[idx (b)][idx (p)][idx (c)]
                    = ladders.add (path, c, run.input[b][p][c], run.cutoff[p], run.samples, m.resonance, m.driveDb);
        }
}

// The output of the first n samples from the held ladders, as collect takes it.
void Voice::collectLadders (SteadyVoice& run, const HeldLadders& ladders, std::size_t n) noexcept
{
    run.written = n;
    if (n == 0)
        return;
    for (int b = 0; b < renderBuses; ++b)
    {
        auto& bank = filters.bank (b);
        std::fill (run.outL[b], run.outL[b] + n, 0.0);
        std::fill (run.outR[b], run.outR[b] + n, 0.0);
        for (int p = 0; p < kModelPaths; ++p)
        {
            if (! run.fed[idx (b)][idx (p)])
                continue;
            const auto& lanes = run.lane[idx (b)][idx (p)];
            const auto* l = ladders.output (lanes[0]);
            const auto* r = run.channels[idx (b)][idx (p)] == 2 ? ladders.output (lanes[1]) : l;
            bank.modelPath (p).addLadderOutputs (models[idx (p)].smoothed, l, r, n, run.outL[b], run.outR[b]);
        }
        bank.pathCFed = false;
    }
}

// The held ladders of every voice over the samples; the sample a filter failed at, or samples.
std::size_t Voice::runHeld (SteadyVoice* steady, std::size_t listed, std::size_t samples, HeldLadders& ladders) noexcept
{
    for (std::size_t j = 0; j < listed; ++j)
        steady[j].voice->holdLadders (steady[j], ladders);
    ladders.pad();
    const auto s = ladders.run (samples);
    for (std::size_t j = 0; j < listed; ++j)
    {
        auto& run = steady[j];
        run.voice->collectLadders (run, ladders, std::min (run.samples, s));
        // The filter inputs as the last sample the voice mixed left them.
        run.voice->feedFilters (run, std::min (run.samples - 1, s));
    }
    if (s < samples)
        ladders.fail (s);
    return s;
}

// Sample s of the run's inputs into the filter section, as mixSample leaves them.
void Voice::feedFilters (const SteadyVoice& run, std::size_t s) noexcept
{
    filters.clearInputs();
    for (int b = 0; b < renderBuses; ++b)
        for (int p = 0; p < kPaths; ++p)
            if (run.fed[idx (b)][idx (p)])
                filters.addInput (b, p, run.input[b][p][0][s], run.input[b][p][1][s]);
}

// Every voice's filters through the batch sample by sample, as the per-sample loop runs them, the
// model filters that allow it run ahead over the whole run; the sample the batch failed at, or samples.
std::size_t Voice::runBatched (SteadyVoice* steady, std::size_t listed, std::size_t samples, AheadRuns& ahead) noexcept
{
    std::array<FilterFrame, kMaxVoices> frames;
    std::array<std::size_t, kMaxVoices + 1> soviets {}, ladders {}; // each voice's runs from [j] to [j + 1]
    for (std::size_t j = 0; j < listed; ++j)
    {
        frames[j] = steady[j].voice->makeFrame(); // all but the cutoffs holds for the run
        steady[j].voice->holdAhead (steady[j], frames[j], ahead);
        soviets[j + 1] = ahead.sovietCount;
        ladders[j + 1] = ahead.ladderCount;
    }
    SovietFilter::processRuns (ahead.soviets.data(), ahead.sovietCount, ahead.sovietRows);
    VintageLanes::process (ahead.ladders.data(), ahead.ladderCount);
    for (std::size_t j = 0; j < listed; ++j)
    {
        auto& fault = steady[j].aheadFault;
        for (auto r = soviets[j]; r < soviets[j + 1]; ++r)
            if (const auto& run = ahead.soviets[r]; run.faultsAt < run.samples)
                fault = std::min (fault, run.faultsAt);
        for (auto r = ladders[j]; r < ladders[j + 1]; ++r)
            if (const auto& run = ahead.ladders[r]; run.failsAt < run.samples)
                fault = std::min (fault, run.failsAt);
    }
    const auto reached = stepBatched (steady, listed, samples, frames);
    for (std::size_t j = 0; j < listed; ++j)
        releaseAhead (steady[j]);
    return reached;
}

void Voice::holdAhead (SteadyVoice& run, const FilterFrame& frame, AheadRuns& runs) noexcept
{
    run.aheadCount = 0;
    run.aheadFault = kChunk;
    run.direct = true;
    for (auto& bus : run.aheadIndex)
        bus.fill ({ -1, -1 });
    const auto hold = [&run] (ModelFilterPath& path, bool soviet, int channels) {
        const auto k = run.aheadCount++;
        run.ahead[k] = { &path, soviet, channels };
        path.holdModel (soviet, true);
        return k;
    };
    for (int p = 0; p < kModelPaths; ++p)
    {
        const auto& m = frame.model[idx (p)];
        auto* cutoffs = run.sovietCutoff[p];
        bool rowMade = false;
        for (int b = 0; b < renderBuses; ++b)
        {
            if (! run.fed[idx (b)][idx (p)])
                continue;
            auto& path = filters.bank (b).modelPath (p);
            const auto* left = run.input[b][p][0];
            const auto* right = run.input[b][p][1];
            auto& index = run.aheadIndex[idx (b)][idx (p)];
            if (const int channels = path.aheadLadderChannels (m, run.cutoff[p], left, right, run.samples); channels > 0)
            {
                const auto k = hold (path, false, channels);
                index[0] = static_cast<int> (k);
                for (int c = 0; c < channels; ++c)
                    runs.ladders[runs.ladderCount++] = { &path.ladderChannel (c), run.input[b][p][c], run.cutoff[p],
                                                         m.resonance, m.driveDb, run.aheadOut[k][c], run.samples };
            }
            run.direct = run.direct && (index[0] >= 0 || ! (m.model < 1.0));
            if (! (m.model > 0.0))
                continue;
            if (! rowMade)
                path.sovietCutoffs (run.cutoff[p], cutoffs, run.samples);
            rowMade = true;
            if (const int channels = path.aheadSovietChannels (m, left, right, run.samples); channels > 0)
            {
                const auto k = hold (path, true, channels);
                index[1] = static_cast<int> (k);
                for (int c = 0; c < channels; ++c)
                    runs.soviets[runs.sovietCount++] = { &path.sovietChannel (c), run.input[b][p][c], cutoffs,
                                                         path.sovietParameters (m), run.aheadOut[k][c], run.samples };
            }
            run.direct = run.direct && index[1] >= 0;
        }
    }
    for (int b = 0; b < renderBuses; ++b)
        run.direct = run.direct && ! run.fed[idx (b)][VoiceFilterSection::kPathC];
}

std::size_t Voice::directOutputs (SteadyVoice& run, const FilterFrame& frame) noexcept
{
    const auto n = run.samples;
    const auto rows = [&run] (int k, const double* (&pair)[2]) {
        if (k < 0)
            return;
        const auto& a = run.ahead[static_cast<std::size_t> (k)];
        pair[0] = run.aheadOut[k][0];
        pair[1] = run.aheadOut[k][a.channels == 2 ? 1 : 0];
    };
    for (int b = 0; b < renderBuses; ++b)
    {
        std::fill (run.outL[b], run.outL[b] + n, 0.0);
        std::fill (run.outR[b], run.outR[b] + n, 0.0);
        for (int p = 0; p < kModelPaths; ++p)
        {
            if (! run.fed[idx (b)][idx (p)])
                continue;
            const double* ladder[2] {};
            const double* soviet[2] {};
            rows (run.aheadIndex[idx (b)][idx (p)][0], ladder);
            rows (run.aheadIndex[idx (b)][idx (p)][1], soviet);
            filters.bank (b).modelPath (p).addAheadOutputs (frame.model[idx (p)].model, ladder, soviet, n, run.outL[b],
                                                            run.outR[b]);
        }
        filters.bank (b).pathCFed = false;
    }
    for (std::size_t s = 0; s < n; ++s)
        for (int b = 0; b < renderBuses; ++b)
            if (! std::isfinite (run.outL[b][s] * run.gain[s]) || ! std::isfinite (run.outR[b][s] * run.gain[s]))
                return s;
    return n;
}

void Voice::releaseAhead (SteadyVoice& run) noexcept
{
    for (std::size_t k = 0; k < run.aheadCount; ++k)
        run.ahead[k].path->holdModel (run.ahead[k].soviet, false);
    run.aheadCount = 0;
}

// The steps below when every voice is direct, in closed form. A voice is live at sample 0, and at a
// later sample s while s is below its samples and not past its first non-finite sample; the first
// ahead failure of a voice live there fails every voice live there.
std::size_t Voice::settleDirect (SteadyVoice* steady, std::size_t listed, std::size_t samples,
                                 const std::array<std::size_t, kMaxVoices>& nonFinite,
                                 std::array<std::size_t, kMaxVoices>& fedAt) noexcept
{
    const auto liveAt = [&] (std::size_t j, std::size_t s) {
        return s == 0 || (s < steady[j].samples && s <= nonFinite[j]);
    };
    auto failsAt = samples;
    for (std::size_t j = 0; j < listed; ++j)
        if (steady[j].aheadFault < samples && liveAt (j, steady[j].aheadFault))
            failsAt = std::min (failsAt, steady[j].aheadFault);
    for (std::size_t j = 0; j < listed; ++j)
    {
        auto& run = steady[j];
        if (failsAt < samples && liveAt (j, failsAt))
        {
            run.written = fedAt[j] = failsAt;
            run.stops = true;
            continue;
        }
        fedAt[j] = std::min (std::max<std::size_t> (run.samples, 1) - 1, nonFinite[j]);
        run.written = fedAt[j] + 1;
    }
    return failsAt;
}

std::size_t Voice::stepBatched (SteadyVoice* steady, std::size_t listed, std::size_t samples,
                                std::array<FilterFrame, kMaxVoices>& frames) noexcept
{
    FilterBatch batch;
    std::array<bool, kMaxVoices> live {};
    std::array<std::size_t, kMaxVoices> nonFinite {}, fedAt {};
    bool allDirect = true;
    for (std::size_t j = 0; j < listed; ++j)
    {
        live[j] = true;
        allDirect = allDirect && steady[j].direct;
        if (steady[j].direct)
            nonFinite[j] = steady[j].voice->directOutputs (steady[j], frames[j]);
    }
    // A direct voice's filter inputs as the per-sample steps would leave them.
    const auto leaveInputs = [&] {
        for (std::size_t j = 0; j < listed; ++j)
            if (steady[j].direct)
                steady[j].voice->feedFilters (steady[j], fedAt[j]);
    };
    if (allDirect)
    {
        const auto reached = settleDirect (steady, listed, samples, nonFinite, fedAt);
        leaveInputs();
        return reached;
    }
    for (std::size_t s = 0; s < samples; ++s)
    {
        batch.clear();
        bool aheadFailed = false;
        for (std::size_t j = 0; j < listed; ++j)
        {
            auto& run = steady[j];
            auto& v = *run.voice;
            if (! live[j])
                continue;
            // A filter run ahead that failed here fails this sample's batch (unless the voice's
            // own filters refuse first).
            if (run.direct)
            {
                aheadFailed = aheadFailed || run.aheadFault == s;
                fedAt[j] = s;
                continue;
            }
            auto& frame = frames[j];
            frame.model[0].cutoffHz = run.cutoff[0][s];
            frame.model[1].cutoffHz = run.cutoff[1][s];
            frame.pathC.cutoffHz = run.cutoff[VoiceFilterSection::kPathC][s];
            if (s == 0)
                v.feedFilters (run, s);
            else // the same paths are fed over the run
                for (int b = 0; b < v.renderBuses; ++b)
                    for (int p = 0; p < kPaths; ++p)
                        if (run.fed[idx (b)][idx (p)])
                            v.filters.setInput (b, p, run.input[b][p][0][s], run.input[b][p][1][s]);
            if (v.filters.enqueue (frames[j], v.renderBuses, batch))
            {
                aheadFailed = aheadFailed || run.aheadFault == s;
                for (std::size_t k = 0; k < run.aheadCount; ++k)
                {
                    const auto& a = run.ahead[k];
                    const auto& out = run.aheadOut[k];
                    a.path->setAheadOutputs (a.soviet, out[0][s], out[a.channels == 2 ? 1 : 0][s]);
                }
                continue;
            }
            run.written = s;
            run.stops = true;
            live[j] = false;
        }
        const bool jobs = batch.ladderJobs() + batch.sovietJobs() > 0;
        if (aheadFailed || (jobs && ! batch.run()))
        {
            for (std::size_t j = 0; j < listed; ++j)
                if (live[j])
                {
                    steady[j].written = s;
                    steady[j].stops = true;
                }
            leaveInputs();
            return s;
        }
        for (std::size_t j = 0; j < listed; ++j)
        {
            auto& run = steady[j];
            if (! live[j])
                continue;
            if (run.direct)
            {
                run.written = s + 1;
                live[j] = s + 1 < run.samples && s != nonFinite[j];
                continue;
            }
            double outL[kMaxBuses], outR[kMaxBuses];
            run.voice->filters.collect (frames[j], run.voice->renderBuses, outL, outR);
            for (int b = 0; b < run.voice->renderBuses; ++b)
            {
                run.outL[b][s] = outL[b];
                run.outR[b][s] = outR[b];
            }
            run.written = s + 1; // writeRun stops the voice at a sample that is not finite
            live[j] = s + 1 < run.samples && run.voice->finiteOutput (outL, outR, run.gain[s]);
        }
    }
    leaveInputs();
    return samples;
}

// The run's output into the buses, as writeOutput takes it sample by sample: a sample that is not
// finite stops the voice there.
void Voice::writeRun (SteadyVoice& run, const BusPointers& left, const BusPointers& right, std::uint64_t first) noexcept
{
    std::uint64_t nonFinite = 0;
    for (int b = 0; b < renderBuses; ++b)
        for (std::size_t s = 0; s < run.written; ++s)
            nonFinite |= nonFiniteBit (run.outL[b][s] * run.gain[s]) | nonFiniteBit (run.outR[b][s] * run.gain[s]);
    const bool allFinite = (nonFinite >> 63) == 0;
    std::size_t n = 0;
    for (; ! allFinite && n < run.written; ++n)
    {
        double outL[kMaxBuses], outR[kMaxBuses];
        for (int b = 0; b < renderBuses; ++b)
        {
            outL[b] = run.outL[b][n];
            outR[b] = run.outR[b][n];
        }
        if (! finiteOutput (outL, outR, run.gain[n]))
        {
            run.stops = true;
            break;
        }
    }
    if (allFinite)
        n = run.written;
    for (int b = 0; b < renderBuses; ++b)
    {
        auto* busL = left[idx (b)] + first;
        auto* busR = right[idx (b)] + first;
        for (std::size_t s = 0; s < n; ++s)
        {
            busL[s] += static_cast<float> (run.outL[b][s] * run.gain[s]);
            busR[s] += static_cast<float> (run.outR[b][s] * run.gain[s]);
        }
    }
    if (run.stops)
    {
        restoreRun (run, n);
        deactivate();
        run.samples = n + 1;
    }
    else if (n > 0)
    {
        voiceGain = run.gain[n - 1];
        if (run.ends && n == run.samples)
            endIfSilent();
    }
}

bool Voice::renderSteady (Voice* voices, std::size_t count, PhaseRuns& runs, const SawRuns::Chunk& chunk,
                          const BusPointers& left, const BusPointers& right, std::uint64_t first, std::size_t samples,
                          bool held, NoiseLanes& noise, RenderScratch& scratch) noexcept
{
    auto& steady = scratch.steady.make();
    std::size_t listed = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        auto& v = voices[i];
        if (v.active == 0)
            continue;
        auto& run = steady[listed++];
        run.voice = &v;
        run.index = i;
        v.controlRun (run, samples);
        v.mixRun (chunk, run);
    }
    for (std::size_t j = 0; held && j < listed; ++j)
        held = steady[j].voice->startHeldLadders (steady[j]);
    std::size_t reached = 0;
    if (held)
    {
        auto& ladders = scratch.held.make();
        ladders.stepAlong (&noise);
        reached = runHeld (steady.data(), listed, samples, ladders);
    }
    else
        reached = runBatched (steady.data(), listed, samples, scratch.aheadRuns.make());
    bool anyActive = false;
    for (std::size_t j = 0; j < listed; ++j)
    {
        auto& run = steady[j];
        // A filter that failed at `reached` stops every voice that renders that sample.
        if (reached < run.samples && run.written == reached)
            run.stops = true;
        run.voice->writeRun (run, left, right, first);
        runs.samples[run.index] += run.samples;
        anyActive = anyActive || run.voice->active != 0;
    }
    return anyActive && reached == samples;
}
} // namespace tarvelo::dsp
