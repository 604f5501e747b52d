// Voice: patch application, unison layout, filter routing and model selection.
#include "engine/voice/Voice.h"

#include "engine/voice/VoiceMath.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
using namespace voicemath;

namespace
{
// Compares the seven fields exactly, with no tolerance. NaN is unequal to itself, so settings that
// hold one count as changed on each call.
bool sameSettings (const EnvelopeSettings& a, const EnvelopeSettings& b) noexcept
{
    return a.attack == b.attack && a.decay == b.decay && a.sustain == b.sustain && a.release == b.release
           && a.attackCurve == b.attackCurve && a.decayCurve == b.decayCurve && a.releaseCurve == b.releaseCurve;
}

// The order matches Voice::envelopes, since handOverEnvelopes pairs entry i with envelopes[i]. The
// pointers lead into p and may be used only while p lives.
std::array<const EnvelopeSettings*, 6> envelopeSettingsOf (const VoicePatch& p) noexcept
{
    return { &p.ampEnv, &p.filter1Env, &p.filter2Env, &p.filter3Env, &p.env1, &p.env2 };
}

// Indexed by filter path, 0 to 2. A value is the index of the envelope that moves the path's
// cutoff, or one that isEnvelopeSource rejects, which means no movement.
std::array<std::int32_t, 3> envelopeSourcesOf (const VoicePatch& p) noexcept
{
    return { p.filter1EnvSource, p.filter2EnvSource, p.filter3EnvSource };
}

// Drift-rate factor 4^(2r - 1), exactly 1 at the middle.
double driftRateFactor (double rate) noexcept
{
    // std::clamp would let NaN through, so it is replaced by the middle first. The ends give
    // factors 0.25 and 4, and a rate of 0.75 gives 4^0.5 = 2.
    const auto r = std::isfinite (rate) ? std::clamp (rate, 0.0, 1.0) : 0.5;
    return r == 0.5 ? 1.0 : std::pow (4.0, 2.0 * r - 1.0);
}
} // namespace

// Takes over a new patch by comparing it with the one in use; force passes on the envelope and
// oscillator values and the unison layout even where nothing differs. handOverEnvelopes,
// applyOscillators and the choice of the Soviet path read the old patch, so patch is replaced only
// after them. Routing, fades and layout read the new one and have to follow it.
void Voice::applyPatch (const VoicePatch& input, bool force, bool resetFollows) noexcept
{
    const VoicePatch next = input;
    controlMoving = 1; // fades, routing and unison smoothing may start
    handOverEnvelopes (next, force);
    // Marks the stored path cutoffs as stale. updateCutoffs works a cutoff out only when the
    // envelope value differs from the last one, so without this a new cutoff or amount would go
    // unheard while an envelope holds its level.
    lastEnvelopeValue.fill (-1.0f);
    bool layoutChanged = force;
    applyOscillators (next, force, layoutChanged);

    // One Soviet model per voice: the path that has it keeps it.
    const int owner = patch.filter1Mode >= 1 ? 1 : (patch.filter2Mode >= 1 ? 2 : 0);
    // Vintage wins over a Soviet mode: the path then counts as mode 0 and leaves the Soviet model
    // free for the other path.
    auto a = next.filter1Vintage ? 0 : std::clamp (next.filter1Mode, 0, 2);
    auto b = next.filter2Vintage ? 0 : std::clamp (next.filter2Mode, 0, 2);
    // If filter 2 already has the Soviet model and the new patch asks for it on both, a becomes 0.
    // If filter 1 has it, or neither does, b becomes 0.
    if (a >= 1 && b >= 1)
        (owner == 2 ? a : b) = 0;
    // The modes are stored as granted, not as asked for, so the owner found at the next call is
    // the path that really has the model.
    patch = next;
    patch.filter1Mode = a;
    patch.filter2Mode = b;
    updateEnvelopeFlags();

    if (prepared != 0)
    {
        updateRouting (active == 0);
        // The last argument is true for a silent voice or a path without input, and false for a
        // path that is being heard.
        filters.setVintage (0, patch.filter1Vintage, ! (active != 0 && pathAUsed));
        filters.setVintage (1, patch.filter2Vintage, ! (active != 0 && pathBUsed));
    }
    applyModelFade (0, a != 0, models[1].position);
    applyModelFade (1, b != 0, models[0].position);
    if (active == 0 && resetFollows)
        return; // reset() resets every filter path and lays the unison out
    if (active == 0)
        filters.reset();
    if (layoutChanged || active == 0)
        updateUnisonLayout (active == 0);
}

