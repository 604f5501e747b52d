/*
 * Splits the work of each sample in two: enqueue sets the filters' parameters, settles which
 * channels need computing and hands jobs to a batch, and addOutput mixes the results once the
 * batch has run. lastModelPosition tells enqueue when a model comes back into use and must
 * restart, while the two share values tell whether a right channel needs its own filter. For
 * longer runs, const queries first tell how many channels may be stepped outside the batch, and
 * addLadderOutputs or addAheadOutputs then mixes whole rows with the same weights.
 */
#include "engine/voice/ModelFilterPath.h"

#include "engine/voice/FilterBatch.h"
#include "engine/voice/VoiceMath.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
// Decides who computes this sample; splitting copies the left filter's whole state first.
template <typename Filter>
void sharePair (std::array<Filter, 2>& pair, std::uint8_t& share, double inLeft, double inRight) noexcept
{
    // Independence lasts until a reset sets the share back to unused, even if the inputs become
    // equal again, since the two filters' states may have parted by then. A NaN input compares
    // unequal and splits the pair.
    if (inLeft == inRight && share != ModelFilterPath::independent)
    {
        share = ModelFilterPath::followsLeft;
        return;
    }
    if (share == ModelFilterPath::followsLeft)
        pair[1] = pair[0];
    share = ModelFilterPath::independent;
}

// The channels a pair runs ahead with over n inputs: 2 while independent, 1 while the right
// follows the left and the inputs stay equal, else 0.
int aheadChannels (std::uint8_t share, const double* left, const double* right, std::size_t n) noexcept
{
    if (share != ModelFilterPath::followsLeft)
        return share == ModelFilterPath::independent ? 2 : 0;
    int channels = 1;
    // One differing sample anywhere gives 0, since the split would have to copy the left state in
    // the middle of the run. With left 1, 2, 3 and right 1, 2, 4 a following pair goes through the
    // batch.
    for (std::size_t s = 0; s < n; ++s)
        channels = left[s] == right[s] ? channels : 0;
    return channels;
}

// A right channel that follows the left takes the left's whole state when it splits, so only the
// left needs this sample's parameters, unless the pair restarts from its targets (or both are set).
std::size_t channelsToSet (std::uint8_t share, bool both) noexcept
{
    return share == ModelFilterPath::followsLeft && ! both ? 1 : 2;
}
} // namespace

bool ModelFilterPath::prepare (double rate) noexcept
{
    sampleRate = rate;
    bool ok = true;
    for (auto& f : ladder)
        ok = f.prepare (rate) && ok;
    laddersRestOff = ok; // a prepared ladder has vintage off
    for (auto& f : soviet)
        ok = f.prepare (rate, kOversampling) && ok;
    resetLadders();
    resetSoviets();
    reset();
    return ok;
}

// The filters keep their state: enqueue resets a model's pair when the path starts using it,
// after that sample's parameters are set, so the pair starts from what a reset here would give.
void ModelFilterPath::reset() noexcept
{
    ladderOut = {};
    sovietOut = {};
    ladderShare = sovietShare = unused;
    // A negative position marks the path as not yet used; the first enqueue then switches vintage
    // without a fade and restarts the models it runs.
    lastModelPosition = -1.0;
}

void ModelFilterPath::resetLadders() noexcept
{
    for (auto& f : ladder)
        f.reset();
    ladderOut = {};
    ladderShare = unused;
}

void ModelFilterPath::resetSoviets() noexcept
{
    for (auto& f : soviet)
        f.reset();
    sovietOut = {};
    sovietShare = unused;
}

// Only this path sets its ladders' vintage, and their fade cannot leave 0 while vintage is off.
void ModelFilterPath::setVintage (bool on, bool instant) noexcept
{
    vintage = on;
    if (! on && laddersRestOff && ! alwaysSetsVintage)
        return;
    for (auto& f : ladder)
        f.setVintage (on, instant);
    // A turn-off that fades leaves the flag false, so the instant turn-off at a later first use
    // still reaches the ladders.
    laddersRestOff = ! on && instant;
}

