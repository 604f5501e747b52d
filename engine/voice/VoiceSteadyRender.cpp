// Voice: steady voices a chunk at a time; each voice's control and mix over the chunk, then the
// ladders of all of them held in lanes and stepped sample by sample, with the output write.
#include "engine/voice/Voice.h"

#include "engine/voice/LadderCoreLanes.h"

#include <algorithm>
#include <limits>

namespace tarvelo::dsp
{
namespace
{
constexpr std::size_t kChunk = SawRuns::kChunk;
constexpr int kModelPaths = 2;

// A ladder channel of a fed model path of a steady voice; its lane is its place in the list,
// which is the order the batch would take the jobs in.
struct HeldJob
{
    std::size_t voice = 0;
    int bus = 0;
    int path = 0;
    int channel = 0;
    ModelFilterPath* filterPath = nullptr;
};
} // namespace

struct Voice::SteadyVoice
{
    Voice* voice = nullptr;
    std::size_t index = 0;   // in the voices of the call
    std::size_t samples = 0; // control steps taken
    bool ends = false;       // the amp envelope finished at the last of them
    bool live = true;        // rendering the current sample
    std::array<std::array<bool, kModelPaths>, kMaxBuses> fed {};
    double input[kMaxBuses][kModelPaths][2][kChunk]; // bus, path, channel, sample
    std::array<double, kChunk> gain;
    std::array<std::array<double, 3>, kChunk> cutoff;
    std::array<std::array<float, 3>, kChunk> envelopeValue;
};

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

int Voice::steadyLanes (bool chunked) const noexcept
{
    if (active == 0 || ! chunked || referenceBookkeeping || lightMode != 0 || ! leavesUnitsAlone()
        || velocityRampLeft != 0 || routingMoving || lightFade != 1.0 || ! modelFadesAtRest())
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
            const int channels = filters.bank (b).modelPath (p).bareLadderChannels (frame.model[idx (p)]);
            if (channels == 0 || (channels == 1 && ! mono))
                return -1;
            lanes += channels;
        }
    return lanes;
}

std::size_t Voice::steadySamples (const Voice* voices, std::size_t count, const PhaseRuns& runs, std::uint64_t first,
                                  std::size_t samples) noexcept
{
    std::size_t lanes = 0, listed = 0;
    auto end = first + samples;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (voices[i].active == 0)
            continue;
        const int n = voices[i].steadyLanes (runs.chunked[i]);
        if (n < 0)
            return 0;
        lanes += static_cast<std::size_t> (n);
        ++listed;
        end = std::min (end, runs.faultAt[i]);
    }
    if (listed == 0 || lanes > LadderCoreLanes::kMaxLanes || end <= first)
        return 0;
    return static_cast<std::size_t> (end - first);
}

void Voice::controlRun (SteadyVoice& run, std::size_t samples) noexcept
{
    std::size_t s = 0;
    while (s < samples)
    {
        float ampValue = 0.0f, filterValue = 0.0f;
        controlStep (ampValue, filterValue);
        updateCutoffs (filterValue);
        run.gain[s] = gainFor (ampValue);
        run.cutoff[s] = pathCutoff;
        run.envelopeValue[s] = lastEnvelopeValue;
        ++s;
        if (! envelopes[ampEnvelope].isActive() && stealing == 0)
        {
            run.ends = true;
            break;
        }
    }
    run.samples = s;
}