// When a filter path switches to envelope 2 or 3 while that one stands still, the envelope takes
// over the state of the one the path followed, so the cutoff goes on from the present level. The
// advance flags still describe the old patch here, because applyPatch renews them later.
void Voice::handOverEnvelopes (const VoicePatch& next, bool force) noexcept
{
    std::array<bool, kEnvelopes> changed {};
    if (! force)
    {
        const auto from = envelopeSourcesOf (patch);
        const auto to = envelopeSourcesOf (next);
        for (std::size_t p = 0; p < from.size(); ++p)
        {
            // With path 0 going from source 1 to 3 and envelope 3 idle, envelope 3 becomes a copy
            // of envelope 1. An envelope that already advances is left alone, as something else
            // follows it.
            const auto s = to[p];
            if (s == from[p] || ! isEnvelopeSource (from[p]) || (s != 2 && s != 3) || advanceEnvelope[idx (s)])
                continue;
            envelopes[idx (s)] = envelopes[idx (from[p])];
            // The copy brought the other envelope's settings along, so its own must be set again
            // below even if the patch did not change them.
            changed[idx (s)] = true;
        }
    }
    const auto oldSettings = envelopeSettingsOf (patch);
    const auto newSettings = envelopeSettingsOf (next);
    for (std::size_t i = 0; i < envelopes.size(); ++i)
        if (force || changed[i] || ! sameSettings (*oldSettings[i], *newSettings[i]))
            envelopes[i].setSettings (*newSettings[i]);
}

// Sends an oscillator's values to the units only where they differ from the old patch, in groups
// that are set together. A unison change is just reported through layoutChanged, because
// updateUnisonLayout reads patch, which still holds the old values.
void Voice::applyOscillators (const VoicePatch& next, bool force, bool& layoutChanged) noexcept
{
    for (int k = 0; k < kOscillators; ++k)
    {
        const auto& o = next.oscillators[idx (k)];
        const auto& old = patch.oscillators[idx (k)];
        if (force || o.sourceMode != old.sourceMode || o.wavetableIndex != old.wavetableIndex
            || o.wavetablePosition != old.wavetablePosition)
            for (std::size_t u = 0; u < units.size(); ++u)
            {
                auto& player = wavetablePlayers[u][idx (k)];
                player.selectTable (o.wavetableIndex);
                player.setPosition (o.wavetablePosition);
                units[u].attachWavetablePlayer (k, &player, o.sourceMode == 1);
                units[u].attachOneShotPlayer (k, &oneShotPlayers[u][idx (k)], o.sourceMode == 2);
            }
        if (force || o.pan != old.pan)
        {
            const auto pan = equalPowerPan (o.pan);
            unison[idx (k)].panLeft = pan.left;
            unison[idx (k)].panRight = pan.right;
        }
        // There is no test of force here: applyPatch starts layoutChanged off with it.
        if (o.unisonVoices != old.unisonVoices || o.unisonDetune != old.unisonDetune || o.spread != old.spread)
            layoutChanged = true;
        if (force || o.type != old.type || o.octave != old.octave || o.semitone != old.semitone
            || o.fineCents != old.fineCents || o.level != old.level)
            setOscillatorParameters (units.data(), units.size(), k, { o.type, o.octave, o.semitone, o.fineCents, o.level });
    }
    if (force || next.drift != patch.drift)
        for (auto& u : units)
            u.setDriftAmount (next.drift);
    if (force || next.driftRate != patch.driftRate)
        for (auto& u : units)
            u.setDriftRate (driftRateFactor (next.driftRate));
}

// Moves a path between the ladder (position 0) and the Soviet model (position 1). A path nobody
// hears jumps there; one in use only gets a new target, and the fade starts from its present
// position.
void Voice::applyModelFade (int path, bool soviet, double otherPosition) noexcept
{
    auto& m = models[idx (path)];
    if (active != 0 && soviet && otherPosition > 0.0)
        return; // taken up by the control step once the other path is back on the ladder
    const bool used = path == 0 ? pathAUsed : pathBUsed;
    if (active == 0 || ! used)
    {
        m.soviet = soviet;
        m.position = m.target = m.smoothed = soviet ? 1.0 : 0.0;
        return;
    }
    // A fade already on its way to this model goes on undisturbed.
    if (soviet == m.soviet)
        return;
    filters.resetModel (path, soviet);
    m.soviet = soviet;
    m.target = soviet ? 1.0 : 0.0;
}