bool ModelFilterPath::enqueue (const ModelPathFrame& frame, double inLeft, double inRight, FilterBatch& batch) noexcept
{
    const bool firstUse = lastModelPosition < 0.0;
    if (firstUse || frame.vintage != vintage)
        setVintage (frame.vintage, firstUse);
    const auto m = frame.model;
    // Strictly between 0 and 1 both models are needed. At 1 the ladders idle, so coming back below
    // 1 restarts them; the Soviet pair restarts in the same way after a position of exactly 0.
    if (m < 1.0 && ! laddersAhead)
    {
        // A refusal leaves lastModelPosition as it was, so a pending restart is still due at the
        // next call.
        if (! setLadders (frame, firstUse || lastModelPosition >= 1.0, inLeft, inRight))
            return false;
        batch.addLadder (&ladder[0], inLeft, &ladderOut[0]);
        if (ladderShare == independent)
            batch.addLadder (&ladder[1], inRight, &ladderOut[1]);
    }
    if (m > 0.0 && ! sovietsAhead)
    {
        const auto parameters = sovietParameters (frame);
        const bool restart = firstUse || lastModelPosition == 0.0;
        for (std::size_t c = 0; c < channelsToSet (sovietShare, restart || setFollowers); ++c)
            if (! soviet[c].setParameters (parameters))
                return false;
        if (restart)
            resetSoviets();
        sharePair (soviet, sovietShare, inLeft, inRight);
        batch.addSoviet (&soviet[0], inLeft, &sovietOut[0]);
        if (sovietShare == independent)
            batch.addSoviet (&soviet[1], inRight, &sovietOut[1]);
    }
    lastModelPosition = m;
    return true;
}

namespace
{
double sovietCutoff (double frameHz, double ceiling) noexcept
{
    // The ceiling is applied last, so it wins should it lie below the minimum.
    return std::min (std::max (std::isfinite (frameHz) ? frameHz : 1000.0, SovietFilter::kMinCutoffHz), ceiling);
}
} // namespace

SovietParameters ModelFilterPath::sovietParameters (const ModelPathFrame& frame) const noexcept
{
    return { sovietCutoff (frame.cutoffHz, voicemath::cutoffCeiling (sampleRate)), std::clamp (frame.resonance, 0.0, 1.0),
             voicemath::sovietDriveDb (frame.driveDb), frame.mode == 2 };
}

void ModelFilterPath::sovietCutoffs (const double* frameHz, double* hz, std::size_t n) const noexcept
{
    const auto ceiling = voicemath::cutoffCeiling (sampleRate);
    for (std::size_t s = 0; s < n; ++s)
        hz[s] = sovietCutoff (frameHz[s], ceiling);
}

int ModelFilterPath::aheadSovietChannels (const ModelPathFrame& frame, const double* left, const double* right,
                                          std::size_t n) const noexcept
{
    // An equal position means that enqueue already took this blend, so no restart is due. Written
    // as a negated comparison, the test also turns away a NaN position.
    if (setFollowers || ! (frame.model > 0.0) || lastModelPosition != frame.model)
        return 0;
    const int channels = aheadChannels (sovietShare, left, right, n);
    // Every cutoff sovietCutoffs gives lies between these two, and a filter takes a range of them.
    auto lowest = sovietParameters (frame);
    auto highest = lowest;
    lowest.cutoffHz = SovietFilter::kMinCutoffHz;
    highest.cutoffHz = voicemath::cutoffCeiling (sampleRate);
    for (std::size_t c = 0; c < static_cast<std::size_t> (channels); ++c)
        if (! soviet[c].isReady() || ! soviet[c].accepts (lowest) || ! soviet[c].accepts (highest))
            return 0;
    return channels;
}

int ModelFilterPath::aheadLadderChannels (const ModelPathFrame& frame, const double* cutoffHz, const double* left,
                                          const double* right, std::size_t n) const noexcept
{
    // With vintage on and unchanged, enqueue keeps it and the batch steps each ladder alone.
    if (setFollowers || ! (frame.model < 1.0) || lastModelPosition != frame.model || ! frame.vintage || ! vintage)
        return 0;
    const int channels = aheadChannels (ladderShare, left, right, n);
    // The filters take a range of cutoffs: the lowest and highest stand for all when none is NaN.
    double lowest = cutoffHz[0], highest = cutoffHz[0];
    // The flag catches NaN, which std::min and std::max drop when it comes as their second
    // argument. An infinite cutoff ends up in lowest or highest and is judged by accepts.
    bool finite = true;
    for (std::size_t s = 0; s < n; ++s)
    {
        lowest = std::min (lowest, cutoffHz[s]);
        highest = std::max (highest, cutoffHz[s]);
        finite = finite && cutoffHz[s] == cutoffHz[s];
    }
    for (std::size_t c = 0; c < static_cast<std::size_t> (channels); ++c)
    {
        const auto& f = ladder[c];
        if (! finite || ! f.isVintage() || ! f.isReady() || ! f.accepts (lowest, frame.resonance, frame.driveDb)
            || ! f.accepts (highest, frame.resonance, frame.driveDb))
            return 0;
    }
    return channels;
}

bool ModelFilterPath::setLadders (const ModelPathFrame& frame, bool restart, double inLeft, double inRight) noexcept
{
    // The parameters go in before sharePair, so a pair that splits at this sample copies a left
    // filter that already has them. On a restart both filters are set, because the share then goes
    // back to unused and differing inputs would use the right one without a copy.
    for (std::size_t c = 0; c < channelsToSet (ladderShare, restart || setFollowers); ++c)
        if (! ladder[c].setParameters (frame.cutoffHz, frame.resonance, frame.driveDb))
            return false;
    if (restart)
        resetLadders();
    sharePair (ladder, ladderShare, inLeft, inRight);
    return true;
}

