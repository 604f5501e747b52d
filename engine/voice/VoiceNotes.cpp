// Voice: note start, steal, monophonic changes, release and glide.
#include "engine/voice/Voice.h"

#include "engine/voice/VoiceMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvelo::dsp
{
using namespace voicemath;

// Sets up a geometric glide of the ratio startHz / noteHz towards 1, equal in pitch per sample.
// From 220 to 440 Hz over 4 samples the ratio starts at 0.5 and the multiplier is 2^(1/4), about
// 1.189, giving 0.595, 0.707, 0.841 and 1. State is cleared first, so any rejected input leaves no
// glide running.
void Voice::GlideState::start (double startHz, double noteHz, double seconds, double rate) noexcept
{
    clear();
    // Written as a negated comparison so that a NaN time is rejected too.
    if (! (seconds > 0.0) || ! std::isfinite (startHz) || startHz <= 0.0 || ! std::isfinite (noteHz) || noteHz <= 0.0)
        return;
    const auto c = startHz / noteHz;
    if (! std::isfinite (c) || c <= 0.0 || c == 1.0)
        return;
    const auto n = samplesFor (seconds, rate);
    const auto m = std::pow (2.0, -std::log2 (c) / n);
    if (! std::isfinite (m) || m <= 0.0)
        return;
    ratio = c;
    multiplier = m;
    samplesLeft = n;
}

bool Voice::GlideState::step() noexcept
{
    if (samplesLeft == 0)
        return false;
    ratio *= multiplier;
    // The last step clears the glide instead of keeping the product, so rounding does not leave
    // the note detuned. It still returns true, which makes stepMotion push the final pitch.
    if (samplesLeft == 1 || ! std::isfinite (ratio) || ratio <= 0.0)
        clear();
    else
        --samplesLeft;
    return true;
}

void Voice::startGlide (const std::array<double, 3>* start) noexcept
{
    glide.clear();
    for (auto& g : oscillatorGlide)
        g.clear();
    // The choice is copied from the patch here, so a patch edit during the glide does not change
    // which ratios pushPitch reads.
    glideIndividualActive = patch.glideIndividual;
    if (start == nullptr)
        return;
    // The shared glide uses only the first start frequency; the other two count for individual
    // glides alone.
    if (! glideIndividualActive)
        glide.start ((*start)[0], noteFrequency, patch.glideSeconds, sampleRate);
    else
        for (int k = 0; k < kOscillators; ++k)
            oscillatorGlide[idx (k)].start ((*start)[idx (k)], noteFrequency, patch.oscGlideSeconds[idx (k)], sampleRate);
}

void Voice::pushPitch() noexcept
{
    // The glide ratio enters either the base or the per-oscillator multipliers, and the other
    // factor is 1, so it is never applied twice.
    const auto base = (glideIndividualActive ? 1.0 : glide.ratio) * noteFrequency * pitchBendFactor;
    for (auto& u : units)
    {
        u.setBaseFrequency (base);
        for (int k = 0; k < kOscillators; ++k)
            u.setFrequencyMultiplier (k, glideIndividualActive ? oscillatorGlide[idx (k)].ratio : 1.0);
    }
}

// Leaves pitch bend out, so a glide started from these values has the bend applied once, by
// pushPitch.
std::array<double, 3> Voice::getOscillatorFrequencies() const noexcept
{
    std::array<double, 3> f {};
    for (int k = 0; k < kOscillators; ++k)
        f[idx (k)] = noteFrequency * (glideIndividualActive ? oscillatorGlide[idx (k)].ratio : glide.ratio);
    return f;
}

void Voice::setGlideStart (double f1, double f2, double f3) noexcept
{
    glideStart = { f1, f2, f3 };
    glideStartPending = true;
}

// A start set explicitly wins over the frequencies sounding now. Call it before noteFrequency
// changes, because the fallback is worked out from the old note and its current glide ratio. When
// it returns false, start is left unchanged.
bool Voice::glideStartFor (bool wasPending, std::array<double, 3>& start) const noexcept
{
    if (wasPending)
        start = glideStart;
    else if (hasPlayed)
        start = getOscillatorFrequencies();
    return wasPending || hasPlayed;
}

void Voice::startNote (int note, float velocity, std::uint32_t noteId) noexcept { startNoteFrom (note, velocity, noteId, false); }

void Voice::restartNote (std::uint64_t seed, int note, float velocity, std::uint32_t noteId,
                         const std::array<double, 3>* glideStartHz) noexcept
{
    startAfterReset (seed, glideStartHz, false, note, velocity, noteId);
}

// The glide start is handed over after the reset so that it survives it. For the same reason
// glideFrom should point to a copy, as the steal methods pass, and not into the voice's own state.
void Voice::startAfterReset (std::uint64_t seed, const std::array<double, 3>* glideFrom, bool played, int note,
                             float velocity, std::uint32_t noteId) noexcept
{
    reset (seed);
    if (glideFrom != nullptr)
    {
        setGlideStart ((*glideFrom)[0], (*glideFrom)[1], (*glideFrom)[2]);
        if (played)
        {
            hasPlayed = true;
            lastFrequency = (*glideFrom)[0];
        }
    }
    startNoteFrom (note, velocity, noteId, ! referenceBookkeeping);
}

void Voice::startNoteFrom (int note, float velocity, std::uint32_t noteId, bool layoutFresh) noexcept
{
    if (prepared == 0)
        return;
    // A velocity of zero or below, or one that is not finite, acts as a release, and a pending
    // glide start is kept for the next note.
    if (! std::isfinite (velocity) || velocity <= 0.0f)
    {
        releaseNote();
        return;
    }
    std::array<double, 3> start {};
    const bool glides = glideStartFor (glideStartPending, start);
    glideStartPending = false;
    noteFrequency = noteToHz (note);
    startGlide (glides ? &start : nullptr);
    velocityRampLeft = 0;
    velocityStep = 0.0;
    // A new note takes its velocity at once; only changeMonoNote ramps it.
    velocityLevel = velocityTarget = std::clamp (velocity, 0.0f, 1.0f);
    controlMoving = 1;
    pushPitch();

    // The seed depends only on note, voice index, voice seed and note id, so the same four values
    // give the units the same seeds again. Adding 1 keeps note 0 from multiplying its term to
    // zero, and the unit index below separates the units.
    const auto noteSeed = (static_cast<std::uint64_t> (static_cast<std::int64_t> (note) + 1) * 0xbf58476d1ce4e5b9ull)
                          ^ ((voiceIndex + 1) * kGoldenGamma) ^ voiceSeed ^ static_cast<std::uint64_t> (noteId);
    const auto z = splitMix64 (noteSeed);
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i].startNote (splitMix64 (((i + 1) * 0xd1b54a32d192ed03ull) ^ z));

    if (! layoutFresh)
        updateUnisonLayout (true);
    lastFrequency = noteFrequency;
    hasPlayed = true;
    for (auto& e : envelopes)
        e.noteOn();
    active = 1;
}

