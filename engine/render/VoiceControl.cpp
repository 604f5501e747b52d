/*
 * Gives every voice its own modulation sources, pitch bend and finished patch at control points
 * inside a block. beginBlock takes the block's settings first; a note start then goes through
 * setNoteSources and evaluateStart, while running voices are refreshed by
 * updateVoicesAtControlPoint, which controlChunkLength calls when a position is not yet done. Both
 * paths fill the voice's sources, evaluate its entry in patches and hand a final copy to the voice
 * bank. Smoothing counts ticks on the absolute sample clock, so its speed does not depend on how a
 * block is cut up.
 */
#include "engine/render/VoiceControl.h"

#include "engine/Random.h"
#include "engine/modulation/VoicePatchModulation.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
using S = ModulationSources;
constexpr std::int32_t kOneShotMode = 2;
constexpr float kBendSemitonesPerTick = 4.0f; // over 20 ms
// The source of each envelope level: amp, filter 1..3, ENV1, ENV2.
constexpr std::array<std::size_t, 6> kEnvelopeSources { S::kAmp, S::kFilterEnv1, S::kFilterEnv2, S::kFilterEnv3, S::kEnv1, S::kEnv2 };

// Maps the bipolar LFO value to 0..1: -1 gives 0, 0.5 gives 0.75. A value that is not finite
// becomes the centre, 0.5, which is an LFO at zero.
float lfoSource (float value) noexcept
{
    return std::isfinite (value) ? (std::clamp (value, -1.0f, 1.0f) + 1.0f) * 0.5f : 0.5f;
}

float unit (float value) noexcept { return std::isfinite (value) ? std::clamp (value, 0.0f, 1.0f) : 0.0f; }
} // namespace

// The all-ones scheduledPosition stands for no control point done yet, so the first moving chunk
// updates the voices. The block settings and One Note flags stay until the next beginBlock.
void VoiceControl::reset (std::uint64_t seed) noexcept
{
    engineSeed = seed;
    seeds.fill (0);
    channels.fill (1);
    tickCounter = 0;
    scheduledPosition = ~0ull;
    scheduledSerial = 0;
    bendTarget = bendSmoothed = 0.0f;
    layerBends.fill (0.0f);
    layerBendsActive = false;
    directCount = 0;
}

// One Note either plays its own layer sounds or the loaded sound, so layerSounds and roleRouting
// are never both true. An active key range switches role routing off.
void VoiceControl::beginBlock (const VoiceControlSettings& newSettings, std::uint64_t blockStartClock, float bendSemitones) noexcept
{
    settings = newSettings;
    blockClock = blockStartClock;
    bendTarget = std::isfinite (bendSemitones) ? bendSemitones : 0.0f;
    oneNoteActive = p.oneNote != nullptr && p.oneNote->isActive();
    const bool loadedSound = oneNoteActive && p.oneNote->playsLoadedSound();
    layerSounds = oneNoteActive && ! loadedSound;
    roleRouting = loadedSound && settings.oneNoteRoleRouting && ! settings.keyRangeActive;
}

bool VoiceControl::startPatchNeeded (int channel) const noexcept
{
    const bool loadedSoundRoles = oneNoteActive && ! layerSounds && settings.oneNoteRoleRouting;
    return settings.startPatchNeeded || settings.keyRangeActive || loadedSoundRoles || (layerSounds && layerChannel (channel));
}

// Derives the note's random seed from engine seed, voice, note and note id alone, so the same four
// values repeat the same seed. The channel is stored even without modulation, since bends and
// layer patches look it up.
void VoiceControl::setNoteSources (int v, int note, int channel, int noteId) noexcept
{
    const auto i = static_cast<std::size_t> (v & 7);
    channels[i] = std::clamp (channel, 1, 16);
    if (p.modulation == nullptr)
        return;
    // evaluateVoice allows cached results, so those of the voice's previous note have to go before
    // the new note's sources arrive.
    p.modulation->modulationMatrix().cache (v).invalidate();
    std::uint64_t state = engineSeed + static_cast<std::uint64_t> (v & 7);
    const std::uint64_t s = splitMix64Next (state);
    // The added 1 keeps note 0 and voice 0 from multiplying to zero and dropping out of the mix.
    std::uint64_t x = s ^ (static_cast<std::uint64_t> (std::clamp (note, 0, 127) + 1) * 0xBF58476D1CE4E5B9ull)
                    ^ (static_cast<std::uint64_t> ((v & 7) + 1) * 0x9E3779B97F4A7C15ull)
                    ^ static_cast<std::uint64_t> (static_cast<std::uint32_t> (noteId));
    seeds[i] = splitMix64Next (x);
    p.modulation->sources().voice (v).setNote (note, seeds[i]);
}

