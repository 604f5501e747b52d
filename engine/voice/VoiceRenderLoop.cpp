// Voice::renderVoices: all voices one sample at a time, units and filters batched across voices, or a
// chunk at a time while every voice is steady.
#include "engine/voice/Voice.h"

#include "engine/voice/FilterBatch.h"
#include "engine/voice/NoiseLanes.h"
#include "engine/voice/VoiceRenderScratch.h"

#include <algorithm>

namespace tarvelo::dsp
{
namespace
{
constexpr std::size_t kMaxUnits = static_cast<std::size_t> (Voice::kMaxVoices * Voice::kUnits);
static_assert (static_cast<std::size_t> (Voice::kUnits) <= UnitRows::kMaxPackedUnits);

// The active voices of one sample, packed without gaps: entry j belongs to voice index[j] of the
// call. The units to render are packed likewise, and rows[r] says where the output of units[r]
// belongs in unitOut.
struct SampleLists
{
    std::array<Voice*, Voice::kMaxVoices> voices {};
    std::array<std::size_t, Voice::kMaxVoices> index {}; // in the voices of the call
    std::array<UnitRows, Voice::kMaxVoices> unitRows {};
    std::array<float, Voice::kMaxVoices> amp {};
    std::array<float, Voice::kMaxVoices> filterEnv {};
    std::array<UnisonUnit*, kMaxUnits> units {};
    std::array<std::size_t, kMaxUnits> rows {};
    std::size_t voiceCount = 0;
    std::size_t unitCount = 0;
};
} // namespace

// Sorts out which units can skip the sample-by-sample rendering in this call. A unit may only move
// its phases, run as a saw or be rendered ahead; if every unit of a voice fits one of these, the
// voice is chunked and its output is read from the chunk. Marked units lag behind until
// finishPhaseRuns brings them up to date.
void Voice::beginPhaseRuns (Voice* voices, std::size_t count, PhaseRuns& runs, float (*unitOut)[3], SawRuns& saws,
                            SawRuns::Chunk& chunk) noexcept
{
    const auto mark = [&runs] (std::size_t i, int u, UnisonUnit& unit) {
        unit.beginPhaseRun();
        runs.units[i] = static_cast<std::uint8_t> (runs.units[i] | (1u << u));
    };
    chunk.writeZeros();
    for (std::size_t i = 0; i < count; ++i)
    {
        auto& v = voices[i];
        if (v.active == 0 || ! v.leavesUnitsAlone())
            continue;
        const int n = v.lightMode != 0 ? kLightUnits : kUnits;
        bool allRun = true;
        std::uint8_t sawUnits = 0, aheadUnits = 0;
        for (int u = 0; u < n; ++u)
        {
            auto& unit = v.units[idx (u)];
            const auto bit = static_cast<std::uint8_t> (1u << u);
            // Such a unit is marked even if the voice turns out not to be chunked. Its row is set
            // to 0 once, and the sample loop neither renders it nor writes the row again.
            if (unit.movesPhasesSteadily())
            {
                mark (i, u, unit);
                auto* row = unitOut[i * kUnits + idx (u)];
                std::fill (row, row + 3, 0.0f);
            }
            else if (SawRuns::canRun (unit))
                sawUnits = static_cast<std::uint8_t> (sawUnits | bit);
            else if (unit.canRenderAhead())
                aheadUnits = static_cast<std::uint8_t> (aheadUnits | bit);
            else
                allRun = false;
        }
        // The saw and ahead units were only noted so far. If one unit needs rendering by the
        // sample, they are rendered that way too and nothing has to be undone.
        if (! allRun)
            continue;
        runs.chunked[i] = true;
        runs.ahead[i] = aheadUnits;
        // Units that only move their phases write nothing to the chunk, so their rows must read as
        // 0.
        chunk.clearRows (i * kUnits, kUnits);
        for (int u = 0; u < n; ++u)
        {
            auto& unit = v.units[idx (u)];
            if (((sawUnits >> u) & 1u) != 0)
            {
                mark (i, u, unit);
                saws.add (unit, i * kUnits + idx (u));
            }
            else if (((aheadUnits >> u) & 1u) != 0)
                v.aheadStart[idx (u)] = unit;
        }
    }
}

// Renders the next samples of the ahead units of all active voices together. aheadSamples counts
// them, as a voice may end before it has used them all.
void Voice::renderAhead (Voice* voices, std::size_t count, PhaseRuns& runs, SawRuns::Chunk& chunk, std::size_t samples,
                         RenderScratch& scratch) noexcept
{
    static_assert (kMaxUnits <= AheadLanes::kMaxUnits);
    auto& lanes = scratch.ahead.make();
    for (std::size_t i = 0; i < count; ++i)
    {
        auto& v = voices[i];
        if (runs.ahead[i] == 0 || v.active == 0)
            continue;
        runs.aheadSamples[i] += samples;
        for (int u = 0; u < kUnits; ++u)
            if (((runs.ahead[i] >> u) & 1u) != 0)
                lanes.add (v.units[idx (u)], i * kUnits + idx (u));
    }
    lanes.render (chunk, samples);
}

// Puts units that were rendered further than the voice lasted back in step. If 96 samples were
// rendered and the voice ended after 70, the unit returns to its saved state and renders 70 again.
// With equal counts it already stands where it should.
void Voice::settleAhead (std::uint8_t aheadUnits, std::uint64_t aheadSamples, std::uint64_t samples) noexcept
{
    if (aheadUnits == 0 || samples == aheadSamples)
        return;
    for (int u = 0; u < kUnits; ++u)
    {
        if (((aheadUnits >> u) & 1u) == 0)
            continue;
        auto& unit = units[idx (u)];
        unit = aheadStart[idx (u)];
        float out[kOscillators];
        std::uint64_t s = 0;
        while (s < samples && unit.renderNext (out))
            ++s;
        // The saved state is that of a running unit, so restoring it undid the stop from when the
        // voice ended.
        if (active == 0)
            unit.stop();
    }
}

// Collects the noise sources of the marked units, voice by voice. Voice i owns the entries from
// noiseFirst[i] up to noiseFirst[i + 1]: with 3 and 2 marked units the offsets are 0, 3 and 5.
// finishPhaseRuns hands the results back by these offsets.
void Voice::gatherRunNoise (Voice* voices, std::size_t count, PhaseRuns& runs, NoiseLanes& noise) noexcept
{
    static_assert (kMaxUnits <= NoiseLanes::kMaxSources);
    std::array<NoiseSource*, kMaxUnits> sources {};
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        runs.noiseFirst[i] = static_cast<std::uint8_t> (n);
        for (int u = 0; u < kUnits; ++u)
            if (((runs.units[i] >> u) & 1u) != 0)
                sources[n++] = &voices[i].units[idx (u)].noiseSource();
    }
    runs.noiseFirst[count] = static_cast<std::uint8_t> (n);
    noise.gather (sources.data(), n);
}

