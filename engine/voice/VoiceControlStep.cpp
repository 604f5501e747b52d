// Voice: the per-sample control step (fades, ramps, glides, envelopes, unison smoothing); a voice
// with none of them under way steps only its envelopes.
#include "engine/voice/Voice.h"

#include "engine/voice/VoiceMath.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
using namespace voicemath;

// A mode change passes through silence: the level falls to exactly 0 (std::max clamps the last
// step), switchLightMode runs there, and later samples climb back to 1. If the request returns to
// the current mode on the way down, the level rises again from where it stands and no switch takes
// place.
void Voice::stepLightFade() noexcept
{
    if (lightModeRequest != lightMode)
    {
        lightFade = std::max (0.0, lightFade - lightFadeStep);
        if (lightFade == 0.0)
            switchLightMode (lightModeRequest != 0);
    }
    else if (lightFade < 1.0)
        lightFade = std::min (1.0, lightFade + lightFadeStep);
}

void Voice::stepModelFades() noexcept
{
    // Positions walk in whole crossfadeStep units, so the half-step test only has to absorb
    // rounding. With a step of 0.25, a fade from 0 visits 0.25, 0.5, 0.75 and 1; a residue left by
    // inexact sums is far below 0.125 and snaps to the target, which lets modelsSettled compare
    // for equality.
    const auto move = [this] (ModelFade& m) {
        const auto d = m.target - m.position;
        m.position = std::abs (d) <= 0.5 * crossfadeStep ? m.target : m.position + (d > 0.0 ? crossfadeStep : -crossfadeStep);
        m.smoothed = clampedSmoothStep (m.position);
    };
    auto& a = models[0];
    auto& b = models[1];
    move (a);
    // An unused path B still finishes a fade it has begun, otherwise its position would stay short
    // of the target and the voice would never settle.
    if (pathBUsed || routingMoving || b.position != b.target)
        move (b);
    const bool sovietA = patch.filter1Mode != 0;
    const bool sovietB = patch.filter2Mode != 0;
    if ((! sovietA && ! sovietB) || a.position != 0.0 || b.position != 0.0)
        return;
    // Resets the chosen filter pairs before the target moves, so the fade towards them starts from
    // cleared state.
    const auto begin = [this] (int path, ModelFade& m, bool soviet) {
        filters.resetModel (path, soviet);
        m.soviet = soviet;
        m.target = soviet ? 1.0 : 0.0;
    };
    if (sovietA != a.soviet)
        begin (0, a, sovietA);
    if (sovietB != b.soviet && ! (active != 0 && sovietB && a.position > 0.0))
        begin (1, b, sovietB);
}

void Voice::stepSmoothing() noexcept
{
    for (auto& table : unison)
    {
        // The sum is rebuilt from the smoothed gains on each sample and floored at 1: gains of 0.5
        // and 0.25 give 1, four gains of 0.5 give 2.
        table.gainSum = 0.0;
        for (std::size_t j = 0; j < table.gain.size(); ++j)
        {
            voicemath::approach (table.gain[j], table.target[j], smoothingCoefficient);
            voicemath::approach (table.offset[j], table.targetOffset[j], smoothingCoefficient);
            table.gainSum += std::abs (table.gain[j]);
        }
        table.gainSum = std::max (1.0, table.gainSum);
    }
    pushDetune();
    updateHeardOscillators();
}

void Voice::stepMotion() noexcept
{
    stepLightFade();
    // The steal comes before the ramps and glides, so when it finishes here the rest of this step
    // already works on the new note.
    if (stealing != 0)
    {
        if (stealFadeRuns())
            stepStealFade();
        else
            finishSteal();
    }
    if (velocityRampLeft > 0)
    {
        velocityLevel = static_cast<float> (velocityLevel + velocityStep);
        if (--velocityRampLeft == 0)
        {
            // Assigning the target on the last step removes the rounding gathered in the float
            // level; without it the ramp could end slightly off.
            velocityLevel = velocityTarget;
            velocityStep = 0.0;
        }
    }
    if (routingMoving)
        stepRouting();
    stepModelFades();
    bool glided = glide.step();
    // The step call stands left of the || so that it runs for each oscillator; the other way
    // round, one moving glide would stop the later ones from advancing.
    for (auto& g : oscillatorGlide)
        glided = g.step() || glided;
    if (glided)
        pushPitch();
}