// The arithmetic of mixOscillators, each sum taken over the units in the same order.
void Voice::mixRun (const SawRuns::Chunk& chunk, SteadyVoice& run) noexcept
{
    const auto n = run.samples;
    const auto row = run.index * kUnits;
    double left[kOscillators][kChunk], right[kOscillators][kChunk];
    for (int k = 0; k < kOscillators; ++k)
    {
        std::fill (left[k], left[k] + n, 0.0);
        std::fill (right[k], right[k] + n, 0.0);
    }
    for (int j = 0; j < mixedUnitCount; ++j)
    {
        const auto& unit = units[idx (j)];
        const bool stereo = unit.isStereo();
        for (int k = 0; k < kOscillators; ++k)
        {
            const auto gain = unison[idx (k)].normalised[idx (j)];
            const auto rightOut = static_cast<double> (unit.getRightOut (k));
            for (std::size_t s = 0; s < n; ++s)
            {
                const auto sampleL = static_cast<double> (chunk[s][row + idx (j)][k]);
                left[k][s] += sampleL * gain;
                right[k][s] += (stereo ? rightOut : sampleL) * gain;
            }
        }
    }
    run.fed = {};
    for (int k = 0; k < kOscillators; ++k)
    {
        const auto weights = routeWeights (k);
        const auto bus = idx (renderBuses > 1 ? fxBusOfOscillator[idx (k)] : 0);
        const auto panLeft = unison[idx (k)].panLeft;
        const auto panRight = unison[idx (k)].panRight;
        for (int p = 0; p < kModelPaths; ++p)
        {
            const auto w = weights[idx (p)];
            if (! (w > 0.0))
                continue;
            auto* inL = run.input[bus][p][0];
            auto* inR = run.input[bus][p][1];
            if (! run.fed[bus][idx (p)])
            {
                std::fill (inL, inL + n, 0.0);
                std::fill (inR, inR + n, 0.0);
                run.fed[bus][idx (p)] = true;
            }
            for (std::size_t s = 0; s < n; ++s)
            {
                inL[s] += w * (left[k][s] * panLeft);
                inR[s] += w * (right[k][s] * panRight);
            }
        }
    }
}

void Voice::restoreRun (const SteadyVoice& run, std::size_t s) noexcept
{
    pathCutoff = run.cutoff[s];
    lastEnvelopeValue = run.envelopeValue[s];
    voiceGain = run.gain[s];
}