// The units of every voice whose run has one length, and its noise one left, together (mostly all
// voices of the call).
void Voice::finishPhaseRuns (Voice* voices, std::size_t count, const PhaseRuns& runs, const NoiseLanes& noise) noexcept
{
    static_assert (kMaxUnits <= UnisonUnit::kMaxPhaseRunUnits);
    std::array<std::uint64_t, kMaxVoices> noiseLeft {};
    for (std::size_t i = 0; i < count; ++i)
    {
        // The lanes have stepped all sources equally far, so a voice that ended earlier cannot use
        // them. With 64 steps taken, a voice of 100 samples takes them and has 36 left, while one
        // of 40 steps all 40 on its own.
        const bool takesLanes = noise.stepped <= runs.samples[i];
        if (takesLanes)
            noise.scatter (runs.noiseFirst[i], static_cast<std::size_t> (runs.noiseFirst[i + 1] - runs.noiseFirst[i]));
        noiseLeft[i] = runs.samples[i] - (takesLanes ? noise.stepped : 0);
    }
    std::array<bool, kMaxVoices> taken {};
    for (std::size_t i = 0; i < count; ++i)
    {
        if (taken[i])
            continue;
        std::array<UnisonUnit*, kMaxUnits> run {};
        std::size_t n = 0;
        // Gathers every later voice with the same two counts into one call; taken keeps a voice
        // from being finished twice.
        for (std::size_t j = i; j < count; ++j)
        {
            if (taken[j] || runs.samples[j] != runs.samples[i] || noiseLeft[j] != noiseLeft[i])
                continue;
            taken[j] = true;
            for (int u = 0; u < kUnits; ++u)
                if ((runs.units[j] >> u) & 1u)
                    run[n++] = &voices[j].units[idx (u)];
        }
        UnisonUnit::finishPhaseRuns (run.data(), n, runs.samples[i], noiseLeft[i]);
    }
    // Ahead units are never marked in runs.units, so no unit is both finished above and settled
    // here.
    for (std::size_t i = 0; i < count; ++i)
        voices[i].settleAhead (runs.ahead[i], runs.aheadSamples[i], runs.samples[i]);
}