void Voice::stepStealFade() noexcept
{
    // Counting down before dividing makes the last step reach 0: a length of 4 gives 0.75, 0.5,
    // 0.25 and 0 as inputs to the curve.
    --stealFadeLeft;
    stealFadeGain = clampedSmoothStep (static_cast<double> (stealFadeLeft) / stealFadeLength);
}

void Voice::stepEnvelopes (float& ampValue, float& filterValue) noexcept
{
    ampValue = envelopes[ampEnvelope].nextSample();
    filterValue = envelopes[filterEnvelope1].nextSample();
    // The amp and first filter envelopes were stepped above, so their indices must stay below
    // filterEnvelope2 or they could advance twice in one sample.
    for (int i = filterEnvelope2; i < kEnvelopes; ++i)
        if (advanceEnvelope[idx (i)])
            envelopes[idx (i)].nextSample();
}

// Envelopes that stepEnvelopes does not advance are left out of the test, since their state cannot
// change from sample to sample here.
bool Voice::controlHeld() const noexcept
{
    if (controlMoving != 0 || ! envelopes[ampEnvelope].isHeld() || ! envelopes[filterEnvelope1].isHeld())
        return false;
    for (int i = filterEnvelope2; i < kEnvelopes; ++i)
        if (advanceEnvelope[idx (i)] && ! envelopes[idx (i)].isHeld())
            return false;
    return true;
}

bool Voice::modelsSettled() const noexcept
{
    const std::array<bool, 2> soviet { patch.filter1Mode != 0, patch.filter2Mode != 0 };
    for (std::size_t p = 0; p < models.size(); ++p)
    {
        const auto& m = models[p];
        // The soviet flag is compared with the patch as well, so a model change that
        // stepModelFades has not begun yet still counts as motion.
        if (m.position != m.target || m.smoothed != clampedSmoothStep (m.position) || m.soviet != soviet[p])
            return false;
    }
    return true;
}

bool Voice::isGliding() const noexcept
{
    bool gliding = glide.samplesLeft != 0;
    for (const auto& g : oscillatorGlide)
        gliding = gliding || g.samplesLeft != 0;
    return gliding;
}

bool Voice::controlSettled() const noexcept
{
    return stealing == 0 && settledButSteal();
}

bool Voice::settledButSteal() const noexcept
{
    return lightModeRequest == lightMode && ! (lightFade < 1.0) && velocityRampLeft == 0 && ! routingMoving
           && ! isGliding() && unisonSmoothing == 0 && modelsSettled();
}

// controlMoving gates all motion, so code that starts a ramp, glide or steal must set it to 1, as
// the note methods do. It is worked out again only after everything has stepped, and
// referenceBookkeeping holds it at 1.
void Voice::controlStep (float& ampValue, float& filterValue) noexcept
{
    if (controlMoving == 0)
    {
        stepEnvelopes (ampValue, filterValue);
        return;
    }
    stepMotion();
    stepEnvelopes (ampValue, filterValue);
    if (unisonSmoothing != 0)
        stepSmoothing();
    controlMoving = referenceBookkeeping || ! controlSettled() ? 1 : 0;
}

bool Voice::leavesUnitsAlone() const noexcept
{
    // Velocity ramps, routing moves and model fades are not tested because they do not push pitch
    // or detune to the units. A steal is allowed only when it outlasts the call, as finishing it
    // restarts them.
    return ! isGliding() && unisonSmoothing == 0 && lightModeRequest == lightMode && (stealing == 0 || stealOutlastsCall);
}
} // namespace tarvelo::dsp