// Writes raw values and targets first, then moves the smoothed wheel, macros and aftertouch. A
// start copies the targets, so a new note does not glide in from the values of the voice's last
// one.
void VoiceControl::updateSources (int v, std::uint64_t position, float velocity, std::uint64_t elapsed, bool atStart) noexcept
{
    auto& s = p.modulation->sources().voice (v);
    s[S::kLfo1] = lfoSource (p.lfos->valueAt (0, position));
    s[S::kLfo2] = lfoSource (p.lfos->valueAt (1, position));
    s[S::kLfo3] = lfoSource (p.lfos->valueAt (2, position));
    const auto levels = voices != nullptr ? voices->sourceLevels (v) : VoiceSourceLevels {};
    for (std::size_t e = 0; e < kEnvelopeSources.size(); ++e)
        s[kEnvelopeSources[e]] = unit (levels.envelopes[e]);
    if (! atStart)
        velocity = levels.velocity; // ramps during a legato change
    // A velocity of 0 leaves the stored one alone; without a voice bank the default levels report
    // 0, and the note keeps the velocity of its start.
    if (velocity > 0.0f)
        s[S::kVelocity] = unit (velocity);
    const auto& controllers = p.midi->controllers();
    s[S::kModWheelTarget] = unit (controllers.modWheel);
    const auto& macros = p.modulation->macroValues();
    for (std::size_t m = 0; m < 4; ++m)
        s[S::kMacroTarget1 + m] = unit (macros[m]);
    const auto c = static_cast<std::size_t> (std::clamp (channels[static_cast<std::size_t> (v & 7)], 1, 16) - 1);
    // Once aftertouchSeen is set for the channel, only the pressure of the voice's own note counts
    // and channel pressure is ignored. A pressure of 127 gives 1 before the amount is applied.
    const float pressure = (controllers.aftertouchSeen[c] != 0 ? controllers.polyAftertouch[c][static_cast<std::size_t> (s.note & 127)]
                                                                : controllers.channelPressure[c]) / 127.0f;
    s[S::kAftertouchTarget] = unit (pressure * p.modulation->aftertouchAmount());
    if (atStart)
    {
        s[S::kModWheel] = s[S::kModWheelTarget];
        s[S::kAftertouch] = s[S::kAftertouchTarget];
        for (std::size_t m = 0; m < 4; ++m)
            s[S::kMacro1 + m] = s[S::kMacroTarget1 + m];
        return;
    }
    if (settings.snapMacros)
        for (std::size_t m = 0; m < 4; ++m)
            s[S::kMacro1 + m] = s[S::kMacroTarget1 + m];
    // Several updates can fall into one tick, for example after a note start; smoothing again
    // there would move the values too fast.
    if (elapsed == 0)
        return;
    // elapsed one-pole steps at once: 1 - (1 - c)^elapsed of the distance
    const auto steps = static_cast<float> (elapsed);
    // With c = 0.5 and two elapsed ticks the value covers 1 - 0.5 * 0.5 = 0.75 of the distance,
    // the same as two single steps.
    const auto towards = [&s, steps] (std::size_t value, std::size_t target, float c)
    { s[value] += (s[target] - s[value]) * (1.0f - std::pow (1.0f - c, steps)); };
    towards (S::kModWheel, S::kModWheelTarget, s.smoothingCoefficients[0]);
    for (std::size_t m = 0; m < 4; ++m)
        towards (S::kMacro1 + m, S::kMacroTarget1 + m, s.smoothingCoefficients[1]);
    towards (S::kAftertouch, S::kAftertouchTarget, s.smoothingCoefficients[2]);
}