// Decides which of envelopes 2 to 5 advance: those a filter path in use follows and, for 3 to 5,
// those marked as modulation sources. It reads the path-use flags, so it has to run again whenever
// computePathUse changes them.
void Voice::updateEnvelopeFlags() noexcept
{
    const auto sources = envelopeSourcesOf (patch);
    const std::array<bool, 3> used { pathAUsed, pathBUsed, pathCUsed };
    const auto uses = [&] (int s) {
        // Filter 2 on envelope 2 is the exception: that envelope advances even while the path gets
        // no input, so handOverEnvelopes never takes it for idle.
        for (std::size_t p = 0; p < sources.size(); ++p)
            if (sources[p] == s && (used[p] || (p == 1 && s == 2)))
                return true;
        return false;
    };
    advanceEnvelope[filterEnvelope2] = uses (2);
    advanceEnvelope[filterEnvelope3] = uses (3) || patch.filter3EnvIsModSource;
    advanceEnvelope[auxEnvelope1] = uses (4) || patch.env1IsModSource;
    advanceEnvelope[auxEnvelope2] = uses (5) || patch.env2IsModSource;
}

// Path C takes its share of an oscillator first, and A and B divide the rest. With toC at 0.25 and
// toB at 1, B and C are in use and A is not. The smoothed weights count, so a path that fades out
// stays in use until its share is gone.
void Voice::computePathUse() noexcept
{
    pathAUsed = pathBUsed = pathCUsed = false;
    for (int k = 0; k < kOscillators; ++k)
    {
        const auto toB = routeToB[idx (k)].smoothed;
        const auto toC = routeToC[idx (k)].smoothed;
        pathAUsed = pathAUsed || (toC < 1.0 && toB < 1.0);
        pathBUsed = pathBUsed || (toC < 1.0 && toB > 0.0);
        pathCUsed = pathCUsed || toC > 0.0;
    }
}

void Voice::updateRouting (bool immediate) noexcept
{
    std::array<bool, 3> targetUse {};
    routingMoving = false;
    for (int k = 0; k < kOscillators; ++k)
    {
        auto& b = routeToB[idx (k)];
        auto& c = routeToC[idx (k)];
        b.target = patch.oscFilterRoute[idx (k)] != 0 ? 1.0 : 0.0;
        c.target = patch.oscToFilter3[idx (k)] ? 1.0 : 0.0;
        if (immediate)
        {
            b.current = b.smoothed = b.target;
            c.current = c.smoothed = c.target;
        }
        // The same rule as in computePathUse, but for the weights at the end of the fades.
        targetUse[0] = targetUse[0] || (c.target < 1.0 && b.target < 1.0);
        targetUse[1] = targetUse[1] || (c.target < 1.0 && b.target > 0.0);
        targetUse[2] = targetUse[2] || c.target > 0.0;
        routingMoving = routingMoving || b.current != b.target || c.current != c.target;
    }
    if (! immediate)
    {
        // A path about to get its first input is reset now, so that it does not start from the
        // state of an earlier sound. The use flags stay as they are; stepRouting renews them as
        // the fades move.
        const std::array<bool, 3> used { pathAUsed, pathBUsed, pathCUsed };
        for (int p = 0; p < 3; ++p)
            if (targetUse[idx (p)] && ! used[idx (p)])
                resetFilterPath (p);
        return;
    }
    computePathUse();
    updateEnvelopeFlags();
}

void Voice::stepRouting() noexcept
{
    routingMoving = false;
    const auto move = [this] (RoutingFade& f) {
        const auto d = f.target - f.current;
        // Within half a step the fade lands on the target exactly; otherwise rounding could keep
        // it stepping around the target and routingMoving would never clear. With a step of 0.3 it
        // goes 0, 0.3, 0.6, 0.9, 1.
        f.current = std::abs (d) <= 0.5 * routingStep ? f.target : f.current + (d > 0.0 ? routingStep : -routingStep);
        f.smoothed = clampedSmoothStep (f.current);
        routingMoving = routingMoving || f.current != f.target;
    };
    for (int k = 0; k < kOscillators; ++k)
    {
        move (routeToB[idx (k)]);
        move (routeToC[idx (k)]);
    }
    computePathUse();
    updateEnvelopeFlags();
}