// Moves a sounding voice to another note without restarting its units. The start frequencies are
// read before noteFrequency is replaced, so a change in mid-glide continues from the pitch reached
// so far.
void Voice::changeMonoNote (int note, float velocity, bool retrigger) noexcept
{
    const auto start = getOscillatorFrequencies();
    noteFrequency = noteToHz (note);
    startGlide (&start);
    pushPitch();
    lastFrequency = noteFrequency;
    hasPlayed = true;
    velocityTarget = std::isfinite (velocity) ? std::clamp (velocity, 0.0f, 1.0f) : 0.0f;
    velocityRampLeft = velocityRampLength;
    // The ramp starts from the present level, even inside an earlier ramp: 0.4 to 0.8 over 8
    // samples adds 0.05 each.
    velocityStep = (static_cast<double> (velocityTarget) - velocityLevel) / velocityRampLength;
    controlMoving = 1;
    // A legato change ends here, leaving envelopes and one-shot players to run on.
    if (! retrigger)
        return;
    oneShotFadePending = true;
    for (auto& unitPlayers : oneShotPlayers)
        for (int k = 0; k < kOscillators; ++k)
            if (patch.oscillators[idx (k)].sourceMode == 2)
                unitPlayers[idx (k)].retrigger();
    for (auto& e : envelopes)
        e.noteOn();
    active = 1;
}