void VoiceControl::evaluateVoice (int v, std::uint64_t position, bool withLfos) noexcept
{
    VoicePatchRequest request;
    request.voice = v & 7;
    request.sources = &p.modulation->sources().voice (v);
    for (std::size_t k = 0; k < 3 && withLfos; ++k)
        request.lfoRoutes[k] = { p.lfos->valueAt (k, position), p.lfos->depth (k), p.lfos->destination (k),
                                 p.pitchSnaps != nullptr ? (*p.pitchSnaps)[k] : 0 };
    request.allowCache = true;
    request.sampleClock = blockClock + position;
    const int channel = channels[static_cast<std::size_t> (v & 7)];
    if (layerSounds && layerChannel (channel))
    {
        // layerPatch is one buffer shared by all voices: it starts as the common patch, takes the
        // channel's layer values and holds only until the next layer voice is evaluated.
        layerPatch = *p.patch;
        p.oneNote->fillLayerVoicePatch (channel, layerPatch);
        request.layerPatch = &layerPatch;
    }
    const VoiceModulationContext context { *p.patch, p.modulation->base(), p.modulation->modulationMatrix(), *p.flags };
    auto& patch = patches[static_cast<std::size_t> (v & 7)];
    if (updateVoicePatch (patch, context, request))
        ++directCount;
    // Works on the finished modulated patch, so it has to follow updateVoicePatch, which would
    // otherwise write over it.
    if (roleRouting)
        applyOneNoteRoleRouting (channel, patch);
}

// Controller events up to the start position are applied first, so the note starts with the wheel
// and pressure valid at that sample. If a needed part is null, no patch is handed over.
void VoiceControl::evaluateStart (int v, const VoiceNote& note, float velocity, int position, PatchTake take) noexcept
{
    if (p.modulation == nullptr || p.lfos == nullptr || p.midi == nullptr || p.patch == nullptr || p.flags == nullptr)
        return;
    const auto at = static_cast<std::uint64_t> (std::max (position, 0));
    p.midi->applyControllerEvents (position);
    updateSources (v, at, velocity, 0, true);
    evaluateVoice (v, at, true);
    applyFinalPatch (v, note, take);
}

// Changes a copy, so switched-off glide, forced one-shot mode and key-range muting do not leak
// into patches or the common patch. Voices without modulation or a One Note shape of their own
// take the common patch.
void VoiceControl::applyFinalPatch (int v, const VoiceNote& note, PatchTake take) noexcept
{
    if (voices == nullptr)
        return;
    const bool ownPatch = (p.flags != nullptr && p.flags->perVoiceModulationActive) || oneNoteShapes (note.channel);
    const auto& source = ownPatch || p.patch == nullptr ? patches[static_cast<std::size_t> (v & 7)] : *p.patch;
    VoicePatch patch = take.withoutGlide ? withGlideOff (source) : source;
    for (std::size_t n = 0; n < 3; ++n)
    {
        if (settings.oneShotForced[n])
            patch.oscillators[n].sourceMode = kOneShotMode;
        const auto key = static_cast<float> (note.note);
        // Both limits belong to the range: with 60..72, notes 60 and 72 sound and 59 gets level 0
        // for that oscillator.
        if (settings.keyRangeActive && (key < settings.keyLow[n] || key > settings.keyHigh[n]))
            patch.oscillators[n].level = 0.0;
    }
    if (take.beforeReset)
        voices->setPatchBeforeReset (v, patch);
    else
        voices->setPatch (v, patch);
}

// The smoothed bend counts as well as its target: after the wheel returns to 0, updates must go on
// until the voices have reached 0 too.
bool VoiceControl::moving() const noexcept
{
    const bool perVoice = p.flags != nullptr && p.flags->perVoiceModulationActive;
    const bool bendMessage = p.midi != nullptr && p.midi->controllers().pitchBendSeen;
    return perVoice || bendMessage || bendTarget != 0.0f || bendSmoothed != 0.0f || layerBendsActive;
}