// Works out each unit's gain and detune for every oscillator. A silent voice takes them at once; a
// sounding one gets targets and has unison smoothing switched on if a value differs from its
// target.
void Voice::updateUnisonLayout (bool immediate) noexcept
{
    const int maxUnits = lightMode != 0 ? kLightUnits : kUnits;
    bool moving = false;
    for (int k = 0; k < kOscillators; ++k)
    {
        const auto& o = patch.oscillators[idx (k)];
        auto& table = unison[idx (k)];
        const int requested = std::clamp (o.unisonVoices, 1, kUnits);
        const int n = std::min (requested, maxUnits);
        const auto d = o.unisonDetune;
        const auto s = o.spread;
        // Unit 0 gets g and each other unit d * g, so the gains add up to 1. Three units at d =
        // 0.5 give 0.5, 0.25 and 0.25.
        auto g = 1.0 / (1.0 + (n - 1) * d);
        if (lightMode != 0 && n < requested && s > 0.0)
        {
            // Fewer units at a gain sum of 1 would sound louder than the number asked for, since
            // detuned units add up by power. With d = 1, 8 units asked for and 2 played, the
            // factor is 0.354 / 0.707 = 0.5.
            const auto loudness = [d] (int m) { return std::sqrt ((m - 1) * d * d + 1.0) / ((m - 1) * d + 1.0); };
            g *= loudness (requested) / loudness (n);
        }
        for (int j = 0; j < kUnits; ++j)
        {
            const bool on = j < n;
            table.target[idx (j)] = on ? (j == 0 ? g : d * g) : 0.0;
            // Spaces the units evenly from -d * s to d * s cents: three units at d = 0.5 and s =
            // 20 get -10, 0 and 10. The test n > 1 also keeps the division from 0 / 0.
            table.targetOffset[idx (j)] = on && n > 1 ? d * s * (2.0 * j / (n - 1) - 1.0) : 0.0;
            if (immediate)
            {
                table.gain[idx (j)] = table.target[idx (j)];
                table.offset[idx (j)] = table.targetOffset[idx (j)];
            }
            moving = moving || table.gain[idx (j)] != table.target[idx (j)] || table.offset[idx (j)] != table.targetOffset[idx (j)];
        }
    }
    if (immediate)
        unisonSmoothing = 0;
    else if (moving)
        unisonSmoothing = 1;
    for (auto& table : unison)
    {
        table.gainSum = 0.0;
        for (const auto g : table.gain)
            table.gainSum += std::abs (g);
        // The floor of 1 means gains are only ever scaled down. While they move their sum can pass
        // 1 and is brought back; a smaller sum, as after the light-mode factor, stays as quiet as
        // intended.
        table.gainSum = std::max (1.0, table.gainSum);
        for (std::size_t j = 0; j < table.gain.size(); ++j)
            table.normalised[j] = table.gain[j] / table.gainSum;
    }
    if (unisonSmoothing == 0)
        pushDetune();
    updateHeardOscillators();
}

// An oscillator of a unit is heard while its unison gain or the gain it moves to is not 0.
void Voice::updateHeardOscillators() noexcept
{
    for (std::size_t j = 0; j < units.size(); ++j)
    {
        std::uint8_t heard = 0;
        for (std::size_t k = 0; k < unison.size(); ++k)
            if (unison[k].gain[j] != 0.0 || unison[k].target[j] != 0.0)
                heard = static_cast<std::uint8_t> (heard | (1u << k));
        units[j].setSilent (heard == 0);
        units[j].setHeardOscillators (heard);
    }
    // sumUnits relies on this stored count, so it must be renewed whenever a unison gain or target
    // changes between 0 and another value.
    mixedUnitCount = mixedUnits();
}

void Voice::pushDetune() noexcept
{
    for (std::size_t u = 0; u < units.size(); ++u)
        for (int k = 0; k < kOscillators; ++k)
            units[u].setDetuneCents (k, unison[idx (k)].offset[u]);
}

double Voice::pathCutoffAtRest (int path) const noexcept { return envelopeCutoff (path).at (0.0); }

// Reads pathCutoff as it stands, so updateCutoffs has to run first for the frame to fit the
// current sample.
FilterFrame Voice::makeFrame() const noexcept
{
    FilterFrame frame;
    frame.model[0] = { pathCutoff[0], patch.filter1Resonance, patch.filter1Drive, patch.filter1Mode, patch.filter1Vintage,
                       models[0].smoothed };
    frame.model[1] = { pathCutoff[1], patch.filter2Resonance, patch.filter2Drive, patch.filter2Mode, patch.filter2Vintage,
                       models[1].smoothed };
    frame.pathC = { pathCutoff[2], patch.filter3Resonance, patch.filter3Drive, patch.filter3Mode };
    return frame;
}

void Voice::resetFilterPath (int path) noexcept
{
    // A negative value means the stored cutoff does not belong to the current patch; the cutoff at
    // envelope value 0 stands in until the next update.
    if (lastEnvelopeValue[idx (path)] < 0.0f)
        pathCutoff[idx (path)] = pathCutoffAtRest (path);
    filters.resetPath (path, makeFrame(), resetBusCount());
    if (path == VoiceFilterSection::kPathC)
        lastEnvelopeValue[idx (path)] = -1.0f;
}
} // namespace tarvelo::dsp
