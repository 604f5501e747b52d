// Voice: the oscillator mix into the filter inputs, cutoffs from the envelopes, and the output write.
#include "engine/voice/Voice.h"

#include "engine/voice/CutoffRows.h"
#include "engine/voice/UnitSumLanes.h"
#include "engine/voice/VoiceMath.h"
#include "engine/voice/VoiceSteadyRun.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace tarvelo::dsp
{
using namespace voicemath;

// Counts down from the highest unit to the last one with a gain or target other than 0, and never
// below 1. A silent unit between two sounding ones still counts, and one about to fade in counts
// before its gain leaves 0.
int Voice::mixedUnits() const noexcept
{
    int u = lightMode != 0 ? kLightUnits : kUnits;
    while (u > 1)
    {
        bool silent = true;
        for (const auto& table : unison)
            silent = silent && table.gain[idx (u - 1)] == 0.0 && table.target[idx (u - 1)] == 0.0;
        if (! silent)
            break;
        --u;
    }
    return u;
}

// Envelope 1 comes from the caller as the value for this sample; the others are read from their
// present level. No source gives 0, which is the cutoff at rest.
double Voice::envelopeValueFor (int source, float filterValue) const noexcept
{
    if (! isEnvelopeSource (source))
        return 0.0;
    return source == 1 ? filterValue : envelopes[idx (source)].getLevel();
}

EnvelopeCutoff Voice::envelopeCutoff (int path) const noexcept
{
    const std::array<double, 3> cutoffs { patch.filter1Cutoff, patch.filter2Cutoff, patch.filter3Cutoff };
    const std::array<double, 3> amounts { patch.filter1EnvAmount, patch.filter2EnvAmount, patch.filter3EnvAmount };
    const auto p = static_cast<std::size_t> (path);
    return { cutoffs[p], amounts[p], sampleRate };
}

// Works a cutoff out again only when the envelope's value has changed, which spares the mapping
// during a sustain. maps may be null; then the map is built from the patch when needed.
void Voice::updateCutoffs (float filterValue, const EnvelopeCutoff* maps) noexcept
{
    const std::array<std::int32_t, 3> sources { patch.filter1EnvSource, patch.filter2EnvSource, patch.filter3EnvSource };
    // kPathC serves as the number of paths before it, so path C is left out while nothing feeds
    // it.
    const int paths = pathCUsed ? 3 : VoiceFilterSection::kPathC;
    for (int p = 0; p < paths; ++p)
    {
        const auto value = static_cast<float> (envelopeValueFor (sources[idx (p)], filterValue));
        if (value != lastEnvelopeValue[idx (p)])
            setPathEnvelope (p, value, maps);
    }
}

void Voice::setPathEnvelope (int p, float value, const EnvelopeCutoff* maps) noexcept
{
    lastEnvelopeValue[idx (p)] = value;
    pathCutoff[idx (p)] = (maps != nullptr ? maps[p] : envelopeCutoff (p)).at (value);
}

std::array<EnvelopeCutoff, 3> Voice::envelopeCutoffs() const noexcept
{
    return { envelopeCutoff (0), envelopeCutoff (1), envelopeCutoff (2) };
}

// updateCutoffs over n samples of the envelopes' values (row i: envelope i's after its step), with
// each path's map worked out once.
void Voice::cutoffRows (SteadyVoice& run, const float (*values)[SawRuns::kChunk], std::size_t n) noexcept
{
    static constexpr float kSilent[SawRuns::kChunk] {}; // the value of no source
    const std::array<std::int32_t, 3> sources { patch.filter1EnvSource, patch.filter2EnvSource, patch.filter3EnvSource };
    const int paths = pathCUsed ? 3 : VoiceFilterSection::kPathC;
    const auto maps = envelopeCutoffs();
    for (int p = 0; p < 3; ++p)
    {
        auto& cutoff = pathCutoff[idx (p)];
        auto& last = lastEnvelopeValue[idx (p)];
        auto* cutoffRow = run.cutoff[p];
        auto* valueRow = run.envelopeValue[p];
        // A path without input keeps its last cutoff and envelope value for the whole run, just as
        // updateCutoffs would leave them.
        if (p >= paths)
        {
            std::fill (cutoffRow, cutoffRow + n, cutoff);
            std::fill (valueRow, valueRow + n, last);
            continue;
        }
        const auto source = sources[idx (p)];
        const auto* value = isEnvelopeSource (source) ? values[source] : kSilent;
        envelopeCutoffRows (maps[idx (p)], value, n, cutoff, last, cutoffRow, valueRow);
    }
}

namespace
{
// Each oscillator's sum over the first `mixed` units of each sample from `from` on, in unit order; the count as
// a constant unrolls the common single unit.
template <typename Count>
void sumMonoUnits (const UnitRows& rows, std::size_t from, std::size_t n, Count mixed, const double (*gain)[3],
                   double (*left)[SawRuns::kChunk]) noexcept
{
    for (auto s = from; s < n; ++s)
    {
        double l[3] {};
        for (int j = 0; j < mixed; ++j)
            for (int k = 0; k < 3; ++k)
                l[k] += static_cast<double> (rows.at (s, static_cast<std::size_t> (j), static_cast<std::size_t> (k))) * gain[j][k];
        for (int k = 0; k < 3; ++k)
            left[k][s] = l[k];
    }
}
} // namespace

// Sample by sample, each sum over the units in order (mono units add their left sample twice).
bool Voice::sumUnits (const UnitRows& rows, std::size_t n, UnitSums& left, UnitSums& right) const noexcept
{
    // The stored count is renewed by updateHeardOscillators; the reference bookkeeping counts
    // afresh each time instead.
    const int mixed = referenceBookkeeping ? mixedUnits() : mixedUnitCount;
    double gain[kUnits][kOscillators], rightPart[kUnits][kOscillators];
    bool stereo[kUnits];
    for (int j = 0; j < mixed; ++j)
    {
        const auto& unit = units[idx (j)];
        stereo[j] = unit.isStereo();
        for (int k = 0; k < kOscillators; ++k)
        {
            const auto& table = unison[idx (k)];
            // The quotients in normalised are worked out with the layout, so while smoothing moves
            // the gains the division is done here.
            gain[j][k] = unisonSmoothing != 0 ? table.gain[idx (j)] / table.gainSum : table.normalised[idx (j)];
            rightPart[j][k] = static_cast<double> (unit.getRightOut (k)) * gain[j][k];
        }
    }
    // The reference bookkeeping sums every unit in the general loop.
    if (! referenceBookkeeping && std::none_of (stereo, stereo + mixed, [] (bool b) { return b; }))
    {
        // sumFourAtATime returns the sample from which sumMonoUnits goes on, so the two together
        // cover all n samples once.
        if (mixed == 1)
            sumMonoUnits (rows, 0, n, std::integral_constant<int, 1> {}, gain, left);
        else
            sumMonoUnits (rows, unitsums::sumFourAtATime (rows, n, mixed, gain, left), n, mixed, gain, left);
        // right has not been written at this point. The caller must use left for both sides, as
        // mixOscillators does.
        return false;
    }
    for (std::size_t s = 0; s < n; ++s)
    {
        double l[kOscillators] {}, r[kOscillators] {};
        for (int j = 0; j < mixed; ++j)
            for (int k = 0; k < kOscillators; ++k)
            {
                const auto v = static_cast<double> (rows.at (s, idx (j), idx (k))) * gain[j][k];
                l[k] += v;
                r[k] += stereo[j] ? rightPart[j][k] : v;
            }
        for (int k = 0; k < kOscillators; ++k)
        {
            left[k][s] = l[k];
            right[k][s] = r[k];
        }
    }
    return true;
}

void Voice::mixOscillators (const UnitRows& unitOut, float ampValue, float filterValue) noexcept
{
    UnitSums left, right;
    const bool stereo = sumUnits (unitOut, 1, left, right);
    mixSample (left, stereo ? right : left, 0, ampValue, filterValue);
}

// Pans each oscillator's sum at sample s, spreads it over the filter paths by its route weights,
// then updates the cutoffs and the gain. It has to come before makeFrame, which reads the cutoffs,
// and writeSample, which reads voiceGain.
void Voice::mixSample (const UnitSums& left, const UnitSums& right, std::size_t s, float ampValue,
                       float filterValue) noexcept
{
    filters.clearInputs();
    const bool perBus = renderBuses > 1;
    for (int k = 0; k < kOscillators; ++k)
    {
        const auto l = left[idx (k)][s] * unison[idx (k)].panLeft;
        const auto r = right[idx (k)][s] * unison[idx (k)].panRight;
        const auto weights = routeWeights (k);
        // With one output bus every oscillator goes to bus 0, whatever bus it is assigned to.
        const int bus = perBus ? fxBusOfOscillator[idx (k)] : 0;
        for (int p = 0; p < 3; ++p)
            if (weights[idx (p)] > 0.0)
                filters.addInput (bus, p, weights[idx (p)] * l, weights[idx (p)] * r);
    }
    updateCutoffs (filterValue);
    voiceGain = gainFor (ampValue);
}

// Ends the voice at once, without a release. It is the way out when a unit, a filter or the output
// fails.
void Voice::deactivate() noexcept
{
    active = 0;
    stealing = releasePending = 0;
    velocityRampLeft = 0;
    for (auto& u : units)
        u.stop();
    // A voice that can no longer sound must also count as finished.
    for (auto& e : envelopes)
        e.reset();
}

// The voice's end is tested after the write, so the sample in which the envelope finishes is still
// heard.
bool Voice::writeOutput (const BusPointers& left, const BusPointers& right, std::uint64_t t, const double* outL,
                         const double* outR) noexcept
{
    if (! writeSample (left, right, t, outL, outR))
        return false;
    endIfSilent();
    return true;
}

bool Voice::writeSample (const BusPointers& left, const BusPointers& right, std::uint64_t t, const double* outL,
                         const double* outR) noexcept
{
    // Tested before the first bus is touched, so a sample reaches all of the voice's buses or
    // none. A non-finite value added to a shared bus would spoil the other voices' sound there as
    // well.
    if (! finiteOutput (outL, outR, voiceGain))
    {
        deactivate();
        return false;
    }
    for (int b = 0; b < renderBuses; ++b)
    {
        // Adds to the bus, because the voices share it; clearing it is up to the caller.
        left[idx (b)][t] += static_cast<float> (outL[b] * voiceGain);
        right[idx (b)][t] += static_cast<float> (outR[b] * voiceGain);
    }
    return true;
}

// A voice that is being stolen stays active even after its amp envelope has ended. Unlike
// deactivate, this leaves the envelopes as they are.
void Voice::endIfSilent() noexcept
{
    if (envelopes[ampEnvelope].isActive() || stealing != 0)
        return;
    active = 0;
    velocityRampLeft = 0;
    velocityStep = 0.0;
    for (auto& u : units)
        u.stop();
}

// Both sides of each bus up to fxBusCount must be there, since writeSample does not test the
// pointers.
bool Voice::busesPresent (const BusPointers& left, const BusPointers& right) const noexcept
{
    for (std::uint64_t b = 0; b < fxBusCount; ++b)
        if (left[b] == nullptr || right[b] == nullptr)
            return false;
    return true;
}
} // namespace tarvelo::dsp