void Voice::retriggerNote (int note, float velocity, std::uint32_t noteId) noexcept
{
    if (prepared == 0)
        return;
    if (! std::isfinite (velocity) || velocity <= 0.0f)
        releaseNote();
    else if (active != 0 && envelopes[ampEnvelope].isActive())
        changeMonoNote (note, velocity, true);
    else
        startNote (note, velocity, noteId);
}

void Voice::legatoNote (int note, float velocity, std::uint32_t noteId) noexcept
{
    if (prepared == 0)
        return;
    if (! std::isfinite (velocity) || velocity <= 0.0f)
        releaseNote();
    else if (active != 0 && envelopes[ampEnvelope].isActive())
        changeMonoNote (note, velocity, false);
    else
        startNote (note, velocity, noteId);
}

// Replaces the voice's note: at once if it is silent, otherwise after a short fade-out during
// which the old note keeps its pitch and the new one waits in pending.
void Voice::stealNote (std::uint64_t seed, int note, float velocity, std::uint32_t noteId) noexcept
{
    if (prepared == 0)
        return;
    const bool wasPending = glideStartPending;
    glideStartPending = false;
    const auto& amp = envelopes[ampEnvelope];
    if (active == 0 || ! amp.isActive() || amp.getLevel() <= 0.0)
    {
        std::array<double, 3> start {};
        const bool glides = glideStartFor (wasPending, start) && start[0] > 0.0;
        startAfterReset (seed, glides ? &start : nullptr, true, note, velocity, noteId);
        return;
    }
    pending.seed = seed;
    pending.noteId = noteId;
    // The glide settings are stored with the note, because the patch may change before the fade
    // ends.
    pending.oscGlideSeconds = patch.oscGlideSeconds;
    pending.glideIndividual = patch.glideIndividual;
    pending.glideSeconds = patch.glideSeconds;
    pending.glideStart = glideStart;
    pending.glideStartPending = wasPending;
    pending.velocity = velocity;
    pendingNote = note;
    // A release that arrived for an earlier waiting note must not end this one.
    releasePending = 0;
    if (stealing != 0)
        return; // the newer note replaces the older one; the fade goes on
    stealFadeLeft = stealFadeLength;
    stealFadeGain = 1.0;
    stealing = 1;
    controlMoving = 1;
}

void Voice::finishSteal() noexcept
{
    // Worked from a local copy, as the swaps below write into it. The start frequencies are also
    // taken before the reset, so the glide leaves from where the old note stands at the end of its
    // fade.
    PendingNote next = pending;
    const bool glides = next.glideStartPending || hasPlayed;
    const auto start = next.glideStartPending ? next.glideStart : getOscillatorFrequencies();
    const bool releaseAgain = releasePending != 0;
    // Cleared before the new note starts, since releaseNote would otherwise record the release for
    // a steal that is already over.
    stealing = releasePending = 0;
    stealFadeLeft = 0;
    stealFadeGain = 1.0;
    // The note glides as the patch did when it was stolen; only startGlide reads these.
    const auto swapGlide = [this, &next]
    {
        std::swap (patch.glideIndividual, next.glideIndividual);
        std::swap (patch.glideSeconds, next.glideSeconds);
        std::swap (patch.oscGlideSeconds, next.oscGlideSeconds);
    };
    swapGlide();
    startAfterReset (next.seed, glides && start[0] > 0.0 ? &start : nullptr, false, pendingNote, next.velocity, next.noteId);
    // The second swap gives the patch its current glide settings back; without it the stored ones
    // would stay in force.
    swapGlide();
    // A key let go during the fade still gets its note, started and released straight away,
    // instead of one that hangs.
    if (releaseAgain && active != 0)
        releaseNote();
}

void Voice::releaseNote() noexcept
{
    if (active == 0)
        return;
    // During a steal the release applies to both notes: the envelopes of the fading one go off
    // now, and the waiting one is released by finishSteal.
    if (stealing != 0)
        releasePending = 1;
    for (auto& e : envelopes)
        e.noteOff();
}
} // namespace tarvelo::dsp