// Limits each bend to 4 semitones per 20 ms in a straight line. At 48000 Hz that is 960 samples,
// so 240 elapsed samples allow 1 semitone, and zero elapsed ticks allow no movement.
void VoiceControl::smoothBends (std::uint64_t elapsed) noexcept
{
    const float f = static_cast<float> (elapsed) * static_cast<float> (kTick) / (static_cast<float> (rate) * 0.02f) * kBendSemitonesPerTick;
    bendSmoothed += std::clamp (bendTarget - bendSmoothed, -f, f);
    const auto& targets = p.midi->controllers().layerBends;
    layerBendsActive = false;
    for (std::size_t l = 0; l < layerBends.size(); ++l)
    {
        const float target = std::isfinite (targets[l]) ? targets[l] : 0.0f;
        layerBends[l] += std::clamp (target - layerBends[l], -f, f);
        layerBendsActive = layerBendsActive || target != 0.0f || layerBends[l] != 0.0f;
    }
}

// Returns how many samples may be rendered before the next control point. With nothing moving that
// is the whole stretch; the minimum of 1 keeps the render loop advancing.
int VoiceControl::controlChunkLength (int position, int maxLength, std::uint64_t noteStartSerial,
                                      const std::array<VoiceNote, kNumVoices>& notes) noexcept
{
    if (! moving() || p.lfos == nullptr)
        return std::max (1, maxLength);
    const int at = std::max (position, 0);
    const auto c = static_cast<int> (p.lfos->samplesToNextControlPoint (static_cast<std::uint64_t> (at)));
    // Skips a point that is already done, such as position 0 after the block's sync. A changed
    // note serial at the same position still triggers the update.
    if (blockClock + static_cast<std::uint64_t> (at) != scheduledPosition || noteStartSerial != scheduledSerial)
        updateVoicesAtControlPoint (at, noteStartSerial, notes);
    return std::max (1, std::min (c, maxLength));
}

void VoiceControl::updateVoicesAtControlPoint (int position, std::uint64_t noteStartSerial, const std::array<VoiceNote, kNumVoices>& notes) noexcept
{
    if (p.modulation == nullptr || p.lfos == nullptr || p.midi == nullptr || p.patch == nullptr || p.flags == nullptr)
        return;
    const auto at = static_cast<std::uint64_t> (std::max (position, 0));
    scheduledPosition = blockClock + at;
    scheduledSerial = noteStartSerial;
    p.midi->applyControllerEvents (position);

    const std::uint64_t t = (blockClock + at) / kTick;
    std::uint64_t elapsed = 0;
    if (tickCounter < t)
    {
        // The counter jumps to the current tick even when the step is capped, so the ticks beyond
        // the cap are dropped and not caught up later. A clock behind the counter gives no elapsed
        // ticks.
        elapsed = std::min (t - tickCounter, kMaxElapsedTicks);
        tickCounter = t;
    }
    smoothBends (elapsed);

    for (int v = 0; v < kNumVoices; ++v)
    {
        const int channel = channels[static_cast<std::size_t> (v)];
        if (voices != nullptr)
            voices->setPitchBend (v, bendSmoothed + (layerChannel (channel) ? layerBends[static_cast<std::size_t> (channel - 1)] : 0.0f));
        updateSources (v, at, 0.0f, elapsed, false);
    }
    const bool perVoice = p.flags->perVoiceModulationActive;
    // Without per-voice modulation the patches stay the same within a block, so only position 0
    // hands them over; later points update just bends and sources.
    if (! perVoice && at > 0)
        return;
    for (int v = 0; v < kNumVoices; ++v)
    {
        evaluateVoice (v, at, perVoice);
        const auto& n = notes[static_cast<std::size_t> (v)];
        // A released voice that still sounds needs its patch to keep moving; only voices that are
        // both inactive and finished are left out.
        if (voices != nullptr && (n.active || ! voices->isFinished (v)))
            applyFinalPatch (v, n);
    }
}
} // namespace tarvelo::dsp