bool Voice::renderSteady (Voice* voices, std::size_t count, PhaseRuns& runs, const SawRuns::Chunk& chunk,
                          const BusPointers& left, const BusPointers& right, std::uint64_t first,
                          std::size_t samples) noexcept
{
    std::array<SteadyVoice, kMaxVoices> steady;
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

    LadderCoreLanes lanes;
    std::array<HeldJob, LadderCoreLanes::kMaxLanes> jobs;
    for (std::size_t j = 0; j < listed; ++j)
    {
        auto& v = *steady[j].voice;
        const auto frame = v.makeFrame();
        for (int b = 0; b < v.renderBuses; ++b)
            for (int p = 0; p < kModelPaths; ++p)
            {
                if (! steady[j].fed[idx (b)][idx (p)])
                    continue;
                auto& path = v.filters.bank (b).modelPath (p);
                const int channels = path.bareLadderChannels (frame.model[idx (p)]);
                for (int c = 0; c < channels; ++c)
                    jobs[lanes.hold (path.ladderChannel (c))] = { j, b, p, c, &path };
            }
    }
    const auto laneCount = lanes.size();
    const auto& patchOf = [&] (const HeldJob& job) -> const VoicePatch& { return steady[job.voice].voice->patch; };

    // Every listed voice stops at s, as a failed batch leaves them: pairs of consecutive jobs fail together.
    const auto fail = [&] (std::size_t s, const double* out) {
        std::array<std::size_t, LadderCoreLanes::kMaxLanes> taken {};
        std::size_t n = 0;
        for (std::size_t l = 0; l < laneCount; ++l)
            if (steady[jobs[l].voice].live)
                taken[n++] = l;
        for (std::size_t q = 0; q < n; ++q)
        {
            const auto& job = jobs[taken[q]];
            auto value = out[taken[q]];
            const auto partner = q % 2 == 0 ? q + 1 : q - 1;
            if (partner < n)
            {
                auto& mine = job.filterPath->ladderChannel (job.channel);
                auto& other = jobs[taken[partner]].filterPath->ladderChannel (jobs[taken[partner]].channel);
                if (! mine.isCoreReady() || ! other.isCoreReady())
                    value = 0.0;
            }
            job.filterPath->setLadderOutput (job.channel, value);
        }
        for (std::size_t q = 0; q + 1 < n; q += 2)
        {
            auto& a = jobs[taken[q]].filterPath->ladderChannel (jobs[taken[q]].channel);
            auto& b = jobs[taken[q + 1]].filterPath->ladderChannel (jobs[taken[q + 1]].channel);
            if (! a.isCoreReady() || ! b.isCoreReady())
            {
                a.latchFault();
                b.latchFault();
            }
        }
        for (std::size_t j = 0; j < listed; ++j)
        {
            auto& run = steady[j];
            if (! run.live)
                continue;
            run.voice->restoreRun (run, s);
            runs.samples[run.index] += s + 1;
            run.voice->deactivate();
        }
        return false;
    };

    double out[LadderCoreLanes::kMaxLanes];
    std::array<bool, LadderCoreLanes::kMaxLanes> begun {};
    for (std::size_t s = 0; s < samples; ++s)
    {
        bool failed = false;
        for (std::size_t l = 0; l < laneCount; ++l)
        {
            const auto& job = jobs[l];
            const auto& run = steady[job.voice];
            begun[l] = false;
            if (! run.live)
            {
                lanes.idle (l);
                continue;
            }
            const auto cutoff = run.cutoff[s][idx (job.path)];
            if (s == 0 || cutoff != run.cutoff[s - 1][idx (job.path)])
            {
                const auto& p = patchOf (job);
                const bool pathA = job.path == 0;
                // Cutoffs leave updateCutoffs within the ladder's range and the rest was accepted
                // when the voice was found steady, so the ladder takes them.
                static_cast<void> (job.filterPath->ladderChannel (job.channel)
                                       .setParameters (cutoff, pathA ? p.filter1Resonance : p.filter2Resonance,
                                                       pathA ? p.filter1Drive : p.filter2Drive));
                lanes.unsettle (l);
            }
            begun[l] = lanes.beginHeld (l, run.input[job.bus][job.path][job.channel][s]);
            failed = failed || ! begun[l];
        }
        lanes.stepHeld (out);
        for (std::size_t l = 0; l < laneCount; ++l)
        {
            if (! steady[jobs[l].voice].live)
                continue;
            if (! begun[l])
                out[l] = 0.0;
            else if (! lanes.finishHeld (l, out[l]))
                failed = true;
        }
        if (failed)
            return fail (s, out);
        for (std::size_t l = 0; l < laneCount; ++l)
        {
            if (steady[jobs[l].voice].live)
                jobs[l].filterPath->setLadderOutput (jobs[l].channel, out[l]);
        }
        for (std::size_t j = 0; j < listed; ++j)
        {
            auto& run = steady[j];
            if (! run.live)
                continue;
            auto& v = *run.voice;
            double outL[kMaxBuses], outR[kMaxBuses];
            for (int b = 0; b < v.renderBuses; ++b)
            {
                auto& bank = v.filters.bank (b);
                outL[b] = outR[b] = 0.0;
                for (int p = 0; p < kModelPaths; ++p)
                    if (run.fed[idx (b)][idx (p)])
                        bank.modelPath (p).addOutput (v.models[idx (p)].smoothed, outL[b], outR[b]);
                bank.pathCFed = false;
            }
            v.voiceGain = run.gain[s];
            const bool written = v.writeSample (left, right, first + s, outL, outR);
            if (! written)
                v.restoreRun (run, s);
            else if (s + 1 == run.samples && run.ends)
                v.endIfSilent();
            if (! written || s + 1 == run.samples)
            {
                runs.samples[run.index] += s + 1;
                run.live = false;
            }
        }
    }
    bool anyActive = false;
    for (std::size_t j = 0; j < listed; ++j)
        anyActive = anyActive || steady[j].voice->active != 0;
    return anyActive;
}
} // namespace tarvelo::dsp