// A chunked voice's units are not rendered sample by sample, so their sums over a chunk are known
// at its start; the reference bookkeeping mixes them sample by sample.
bool Voice::premixes (const Voice& v, const PhaseRuns& runs, std::size_t i) noexcept
{
    return runs.chunked[i] && ! v.referenceBookkeeping;
}

void Voice::sumChunkedUnits (Voice* voices, std::size_t count, const PhaseRuns& runs, const SawRuns::Chunk& chunk,
                             std::size_t samples, UnitSumPair* sums) noexcept
{
    for (std::size_t i = 0; i < count; ++i)
        if (voices[i].active != 0 && premixes (voices[i], runs, i))
            sums[i].stereo = voices[i].sumUnits (chunk.rows (i * kUnits), samples, sums[i].left, sums[i].right);
}

// Turns the whole call down if one voice cannot take part, before anything is changed. A pointer
// for bus 1 on either side makes it a multi-bus call, and then each voice needs all its buses.
bool Voice::rendersCall (const Voice* voices, std::size_t count, const BusPointers& left, const BusPointers& right,
                         std::uint64_t numSamples) noexcept
{
    if (voices == nullptr || left[0] == nullptr || right[0] == nullptr || count < 1 || count > kMaxVoices)
        return false;
    const bool multiBus = left[1] != nullptr || right[1] != nullptr;
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto& v = voices[i];
        if (v.prepared == 0 || numSamples > v.blockSize || (multiBus && ! v.busesPresent (left, right)))
            return false;
    }
    return true;
}