int ModelFilterPath::startingLadderChannels (const ModelPathFrame& frame, bool mono) const noexcept
{
    // The model must be exactly 0, as any blend would also need the Soviet pair. Both ladders are
    // checked even for mono, because startLadders sets both.
    if (lastModelPosition >= 0.0 || setFollowers || frame.model != 0.0 || frame.vintage)
        return 0;
    for (const auto& f : ladder)
        if (f.usesReferenceKernel() || ! f.accepts (frame.cutoffHz, frame.resonance, frame.driveDb))
            return 0;
    return mono ? 1 : 2;
}

void ModelFilterPath::startLadders (const ModelPathFrame& frame, double inLeft, double inRight) noexcept
{
    setVintage (frame.vintage, true);
    if (setLadders (frame, true, inLeft, inRight))
        lastModelPosition = 0.0;
}

int ModelFilterPath::bareLadderChannels (const ModelPathFrame& frame) const noexcept
{
    // The Soviet outputs are not stepped here but still enter the sum with weight 0, and 0 times
    // an infinity or NaN is NaN, so they must be finite.
    if (setFollowers || lastModelPosition != 0.0 || frame.model != 0.0 || frame.vintage != vintage
        || ! std::isfinite (sovietOut[0]) || ! std::isfinite (sovietOut[1]))
        return 0;
    const int channels = ladderShare == followsLeft ? 1 : (ladderShare == independent ? 2 : 0);
    for (std::size_t c = 0; c < static_cast<std::size_t> (channels); ++c)
    {
        const auto& f = ladder[c];
        if (! f.isCoreOnly() || f.usesReferenceKernel() || ! f.isCoreReady()
            || ! f.accepts (frame.cutoffHz, frame.resonance, frame.driveDb))
            return 0;
    }
    return channels;
}

void ModelFilterPath::addOutput (double m, double& outL, double& outR) noexcept
{
    if (ladderShare == followsLeft)
        ladderOut[1] = ladderOut[0];
    if (sovietShare == followsLeft)
        sovietOut[1] = sovietOut[0];
    addLadderOutputs (m, &ladderOut[0], &ladderOut[1], 1, &outL, &outR);
}

void ModelFilterPath::addAheadOutputs (double m, const double* const (&ladderRows)[2], const double* const (&sovietRows)[2],
                                       std::size_t n, double* outL, double* outR) noexcept
{
    // A model that did not run keeps its last outputs, weighed by 0.
    if (ladderShare == followsLeft)
        ladderOut[1] = ladderOut[0];
    if (sovietShare == followsLeft)
        sovietOut[1] = sovietOut[0];
    // At m = 0.25 the ladders weigh 0.75 and the Soviet pair 2.0329 * 0.25, about 0.508.
    const auto ladderWeight = m < 1.0 ? 1.0 - m : 0.0;
    const auto sovietWeight = m > 0.0 ? kSovietGain * m : 0.0;
    const double held[2][2] { { ladderOut[0], ladderOut[1] }, { sovietOut[0], sovietOut[1] } };
    const auto at = [] (const double* r, std::size_t s, double last) { return r != nullptr ? r[s] : last; };
    for (std::size_t s = 0; s < n; ++s)
    {
        outL[s] += ladderWeight * at (ladderRows[0], s, held[0][0]) + sovietWeight * at (sovietRows[0], s, held[1][0]);
        outR[s] += ladderWeight * at (ladderRows[1], s, held[0][1]) + sovietWeight * at (sovietRows[1], s, held[1][1]);
    }
    // The last sample of each row stays behind as the output a later run holds if that model does
    // not run; a null row leaves its value alone. Reading index n - 1 is why n must be at least 1.
    for (std::size_t c = 0; c < 2; ++c)
    {
        ladderOut[c] = at (ladderRows[c], n - 1, ladderOut[c]);
        sovietOut[c] = at (sovietRows[c], n - 1, sovietOut[c]);
    }
}

void ModelFilterPath::addLadderOutputs (double m, const double* left, const double* right, std::size_t n, double* outL,
                                        double* outR) noexcept
{
    const auto ladderWeight = m < 1.0 ? 1.0 - m : 0.0;
    const auto sovietWeight = m > 0.0 ? kSovietGain * m : 0.0;
    // Only the ladders move during such a run, so the Soviet part is constant and is worked out
    // once.
    const auto sovietL = sovietWeight * sovietOut[0];
    const auto sovietR = sovietWeight * sovietOut[1];
    for (std::size_t s = 0; s < n; ++s)
    {
        outL[s] += ladderWeight * left[s] + sovietL;
        outR[s] += ladderWeight * right[s] + sovietR;
    }
    ladderOut = { left[n - 1], right[n - 1] };
}
} // namespace tarvelo::dsp