// Each sample goes through the same stages: control step, units, mix, filters, output. Work is
// shared across voices within a stage, so a stage must be complete for all listed voices before
// the next begins. Steady stretches are handed to renderSteady instead.
void Voice::renderVoices (Voice* voices, std::size_t count, const BusPointers& left, const BusPointers& right,
                          std::uint64_t numSamples, RenderScratch& scratch) noexcept
{
    if (! rendersCall (voices, count, left, right, numSamples))
        return;
    const bool multiBus = left[1] != nullptr || right[1] != nullptr;
    for (std::size_t i = 0; i < count; ++i)
        voices[i].renderBuses = multiBus ? static_cast<int> (voices[i].fxBusCount) : 1;

    SampleLists lists;
    FilterBatch batch;
    float unitOut[kMaxUnits][3]; // row i * kUnits + u: unit u of voices[i]
    float rendered[kMaxUnits][3];
    std::array<FilterFrame, kMaxVoices> frames;
    double outL[kMaxVoices][kMaxBuses], outR[kMaxVoices][kMaxBuses];
    PhaseRuns runs;
    auto& saws = scratch.saws.make();
    auto& chunk = scratch.chunk.make();
    auto& premix = scratch.premix.make();
    auto& noise = scratch.noise.make();
    beginPhaseRuns (voices, count, runs, unitOut, saws, chunk);
    gatherRunNoise (voices, count, runs, noise);
    // Each way out after beginPhaseRuns has to pass through here, or the marked units would keep
    // the phases and noise of the start of the call. A failed batch also ends the voices listed
    // for the current sample, since it cannot be told apart by voice.
    const auto finish = [&] (bool deactivateListed) {
        if (deactivateListed)
            for (std::size_t j = 0; j < lists.voiceCount; ++j)
                lists.voices[j]->deactivate();
        finishPhaseRuns (voices, count, runs, noise);
    };

    for (std::uint64_t t = 0; t < numSamples; ++t)
    {
        const auto inChunk = static_cast<std::size_t> (t % SawRuns::kChunk);
        if (inChunk == 0)
        {
            const auto samples = static_cast<std::size_t> (std::min<std::uint64_t> (SawRuns::kChunk, numSamples - t));
            saws.render (chunk, samples);
            renderAhead (voices, count, runs, chunk, samples, scratch);
            bool held = false;
            // The number of samples from t that can be rendered in one go; 0 means the chunk is
            // rendered sample by sample.
            const auto steady = steadySamples (voices, count, runs, samples, held);
            if (steady > 0 && ! renderSteady (voices, count, runs, chunk, left, right, t, steady, held, noise, scratch))
                return finish (false);
            // The sums cover the whole chunk, although only the samples after the steady part are
            // read, so that inChunk can index them directly.
            if (steady < samples)
                sumChunkedUnits (voices, count, runs, chunk, samples, premix.data());
            if (steady > 0)
            {
                // The loop adds the last one itself. After 40 steady samples from t = 0 in a
                // longer chunk, t becomes 39, then 40, and the rest of the chunk goes by the
                // sample.
                t += steady - 1;
                continue;
            }
        }
        lists.voiceCount = lists.unitCount = 0;
        for (std::size_t i = 0; i < count; ++i)
        {
            auto& v = voices[i];
            if (v.active == 0)
                continue;
            const auto j = lists.voiceCount++;
            v.controlStep (lists.amp[j], lists.filterEnv[j]);
            // Counts the samples the voice has lived through, by which finishPhaseRuns later moves
            // its units on.
            ++runs.samples[i];
            lists.voices[j] = &v;
            lists.index[j] = i;
            // For a voice that is not chunked this refers to rows that are filled only after the
            // units have been rendered below.
            lists.unitRows[j] = runs.chunked[i] ? chunk.rows (inChunk, i * kUnits) : UnitRows::packed (unitOut + i * kUnits);
            if (runs.chunked[i])
                continue;
            const int n = v.lightMode != 0 ? kLightUnits : kUnits;
            for (int u = 0; u < n; ++u)
                if (((runs.units[i] >> u) & 1u) == 0)
                {
                    lists.rows[lists.unitCount] = i * kUnits + idx (u);
                    lists.units[lists.unitCount++] = &v.units[idx (u)];
                }
        }
        // With no active voice left, nothing later in the call could sound.
        if (lists.voiceCount == 0)
            return finish (false);
        if (lists.unitCount > 0 && ! renderUnits (lists.units.data(), lists.unitCount, rendered))
            return finish (true);
        // Moves the packed results to each unit's fixed row, where the voice's mix looks for them.
        for (std::size_t r = 0; r < lists.unitCount; ++r)
            std::copy (rendered[r], rendered[r] + 3, unitOut[lists.rows[r]]);

        batch.clear();
        for (std::size_t j = 0; j < lists.voiceCount; ++j)
        {
            auto& v = *lists.voices[j];
            if (premixes (v, runs, lists.index[j]))
            {
                const auto& sums = premix[lists.index[j]];
                v.mixSample (sums.left, sums.stereo ? sums.right : sums.left, inChunk, lists.amp[j], lists.filterEnv[j]);
            }
            else
                v.mixOscillators (lists.unitRows[j], lists.amp[j], lists.filterEnv[j]);
            // Taken after the mix, which has just updated the cutoffs, and kept because collect
            // needs the same frame.
            frames[j] = v.makeFrame();
            // Light voices are filtered and written right here; the others are queued so that
            // their filters run together.
            if (v.lightMode != 0)
            {
                v.filters.processLight (frames[j], v.renderBuses, outL[j], outR[j]);
                v.writeOutput (left, right, t, outL[j], outR[j]);
            }
            else if (! v.filters.enqueue (frames[j], v.renderBuses, batch))
                v.deactivate();
        }
        if (! batch.run())
            return finish (true);
        for (std::size_t j = 0; j < lists.voiceCount; ++j)
        {
            auto& v = *lists.voices[j];
            // Light voices have already been written, and a voice that could not be queued was
            // deactivated and has no result to collect.
            if (v.lightMode != 0 || v.active == 0)
                continue;
            v.filters.collect (frames[j], v.renderBuses, outL[j], outR[j]);
            v.writeOutput (left, right, t, outL[j], outR[j]);
        }
    }
    finish (false);
}
} // namespace tarvelo::dsp
