// The fast voice kernels against the reference ones over a table of patches, note scripts and
// sample rates. The oscillator shortcuts (unheard units skipped, the selected shape alone, saws
// in lanes) must not change a single bit; the bare ladder cores' fast tanh may differ from the library's by at
// most -120 dB relative to the signal, and where no bare core runs (vintage, Soviet, light CPU)
// nothing may change.
#include "engine/voice/Voice.h"

#include "engine/voice/LaneKernels.h"

#include "engine/voice/VoiceHarness.h"
#include "engine/voice/oneshot/Sample.h"
#include "support/HeavyVoicePatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr std::uint64_t kBlock = 256;
constexpr int kBlocks = 48;

enum class Match
{
    bitIdentical,
    within120Db
};

using Script = std::function<void (VoiceHarness&, VoicePatch&, int block)>;

struct Case
{
    std::string name;
    VoicePatch patch;
    int voices = 1;
    Match reference = Match::within120Db; // fast against every reference kernel
    Script script = {};
    bool light = false;
    bool oneShots = false;
    int buses = 1;
    std::uint64_t split = 0; // each block as two render calls, the first this long, midBlock between
    Script midBlock = {};
};

std::shared_ptr<oneshot::Sample> stereoSample()
{
    auto audio = std::make_shared<oneshot::AudioData>();
    for (int n = 0; n < 24000; ++n)
    {
        audio->left.push_back (static_cast<float> (0.5 * std::sin (0.031 * n)));
        audio->right.push_back (static_cast<float> (0.4 * std::sin (0.017 * n)));
    }
    auto sample = std::make_shared<oneshot::Sample>();
    sample->audio = audio;
    sample->rate = 44100.0;
    return sample;
}

VoicePatch unisonPatch (int voices, double detune, double spread)
{
    VoicePatch p;
    for (auto& o : p.oscillators)
    {
        o.unisonVoices = voices;
        o.unisonDetune = detune;
        o.spread = spread;
    }
    p.drift = 0.3;
    return p;
}

VoicePatch withFilter (int mode, bool vintage, double resonance)
{
    VoicePatch p = unisonPatch (2, 0.3, 20.0);
    p.filter1Mode = mode;
    p.filter1Vintage = vintage;
    p.filter1Resonance = resonance;
    p.filter1Drive = 6.0;
    p.filter1Cutoff = 1500.0;
    return p;
}

VoicePatch withPathC (int mode)
{
    VoicePatch p;
    p.oscToFilter3 = { false, true, true };
    p.filter3Mode = mode;
    p.filter3Resonance = 0.6;
    p.filter3Drive = 4.0;
    p.filter3Cutoff = 900.0;
    return p;
}

void setPatch (VoiceHarness& h, const VoicePatch& p)
{
    for (int v = 0; v < 8; ++v)
        h.voice (v).applyPatch (p, false);
}

// Every case starts its voices in block 0 and releases them two thirds in.
void playVoices (VoiceHarness& h, int voices, int block)
{
    for (int v = 0; v < voices; ++v)
        if (block == 0)
            h.start (v, 43 + 5 * v, 0.9f, static_cast<std::uint32_t> (v + 1));
        else if (block == 2 * kBlocks / 3)
            h.voice (v).releaseNote();
}

// Voice v released when `release`, else retriggered on the note when `retrigger`.
void releaseOrRetrigger (VoiceHarness& h, int v, bool release, bool retrigger, int note, float velocity, std::uint32_t noteId)
{
    if (release)
        h.voice (v).releaseNote();
    else if (retrigger)
        h.voice (v).retriggerNote (note, velocity, noteId);
}

// A note restart as the event loop runs it: the patch with glide, then again without glide for a
// poly note that must not glide (an idle voice at once when foldIdle), then reset and start.
void restartWithPatch (VoiceHarness& h, int v, const VoicePatch& p, bool noGlide, bool foldIdle, int note,
                       std::uint32_t noteId, const std::array<double, 3>* glideHz)
{
    auto& voice = h.voice (v);
    const VoicePatch withoutGlide = withGlideOff (p);
    const bool once = noGlide && foldIdle && voice.isFinished();
    voice.setPatchBeforeReset (once ? withoutGlide : p);
    if (noGlide && ! once)
        voice.setPatchBeforeReset (withoutGlide);
    voice.restartNote (VoiceHarness::seedFor (static_cast<std::uint64_t> (v)) ^ noteId, note, 0.5f + 0.05f * static_cast<float> (noteId % 9),
                       noteId, glideHz);
}

// Patch change n between notes: unison layout, filter models, envelopes and their sources,
// routing, glide, shapes and levels in turn.
void changeBetweenNotes (VoicePatch& p, int n)
{
    auto& o = p.oscillators[static_cast<std::size_t> (n / 8) % 3];
    switch (n % 8)
    {
        case 0: o.unisonVoices = o.unisonVoices == 1 ? 5 : 1; o.spread = 10.0 * (n % 5); break;
        case 1: p.filter1Mode = (p.filter1Mode + 1) % 3; p.filter2Mode = n % 16 == 1 ? 1 : 0; break;
        case 2: p.filter1Vintage = ! p.filter1Vintage; p.filter2Vintage = n % 3 == 0; break;
        case 3: p.ampEnv.attack = 0.001f * static_cast<float> (1 + n % 4); p.filter1Env.decay = 0.004f * static_cast<float> (1 + n % 3); break;
        case 4: p.filter2EnvSource = p.filter2EnvSource == 2 ? 4 : 2; p.oscFilterRoute[static_cast<std::size_t> (n % 3)] ^= 1; break;
        case 5: p.oscToFilter3[static_cast<std::size_t> (n % 3)] = ! p.oscToFilter3[static_cast<std::size_t> (n % 3)]; p.filter3Mode = n % 10; break;
        case 6: p.glideSeconds = p.glideSeconds > 0.0 ? 0.0 : 0.006; p.glideIndividual = n % 12 == 6; p.oscGlideSeconds = { 0.004, 0.0, 0.009 }; break;
        default: o.type = (o.type + 3) % 8; o.level = o.level > 0.0 ? 0.0 : 0.7; o.pan = 0.1 * (n % 7) - 0.3; break;
    }
}

// Note starts between blocks: idle voices 3..7 restarted (some gliding from given pitches),
// sounding voices 0..2 stolen or restarted, and released ones falling idle, the patch changing
// before each; with movesBuses the oscillators move between one, two and three buses.
Script noteStarts (bool foldIdle, bool movesBuses = false)
{
    return [foldIdle, movesBuses] (VoiceHarness& h, VoicePatch& p, int block) {
        if (block == 0)
            return;
        if (movesBuses && block % 7 == 5)
            for (int v = 0; v < 8; ++v)
                h.voice (v).setFxBusRouting ({ 0, 1, 2 }, static_cast<std::uint64_t> (1 + (block / 7) % 3));
        changeBetweenNotes (p, block);
        const int idle = 3 + block % 5, sounding = block % 3;
        const auto id = static_cast<std::uint32_t> (3000 + block);
        const std::array<double, 3> from { 180.0 + block, 260.0, 95.0 };
        switch (block % 4)
        {
            case 0: restartWithPatch (h, idle, p, block % 8 == 0, foldIdle, 50 + block % 12, id, block % 3 == 0 ? &from : nullptr); break;
            case 1:
                h.voice (sounding).setPatch (p);
                h.voice (sounding).stealNote (VoiceHarness::seedFor (7) ^ id, 40 + block % 9, 0.8f, id);
                break;
            case 2: restartWithPatch (h, sounding, p, true, foldIdle, 45 + block % 7, id, block % 6 == 2 ? &from : nullptr); break;
            default:
                h.voice (idle).releaseNote();
                h.voice ((idle + 2) % 8).stealNote (VoiceHarness::seedFor (5) ^ id, 60 + block % 5, 0.6f, id);
                break;
        }
    };
}

std::vector<Case> cases()
{
    std::vector<Case> c;
    c.push_back ({ "Default", {}, 1 });
    c.push_back ({ "DefaultEightVoices", {}, 8 });
    c.push_back ({ "Heavy", testing::heavyVoicePatch (false), 8, Match::bitIdentical });
    c.push_back ({ "HeavyBothFilters", testing::heavyVoicePatch (true), 8, Match::bitIdentical });
    c.push_back ({ "Unison2", unisonPatch (2, 0.4, 30.0), 2 });
    c.push_back ({ "Unison8", unisonPatch (8, 0.7, 50.0), 3 });
    c.push_back ({ "LadderResonant", withFilter (0, false, 0.95), 2 });
    c.push_back ({ "LadderVintage", withFilter (0, true, 0.6), 2, Match::bitIdentical });
    c.push_back ({ "SovietLowPass", withFilter (1, false, 0.7), 2, Match::bitIdentical });
    c.push_back ({ "SovietBandPass", withFilter (2, false, 0.7), 2, Match::bitIdentical });
    c.push_back ({ "PathCModes", withPathC (3), 2 });
    c.push_back ({ "PathCNotch", withPathC (7), 2 });
    {
        VoicePatch p = unisonPatch (3, 0.5, 25.0);
        p.oscillators[0].sourceMode = 1;
        p.oscillators[0].wavetableIndex = 2;
        p.oscillators[1].sourceMode = 1;
        p.oscillators[1].wavetablePosition = 0.6f;
        c.push_back ({ "Wavetables", p, 3 });
    }
    {
        VoicePatch p = unisonPatch (2, 0.3, 10.0);
        p.oscillators[1].sourceMode = 2;
        Case oneShot { "OneShots", p, 2 };
        oneShot.oneShots = true;
        c.push_back (oneShot);
    }
    {
        Case light { "LightCpu", unisonPatch (8, 0.5, 40.0), 4, Match::bitIdentical };
        light.light = true;
        c.push_back (light);
    }
    {
        Case lightOn { "LightCpuSwitchedOn", unisonPatch (4, 0.5, 40.0), 3 };
        lightOn.script = [] (VoiceHarness& h, VoicePatch&, int block) {
            if (block == 10)
                for (int v = 0; v < 8; ++v)
                    h.voice (v).setLightCpuMode (true);
        };
        c.push_back (lightOn);
    }
    {
        // Steal fades that end while the light CPU fade still moves (stolen as it switches), and ones
        // that end with it at rest in either mode (stolen blocks later).
        Case lightSteals { "StealsUnderLightCpuSwitches", unisonPatch (4, 0.5, 40.0), 4 };
        lightSteals.script = [] (VoiceHarness& h, VoicePatch&, int block) {
            const int phase = block % 8;
            if (phase != 1 && phase != 4)
                return;
            for (int v = 0; v < 4; ++v)
            {
                if (phase == 1)
                    h.voice (v).setLightCpuMode (block % 16 == 1);
                if ((v < 2) == (phase == 1))
                    h.voice (v).stealNote (VoiceHarness::seedFor (static_cast<std::uint64_t> (block * 4 + v)),
                                           50 + (block + v) % 12, 0.7f, static_cast<std::uint32_t> (2100 + block * 4 + v));
            }
        };
        c.push_back (lightSteals);
    }
    {
        Case unison { "UnisonCountChangesMidNote", unisonPatch (8, 0.6, 45.0), 2 };
        unison.script = [] (VoiceHarness& h, VoicePatch& p, int block) {
            if (block % 6 != 3)
                return;
            const std::array<int, 3> counts { 2, 8, 1 };
            for (std::size_t k = 0; k < 3; ++k)
                p.oscillators[k].unisonVoices = counts[(k + static_cast<std::size_t> (block / 6)) % 3];
            setPatch (h, p);
        };
        c.push_back (unison);
    }
    {
        Case level { "LevelAndShapeChangeMidNote", unisonPatch (3, 0.4, 20.0), 2 };
        level.script = [] (VoiceHarness& h, VoicePatch& p, int block) {
            if (block % 5 != 2)
                return;
            auto& o = p.oscillators[static_cast<std::size_t> (block / 5) % 3];
            o.level = o.level > 0.0 ? 0.0 : 0.8;
            o.type = (o.type + 3) % 8;
            setPatch (h, p);
        };
        c.push_back (level);
    }
    {
        // Units of three heard saws render together; a level at 0 or another shape takes a unit
        // out of that path and back, with drift moving every increment.
        VoicePatch p = unisonPatch (3, 0.5, 35.0);
        for (auto& o : p.oscillators)
            o.type = static_cast<int> (OscillatorShape::saw);
        Case saws { "AllSawsInAndOutOfLanes", p, 5 };
        saws.script = [] (VoiceHarness& h, VoicePatch& q, int block) {
            if (block % 4 != 2)
                return;
            auto& o = q.oscillators[static_cast<std::size_t> (block / 4) % 3];
            if (block % 8 == 2)
                o.level = o.level > 0.0 ? 0.0 : 0.7;
            else
                o.type = static_cast<int> (o.type == static_cast<int> (OscillatorShape::saw) ? OscillatorShape::triangle
                                                                                             : OscillatorShape::saw);
            setPatch (h, q);
        };
        c.push_back (saws);
    }
    {
        // No drift: units nobody hears take each render call's samples as one run, while the voice
        // is steady; the glide and the unison and level changes make it unsteady now and then.
        VoicePatch p;
        p.glideSeconds = 0.03;
        Case glide { "SteadyRunsAroundGlides", p, 4 };
        glide.script = [] (VoiceHarness& h, VoicePatch&, int block) {
            if (block % 9 == 4)
                for (int v = 0; v < 4; ++v)
                    h.voice (v).legatoNote (50 + 3 * v + block % 5, 0.8f, static_cast<std::uint32_t> (200 + block));
        };
        c.push_back (glide);
        Case unison { "SteadyRunsAsUnisonAndLevelsChange", unisonPatch (2, 0.5, 30.0), 3 };
        unison.patch.drift = 0.0;
        unison.patch.oscillators[1].type = static_cast<int> (OscillatorShape::pinkNoise);
        unison.patch.oscillators[2].type = static_cast<int> (OscillatorShape::whiteNoise);
        unison.script = [] (VoiceHarness& h, VoicePatch& q, int block) {
            if (block % 4 != 1)
                return;
            const std::array<int, 4> counts { 8, 1, 5, 3 };
            for (std::size_t k = 0; k < 3; ++k)
            {
                q.oscillators[k].unisonVoices = counts[(k + static_cast<std::size_t> (block / 4)) % 4];
                q.oscillators[k].level = block % 12 == 9 ? 0.0 : 0.6;
            }
            setPatch (h, q);
        };
        c.push_back (unison);
    }
    {
        // No drift, saws only: a steady voice renders its units ahead in chunks; glides, steals and
        // a level at 0 make a voice unsteady now and then, and releases end voices mid-chunk.
        VoicePatch p = unisonPatch (3, 0.5, 35.0);
        p.drift = 0.0;
        p.glideSeconds = 0.01;
        for (auto& o : p.oscillators)
            o.type = static_cast<int> (OscillatorShape::saw);
        Case runs { "SawRunsAroundGlidesStealsAndLevels", p, 6 };
        runs.script = [] (VoiceHarness& h, VoicePatch& q, int block) {
            if (block % 7 == 3)
                h.voice (block % 6).legatoNote (45 + block % 11, 0.7f, static_cast<std::uint32_t> (300 + block));
            if (block % 9 == 5)
                h.voice ((block + 2) % 6).stealNote (VoiceHarness::seedFor (static_cast<std::uint64_t> (block)),
                                                     52 + block % 7, 0.8f, static_cast<std::uint32_t> (400 + block));
            if (block % 10 == 6)
            {
                auto& o = q.oscillators[static_cast<std::size_t> (block / 10) % 3];
                o.level = o.level > 0.0 ? 0.0 : 0.7;
                setPatch (h, q);
            }
        };
        c.push_back (runs);
        Case light { "SawRunsLightCpu", p, 3, Match::bitIdentical };
        light.light = true;
        c.push_back (light);
    }
    {
        // Steady voices render drifting units ahead a chunk at a time; a voice that ends mid-chunk
        // must leave its units' drift and noise where they were, as its next note shows.
        VoicePatch p = unisonPatch (2, 0.4, 20.0);
        p.oscillators[2].type = static_cast<int> (OscillatorShape::whiteNoise);
        Case again { "AheadUnitsEndAndPlayAgain", p, 4 };
        again.script = [] (VoiceHarness& h, VoicePatch&, int block) {
            for (int v = 0; v < 4; ++v)
                if (block == 12 + v)
                    h.voice (v).releaseNote();
                else if (block == 22 + v)
                    h.voice (v).startNote (47 + 4 * v, 0.8f, static_cast<std::uint32_t> (50 + v));
        };
        c.push_back (again);
    }
    {
        // Units rendered ahead in lanes: every shape and pulse width, noise, unison 1, 2 and 8,
        // drift at rest, on and at control rate, and shapes and levels changing mid-note.
        const auto shaped = [] (int voices, double drift, std::array<OscillatorShape, 3> shapes) {
            VoicePatch p = unisonPatch (voices, 0.45, 25.0);
            p.drift = drift;
            for (std::size_t k = 0; k < 3; ++k)
                p.oscillators[k].type = static_cast<int> (shapes[k]);
            return p;
        };
        using S = OscillatorShape;
        c.push_back ({ "AheadPulsesAndSine", shaped (1, 0.0, { S::wide, S::narrow, S::sine }), 4 });
        c.push_back ({ "AheadDriftingShapes", shaped (2, 0.5, { S::square, S::triangle, S::sine }), 3 });
        c.push_back ({ "AheadNoiseAndPulses", shaped (8, 0.2, { S::whiteNoise, S::pinkNoise, S::narrow }), 2 });
        Case light { "AheadLightCpuShapes", shaped (3, 0.6, { S::triangle, S::wide, S::pinkNoise }), 3, Match::bitIdentical };
        light.light = true;
        c.push_back (light);
        Case cycle { "AheadShapesCycleMidNote", shaped (1, 0.3, { S::triangle, S::saw, S::square }), 4 };
        cycle.script = [] (VoiceHarness& h, VoicePatch& q, int block) {
            if (block % 3 != 1)
                return;
            for (std::size_t k = 0; k < 3; ++k)
                q.oscillators[k].type = (q.oscillators[k].type + 1 + static_cast<int> (k)) % kNumOscillatorShapes;
            auto& o = q.oscillators[static_cast<std::size_t> (block / 3) % 3];
            o.level = o.level > 0.0 ? 0.0 : 0.6;
            o.unisonVoices = 1 + (block / 3) % 8;
            setPatch (h, q);
        };
        c.push_back (cycle);
    }
    {
        VoicePatch p = unisonPatch (2, 0.3, 15.0);
        p.filter1Resonance = 0.8;
        p.filter2Mode = 1;
        p.oscFilterRoute = { 0, 1, 0 };
        Case sweep { "CutoffSweeps", p, 3 };
        sweep.script = [] (VoiceHarness& h, VoicePatch& q, int block) {
            q.filter1Cutoff = 100.0 * std::pow (1.09, block);
            q.filter2Cutoff = 12000.0 / std::pow (1.07, block);
            q.filter1EnvAmount = block % 2 == 0 ? 40.0 : -30.0;
            setPatch (h, q);
        };
        c.push_back (sweep);
    }
    {
        Case steals { "EightVoicesWithSteals", unisonPatch (3, 0.4, 30.0), 8 };
        steals.script = [] (VoiceHarness& h, VoicePatch&, int block) {
            if (block > 0 && block % 4 == 0)
            {
                const int v = (block / 4) % 8;
                h.voice (v).stealNote (VoiceHarness::seedFor (static_cast<std::uint64_t> (block)), 50 + block % 19, 0.7f,
                                       static_cast<std::uint32_t> (100 + block));
            }
        };
        c.push_back (steals);
    }
    {
        // Models first used mid-note: path B gets an oscillator, the Soviet and vintage models come
        // in and leave, while voices are stolen. Each filter starts from reset when first used.
        VoicePatch p = withFilter (0, false, 0.6);
        p.filter2Mode = 1;
        p.filter2Resonance = 0.5;
        p.filter2Cutoff = 2500.0;
        Case models { "ModelsSwitchedOnMidNoteWithSteals", p, 8 };
        models.script = [] (VoiceHarness& h, VoicePatch& q, int block) {
            if (block > 0 && block % 3 == 0)
            {
                const int v = (block / 3) % 8;
                h.voice (v).stealNote (VoiceHarness::seedFor (static_cast<std::uint64_t> (block)), 47 + block % 17, 0.8f,
                                       static_cast<std::uint32_t> (200 + block));
            }
            if (block % 5 != 2)
                return;
            q.oscFilterRoute = { 0, (block / 5) % 2, 1 - (block / 5) % 2 };
            q.filter1Mode = (block / 5) % 3;
            q.filter1Vintage = (block / 10) % 2 == 1;
            q.filter2Mode = 2 - (block / 5) % 3;
            setPatch (h, q);
        };
        c.push_back (models);
    }
    // Control step: voices that settle step only their envelopes; steal fades split the block.
    {
        // Every voice restruck at every block, some released first so that a short release ends
        // the fade early; the fade and the restarted note take the units' fast paths.
        VoicePatch p = unisonPatch (3, 0.4, 30.0);
        p.drift = 0.0;
        p.ampEnv.release = 0.001f;
        p.glideSeconds = 0.004;
        Case restruck { "EightVoicesRestruckEveryBlock", p, 8 };
        restruck.script = [] (VoiceHarness& h, VoicePatch&, int block) {
            if (block == 0)
                return;
            for (int v = 0; v < 8; ++v)
            {
                if ((block + v) % 4 == 0)
                    h.voice (v).releaseNote();
                h.voice (v).stealNote (VoiceHarness::seedFor (static_cast<std::uint64_t> (block * 8 + v)),
                                       45 + (block * 3 + v * 5) % 24, 0.5f + 0.05f * static_cast<float> (v),
                                       static_cast<std::uint32_t> (1000 + block * 8 + v));
                if ((block + v) % 5 == 0)
                    h.voice (v).releaseNote();
            }
        };
        c.push_back (restruck);
    }
    for (const float sustain : { 0.0f, 1.0f })
    {
        // Curved stages shorter than a block, sustain held, changed and released, releases retimed.
        VoicePatch p = unisonPatch (2, 0.3, 20.0);
        p.ampEnv = { 0.002f, 0.003f, sustain, 0.004f, 0.6f, -0.7f, 0.3f };
        p.filter1Env = { 0.001f, 0.006f, sustain, 0.002f, -0.4f, 0.5f, -1.0f };
        p.filter1EnvAmount = 60.0;
        p.filter2Env = { 0.0f, 0.004f, 1.0f - sustain, 0.003f, 1.0f, 0.0f, 0.2f };
        p.filter2Mode = 1;
        p.filter2EnvAmount = -40.0;
        p.oscFilterRoute = { 0, 1, 0 };
        Case envelopes { sustain > 0.0f ? "EnvelopesSustainOne" : "EnvelopesSustainZero", p, 4 };
        envelopes.script = [sustain] (VoiceHarness& h, VoicePatch& q, int block) {
            const int v = block % 4;
            if (block == 0 || block % 3 == 1)
            {
                q.ampEnv.sustain = block % 2 == 0 ? sustain : 0.5f;
                q.ampEnv.release = block % 6 == 1 ? 0.02f : 0.004f;
                setPatch (h, q);
            }
            releaseOrRetrigger (h, v, block % 5 == 2, block % 5 == 4, 48 + block % 12, 0.7f, static_cast<std::uint32_t> (600 + block));
        };
        c.push_back (envelopes);
    }
    {
        // Glides of the whole voice and of each oscillator, mono retriggers with velocity ramps.
        VoicePatch p = unisonPatch (2, 0.4, 25.0);
        p.drift = 0.0;
        p.glideIndividual = true;
        p.oscGlideSeconds = { 0.002, 0.02, 0.0 };
        Case glides { "GlidesAndVelocityRamps", p, 3 };
        glides.script = [] (VoiceHarness& h, VoicePatch& q, int block) {
            if (block % 8 == 5)
            {
                q.glideIndividual = ! q.glideIndividual;
                q.glideSeconds = 0.003 * (block % 3);
                setPatch (h, q);
            }
            const int v = block % 3;
            if (block % 2 == 1)
                h.voice (v).retriggerNote (50 + block % 9, 0.3f + 0.02f * static_cast<float> (block % 10),
                                           static_cast<std::uint32_t> (700 + block));
            else if (block % 4 == 2)
                h.voice (v).legatoNote (40 + block % 13, 0.9f, static_cast<std::uint32_t> (800 + block));
        };
        c.push_back (glides);
    }
    {
        VoicePatch p = withFilter (0, false, 0.5);
        p.filter2Mode = 1;
        p.oscFilterRoute = { 0, 1, 0 };
        p.oscToFilter3 = { false, false, true };
        Case buses { "ThreeBuses", p, 3 };
        buses.buses = 3;
        c.push_back (buses);
    }
    {
        // Panned oscillators on three buses: every ladder channel runs on its own, 48 jobs a sample.
        VoicePatch p = withFilter (0, false, 0.4);
        p.oscillators[0].pan = -0.8;
        p.oscillators[1].pan = 0.6;
        p.oscillators[2].pan = 0.3;
        p.filter2Mode = 0;
        p.oscFilterRoute = { 0, 1, 1 };
        Case full { "EightVoicesThreeBusesPanned", p, 8 };
        full.buses = 3;
        c.push_back (full);
    }
    // Voices that render a chunk at a time end, are released, stolen and started between render calls
    // that stop mid-chunk, so that chunks run short and voices leave them at any sample.
    {
        VoicePatch p;
        p.ampEnv.release = 0.0021f;
        p.filter1EnvAmount = 35.0;
        p.filter1Env.decay = 0.05f;
        p.filter1Resonance = 0.5;
        Case ends { "SteadyVoicesEndAndAreStolenMidChunk", p, 6 };
        ends.split = 75;
        ends.midBlock = [] (VoiceHarness& h, VoicePatch&, int block) {
            const int v = block % 6;
            if (block % 5 == 1)
                h.voice (v).stealNote (VoiceHarness::seedFor (static_cast<std::uint64_t> (block)), 48 + block % 13, 0.8f,
                                       static_cast<std::uint32_t> (500 + block));
            else if (block % 5 == 3)
                h.voice (v).releaseNote();
            else if (block % 5 == 4)
                h.voice (v).startNote (44 + block % 9, 0.7f, static_cast<std::uint32_t> (600 + block));
        };
        c.push_back (ends);
        Case panned { "SteadyPannedVoicesOnTwoPathsAndBuses", p, 5 };
        panned.patch.oscillators[1].pan = -0.5;
        panned.patch.oscFilterRoute = { 0, 1, 1 };
        panned.patch.filter2Resonance = 0.3;
        panned.buses = 2;
        panned.split = 200;
        panned.midBlock = ends.midBlock;
        c.push_back (panned);
        Case batched { "SteadyVoicesWithVintageSovietAndPathCMidChunk", p, 6 };
        batched.patch.filter1Vintage = true;
        batched.patch.filter2Mode = 1;
        batched.patch.oscFilterRoute = { 0, 1, 0 };
        batched.patch.oscToFilter3 = { false, false, true };
        batched.patch.filter3Mode = 3;
        batched.split = 75;
        batched.midBlock = ends.midBlock;
        c.push_back (batched);
        // Stereo Soviet channels beside vintage ladders and on both paths, on two buses, their
        // cutoffs swept by envelopes, with voices stolen, ended and started mid-chunk.
        Case soviets { "SteadyPannedSovietsBesideVintageLadders", p, 6 };
        soviets.patch.oscillators[1].pan = -0.5;
        soviets.patch.oscillators[2].pan = 0.6;
        soviets.patch.filter1Vintage = true;
        soviets.patch.filter2Mode = 1;
        soviets.patch.filter2Resonance = 0.8;
        soviets.patch.filter2Drive = 9.0;
        soviets.patch.filter2EnvAmount = -40.0;
        soviets.patch.filter2Env.decay = 0.03f;
        soviets.patch.oscFilterRoute = { 0, 1, 1 };
        soviets.buses = 2;
        soviets.split = 75;
        soviets.midBlock = ends.midBlock;
        c.push_back (soviets);
        Case both = soviets;
        both.name = "SteadyPannedSovietsOnBothPaths";
        both.patch.filter1Vintage = false;
        both.patch.filter1Mode = 2;
        both.patch.filter1Resonance = 1.0;
        both.patch.oscFilterRoute = { 0, 1, 0 };
        c.push_back (both);
    }
    // Silent units of all voices advanced together as one phase run per run length: counts of
    // silent units changing mid-note through unison and levels, noise chosen after silence,
    // voices ending mid-call, and drift switched on and off.
    for (const int voices : { 1, 3, 8 })
    {
        VoicePatch p = unisonPatch (1, 0.5, 30.0);
        p.drift = 0.0;
        p.ampEnv.release = 0.003f;
        Case silent { "SilentUnitsBatchedAcrossVoices" + std::to_string (voices), p, voices };
        silent.script = [voices] (VoiceHarness& h, VoicePatch& q, int block) {
            const std::array<int, 5> counts { 1, 4, 8, 2, 6 };
            const auto step = static_cast<std::size_t> (block / 3);
            if (block % 3 == 1)
            {
                for (std::size_t k = 0; k < 3; ++k)
                    q.oscillators[k].unisonVoices = counts[(step + 2 * k) % counts.size()];
                q.oscillators[step % 3].level = block % 2 == 0 ? 0.0 : 0.65;
                if (block % 9 == 7)
                    q.oscillators[(step + 1) % 3].type
                        = static_cast<int> (block % 18 == 7 ? OscillatorShape::pinkNoise : OscillatorShape::whiteNoise);
                q.drift = block % 12 == 10 ? 0.4 : 0.0;
                setPatch (h, q);
            }
            if (block % 7 == 5 && voices > 1)
                h.voice (block % voices).releaseNote();
            else if (block % 7 == 6 && voices > 1)
                h.voice ((block - 1) % voices).startNote (46 + block % 10, 0.8f, static_cast<std::uint32_t> (900 + block));
        };
        silent.split = voices == 3 ? 100 : 0;
        silent.midBlock = [voices] (VoiceHarness& h, VoicePatch&, int block) {
            if (block % 4 == 2)
                h.voice (block % voices).releaseNote();
            else if (block % 4 == 3)
                h.voice ((block - 1) % voices).startNote (50 + block % 7, 0.7f, static_cast<std::uint32_t> (950 + block));
        };
        c.push_back (silent);
    }
    // Held ladders in registers: spans of settled samples end where a cutoff moves and settles again,
    // where a voice ends mid-chunk, and at every lane count from 1 to 16 (padded to 4, 8, 16).
    {
        VoicePatch p = withFilter (0, false, 0.7);
        p.drift = 0.0;
        p.ampEnv.release = 0.003f;
        // The cutoff's smoothing settles within about 18 blocks at 48 kHz.
        const Script cutoffMoves = [] (VoiceHarness& h, VoicePatch& q, int block) {
            if (block == 2)
            {
                q.filter1Cutoff = 1800.0;
                setPatch (h, q);
            }
        };
        // Each voice ends mid-chunk once and plays its note again.
        const auto endsAndStarts = [] (int voices) -> Script {
            return [voices] (VoiceHarness& h, VoicePatch&, int block) {
                for (int v = 0; v < voices; ++v)
                    if (block == 22 + v)
                        h.voice (v).releaseNote();
                    else if (block == 24 + v)
                        h.voice (v).startNote (43 + 5 * v, 0.9f, static_cast<std::uint32_t> (900 + v));
            };
        };
        for (const int voices : { 1, 2, 3, 5, 8 })
            for (const bool panned : { false, true })
            {
                Case held { "HeldLadders" + std::to_string (voices) + (panned ? "Panned" : "Centred"), p, voices };
                if (panned)
                {
                    held.patch.oscillators[0].pan = -0.7;
                    held.patch.oscillators[1].pan = 0.4;
                }
                held.script = cutoffMoves;
                held.split = 37 + 16 * voices;
                held.midBlock = endsAndStarts (voices);
                c.push_back (held);
            }
        // The held ladders step the silent units' noise along: a voice that ended mid-call while the
        // others went on must keep its noise as it played, which every unit then plays.
        Case noise { "HeldLaddersNoiseAfterEnding", p, 8 };
        noise.script = [cutoffMoves] (VoiceHarness& h, VoicePatch& q, int block) {
            cutoffMoves (h, q, block);
            if (block != 30) // voices 0..5 ended mid-call and play their notes again
                return;
            for (auto& o : q.oscillators)
                o.unisonVoices = 8;
            q.oscillators[1].type = static_cast<int> (OscillatorShape::whiteNoise);
            q.oscillators[2].type = static_cast<int> (OscillatorShape::pinkNoise);
            setPatch (h, q);
        };
        noise.split = 101;
        noise.midBlock = endsAndStarts (8);
        c.push_back (noise);
    }
    // Steady chunks repeat the control step once only held envelopes step: stages end mid-chunk,
    // one envelope holds while another runs, and notes, sustain changes, glides and velocity ramps
    // start between render calls that stop mid-chunk.
    for (const int i : { 0, 1, 2 })
    {
        // The filter envelope, the path B source or the mod source envelope runs longest.
        const std::array<float, 3> sustains { 0.0f, 0.35f, 1.0f }, longest { 0.0371f, 0.031f, 0.0433f };
        const auto sustain = sustains[static_cast<std::size_t> (i)];
        VoicePatch p = unisonPatch (2, 0.3, 20.0);
        p.drift = 0.0;
        p.ampEnv = { 0.0031f, 0.0047f, sustain, 0.0093f, 0.4f, -0.3f, 0.2f };
        p.filter1Env = { 0.0013f, i == 0 ? longest[0] : 0.0171f, 1.0f - sustain, 0.0057f, 0.0f, 0.6f, 0.0f };
        p.filter1EnvAmount = 45.0;
        p.filter1Resonance = 0.4;
        p.env1 = { 0.0f, i == 1 ? longest[1] : 0.0113f, 0.5f * sustain, 0.011f, 0.0f, -0.5f, 0.3f };
        p.env2 = { 0.002f, i == 2 ? longest[2] : 0.0093f, 0.6f, 0.0077f, 0.2f, 0.0f, 0.0f };
        p.env2IsModSource = true; // stepped, heard only once path B takes it
        p.filter2EnvSource = 4;
        p.filter2EnvAmount = -35.0;
        p.oscFilterRoute = { 0, 1, 0 };
        const auto name = std::string ("HeldControlStagesEndMidChunkSustain") + std::to_string (static_cast<int> (100 * sustain));
        Case held { name, p, 5 };
        held.split = 101;
        held.script = [sustain] (VoiceHarness& h, VoicePatch& q, int block) {
            if (block == 0 || block % 7 == 3)
            {
                q.ampEnv.sustain = block % 2 == 0 ? sustain : 0.6f;
                q.filter2EnvSource = block % 14 == 3 ? 5 : 4;
                setPatch (h, q);
            }
        };
        held.midBlock = [] (VoiceHarness& h, VoicePatch&, int block) {
            releaseOrRetrigger (h, block % 5, block % 4 == 1, block % 4 == 3, 46 + block % 10, 0.6f,
                                static_cast<std::uint32_t> (900 + block));
        };
        c.push_back (held);
    }
    {
        VoicePatch p = unisonPatch (1, 0.0, 0.0);
        p.drift = 0.0;
        p.glideSeconds = 0.0041;
        p.filter1EnvAmount = 25.0;
        p.filter1Env = { 0.001f, 0.013f, 0.4f, 0.05f, 0.0f, 0.3f, 0.0f };
        p.filter2Env = p.filter3Env = p.filter1Env;
        Case mono { "HeldControlAfterGlidesAndVelocityRamps", p, 3 };
        mono.script = [] (VoiceHarness& h, VoicePatch& q, int block) {
            q.glideSeconds = block % 2 == 0 ? 0.0041 : 0.0; // legato notes without a glide ramp only the velocity
            setPatch (h, q);
        };
        mono.split = 139;
        mono.midBlock = [] (VoiceHarness& h, VoicePatch&, int block) {
            const int v = (block / 3) % 3;
            if (block % 3 == 0)
                h.voice (v).legatoNote (44 + block % 7, 0.3f + 0.1f * static_cast<float> (block % 6),
                                        static_cast<std::uint32_t> (1100 + block));
            else if (block % 3 == 1)
                h.voice (v).retriggerNote (52 + block % 5, 0.95f - 0.1f * static_cast<float> (block % 4),
                                           static_cast<std::uint32_t> (1200 + block));
        };
        c.push_back (mono);
    }
    // Envelope runs: attacks, decays, sustain glides and releases (retimed too) of every curve,
    // stepped a run at a time while only the envelopes move, with the cutoffs of each model (and
    // path C, every envelope source) following them up and down.
    for (const int model : { 0, 1, 2, 3 })
    {
        const auto curve = [model] (float c) { return std::clamp (c * static_cast<float> (model - 1), -1.0f, 1.0f); };
        VoicePatch p = unisonPatch (model == 3 ? 3 : 1, 0.3, 20.0);
        p.drift = 0.0;
        p.ampEnv = { model == 2 ? 0.0f : 0.012f, 0.021f, 0.5f, model == 1 ? 0.0021f : 0.017f,
                     curve (0.6f), curve (-0.9f), curve (0.4f) };
        p.filter1Env = { 0.0043f, 0.033f, 0.25f, 0.011f, curve (-0.7f), curve (1.0f), curve (-0.3f) };
        p.filter1EnvAmount = model % 2 == 0 ? 70.0 : -55.0;
        p.filter1Cutoff = model % 2 == 0 ? 350.0 : 6000.0;
        p.filter1Mode = model == 3 ? 0 : model;
        p.filter1Vintage = model == 3;
        p.filter1Resonance = 0.55;
        p.filter1Drive = 3.0 * model;
        p.filter1EnvSource = model == 2 ? 0 : 1;
        p.filter2Env = { 0.0f, 0.017f, 0.6f, 0.009f, 0.0f, curve (0.5f), 0.0f };
        p.filter3Env = { 0.007f, 0.0f, 0.4f, 0.013f, curve (0.8f), 0.0f, curve (-1.0f) };
        p.env1 = { 0.019f, 0.006f, 0.1f, 0.02f, curve (-0.2f), curve (0.3f), 0.0f };
        p.env2 = { 0.001f, 0.041f, 0.9f, 0.004f, 0.0f, curve (-0.6f), curve (0.9f) };
        p.filter2Mode = (model + 1) % 3;
        p.filter2EnvSource = 2 + model;
        p.filter2EnvAmount = model % 2 == 0 ? -40.0 : 45.0;
        p.filter2Resonance = 0.3;
        p.oscFilterRoute = { 0, 1, 0 };
        if (model == 1)
        {
            p.oscToFilter3 = { false, false, true };
            p.filter3Mode = 3;
            p.filter3EnvSource = 5;
            p.filter3EnvAmount = 50.0;
        }
        const std::array<std::string, 4> names { "Ladder", "SovietLowPass", "SovietBandPass", "LadderVintage" };
        for (const int voices : { 2, 8 })
        {
            Case runs { "EnvelopeRuns" + names[static_cast<std::size_t> (model)] + std::to_string (voices), p, voices };
            runs.script = [voices] (VoiceHarness& h, VoicePatch& q, int block) {
                if (block == 12 || block == 34)
                {
                    q.ampEnv.sustain = block == 12 ? 0.3f : 0.7f; // a sustain glide, then a retimed release
                    q.ampEnv.release = block == 12 ? q.ampEnv.release : 0.03f;
                    q.filter1Env.release = block == 12 ? q.filter1Env.release : 0.002f;
                    setPatch (h, q);
                }
                if (block % 6 == 3 && block < 30)
                    h.voice (block % voices).retriggerNote (47 + block % 9, 0.75f, static_cast<std::uint32_t> (1300 + block));
            };
            runs.split = 29 + 31 * static_cast<std::uint64_t> (model);
            runs.midBlock = [voices] (VoiceHarness& h, VoicePatch&, int block) {
                const int v = (block + 1) % voices;
                releaseOrRetrigger (h, v, block % 5 == 1, block % 5 == 3 && block < 30, 50 + block % 7, 0.6f,
                                    static_cast<std::uint32_t> (1400 + block));
                if (block % 5 == 4) // a steal fade under running envelopes
                    h.voice (v).stealNote (VoiceHarness::seedFor (static_cast<std::uint64_t> (block)), 44 + block % 9, 0.7f,
                                           static_cast<std::uint32_t> (1450 + block));
            };
            c.push_back (runs);
        }
    }
    // Held ladders whose cutoffs the envelopes move, in registers with each sample's coefficients:
    // both paths ladders, 2 to 32 lanes, cutoffs going up and down, notes between calls.
    for (const int voices : { 1, 3, 8 })
        for (const bool panned : { false, true })
        {
            VoicePatch p = unisonPatch (2, 0.25, 15.0);
            p.drift = 0.0;
            p.filter1Env = { 0.003f, 0.021f, 0.3f, 0.008f, 0.5f, -0.4f, 0.0f };
            p.filter1EnvAmount = 65.0;
            p.filter1Cutoff = 300.0;
            p.filter1Resonance = 0.8;
            p.filter1Drive = 9.0;
            p.filter2Env = { 0.0f, 0.013f, 0.7f, 0.005f, 0.0f, 0.9f, -0.5f };
            p.filter2EnvAmount = -50.0;
            p.filter2Cutoff = 9000.0;
            p.filter2Resonance = 0.35;
            p.oscFilterRoute = { 0, 1, 0 };
            if (panned)
            {
                p.oscillators[0].pan = -0.6;
                p.oscillators[1].pan = 0.5;
            }
            Case moving { "MovingHeldLadders" + std::to_string (voices) + (panned ? "Panned" : "Centred"), p, voices };
            moving.split = 45 + 20 * static_cast<std::uint64_t> (voices);
            moving.midBlock = [voices] (VoiceHarness& h, VoicePatch&, int block) {
                releaseOrRetrigger (h, block % voices, block % 7 == 5, block % 3 == 1 && block < 30, 45 + block % 8, 0.85f,
                                    static_cast<std::uint32_t> (1500 + block));
            };
            c.push_back (moving);
        }
    // Note starts and restarts on idle and sounding voices, with steals, glides and patch changes.
    {
        VoicePatch p = unisonPatch (3, 0.4, 30.0);
        p.ampEnv = { 0.002f, 0.02f, 0.7f, 0.008f, 0.0f, 0.0f, 0.0f };
        p.filter1EnvAmount = 30.0;
        Case starts { "NoteStarts", p, 3 };
        starts.script = noteStarts (false);
        c.push_back (starts);
        Case split { "NoteStartsMidBlockTwoBuses", p, 3 };
        split.buses = 2;
        split.split = 93;
        split.midBlock = noteStarts (false);
        c.push_back (split);
        Case light { "NoteStartsLightCpu", p, 3 };
        light.light = true;
        light.script = noteStarts (false);
        c.push_back (light);
        Case buses { "NoteStartsBusCountChanges", p, 3 };
        buses.buses = 3;
        buses.script = noteStarts (false, true);
        c.push_back (buses);
    }
    // Note starts while sources switch (analog, wavetable, one-shot): unison 1, 4 and 8, vintage, every model.
    {
        const auto switchingSources = [] (VoiceHarness& h, VoicePatch& p, int block) {
            static const auto other = stereoSample();
            if (block % 5 == 2)
                for (std::size_t k = 0; k < 3; ++k)
                    p.oscillators[k].sourceMode = static_cast<int> ((k + static_cast<std::size_t> (block / 5)) % 3);
            if (block % 7 == 4) // new samples crossfade in on sounding voices
                for (int v = 0; v < 8; ++v)
                    h.voice (v).takeOneShotSets ({ other.get(), block % 14 == 4 ? nullptr : other.get(), other.get() });
            noteStarts (false) (h, p, block);
        };
        const auto startsWith = [&] (const char* name, VoicePatch p) {
            p.ampEnv = { 0.002f, 0.02f, 0.7f, 0.008f, 0.0f, 0.0f, 0.0f };
            Case cs { name, p, 3 };
            cs.oneShots = true;
            cs.script = switchingSources;
            c.push_back (cs);
        };
        VoicePatch one = unisonPatch (1, 0.0, 0.0);
        one.oscillators[1].sourceMode = 2;
        startsWith ("SourceSwitchStartsUnisonOne", one);
        VoicePatch four = withFilter (1, true, 0.4);
        four.oscillators[0].unisonVoices = 4;
        four.oscillators[2].sourceMode = 2;
        startsWith ("SourceSwitchStartsUnisonFourVintage", four);
        VoicePatch eight = unisonPatch (8, 0.7, 45.0);
        eight.oscillators[0].sourceMode = 1;
        eight.oscillators[1].sourceMode = 2;
        eight.filter2Mode = 2;
        eight.oscFilterRoute = { 0, 1, 1 };
        startsWith ("SourceSwitchStartsUnisonEightModels", eight);
        VoicePatch pathC = withPathC (6);
        pathC.oscillators[2].sourceMode = 2;
        pathC.filter1Vintage = true;
        startsWith ("SourceSwitchStartsPathC", pathC);
    }
    // A unit's chunk row passes between writers: saw runs, units rendered ahead, silent and unheard.
    {
        VoicePatch p = unisonPatch (2, 0.35, 25.0);
        p.drift = 0.0;
        // Each call of the block (two calls, the second mid-chunk) its own step of the cycle.
        const auto writerStep = [] (int half) {
            return [half] (VoiceHarness& h, VoicePatch& q, int block) {
                using S = OscillatorShape;
                const std::array<S, 3> shapes[] { { S::saw, S::saw, S::saw }, { S::saw, S::square, S::sine },
                                                  { S::pinkNoise, S::saw, S::triangle } };
                const int step = 2 * block + half;
                for (std::size_t k = 0; k < 3; ++k)
                {
                    q.oscillators[k].type = static_cast<int> (shapes[static_cast<std::size_t> (step) % 3][k]);
                    q.oscillators[k].level = step % 4 == 3 && k > 0 ? 0.0 : 0.6;
                    q.oscillators[k].unisonVoices = step % 5 == 4 ? 1 : 2;
                }
                setPatch (h, q);
            };
        };
        Case writers { "ChunkRowsChangeWriterBetweenCalls", p, 8 };
        writers.split = 45;
        writers.script = writerStep (0);
        writers.midBlock = writerStep (1);
        c.push_back (writers);
    }
    // Steal fades that end inside steady chunks, each stolen voice taking new cutoffs and envelope amounts first.
    for (const int voices : { 1, 4 })
    {
        VoicePatch p = unisonPatch (2, 0.3, 10.0);
        p.drift = 0.0;
        for (auto& o : p.oscillators)
            o.type = static_cast<int> (OscillatorShape::saw);
        p.filter1Env = { 0.002f, 0.03f, 0.4f, 0.01f, 0.3f, -0.5f, 0.0f };
        p.filter1EnvAmount = 60.0;
        p.filter1Cutoff = 500.0;
        p.filter2EnvSource = 4;
        p.env1 = { 0.004f, 0.02f, 0.6f, 0.01f, 0.0f, 0.0f, 0.0f };
        p.filter2EnvAmount = -45.0;
        p.filter2Cutoff = 7000.0;
        p.oscFilterRoute = { 0, 1, 0 };
        Case fades { "StealFadesEndingInSteadyChunks" + std::to_string (voices), p, voices };
        fades.split = 77;
        fades.midBlock = [voices] (VoiceHarness& h, VoicePatch& q, int block) {
            auto& voice = h.voice (block % voices);
            q.filter1Cutoff = 300.0 + 150.0 * (block % 7);
            q.filter1EnvAmount = block % 3 == 0 ? 0.0 : 20.0 * (block % 5) - 30.0;
            q.filter2Cutoff = 2000.0 + 900.0 * (block % 4);
            voice.applyPatch (q, false);
            if (block % 2 == 0 && block < 2 * kBlocks / 3)
                voice.stealNote (VoiceHarness::seedFor (static_cast<std::uint64_t> (block)), 45 + block % 11, 0.7f,
                                 static_cast<std::uint32_t> (1900 + block));
        };
        c.push_back (fades);
    }
    return c;
}

std::vector<float> render (const Case& c, double rate, const ReferenceKernels& kernels)
{
    VoiceHarness h (c.buses, rate, kBlock);
    EXPECT_TRUE (h.prepared);
    const auto sample = c.oneShots ? stereoSample() : nullptr;
    VoicePatch patch = c.patch;
    patch.ampEnv.sustain = 0.8f;
    for (int v = 0; v < 8; ++v)
    {
        auto& voice = h.voice (v);
        voice.useReferenceKernels (kernels);
        voice.setPatch (patch);
        if (c.buses > 1)
            voice.setFxBusRouting ({ 0, 1, 2 }, static_cast<std::uint64_t> (c.buses));
        if (sample != nullptr)
            voice.takeOneShotSets ({ sample.get(), sample.get(), sample.get() });
        if (c.light)
            voice.setLightCpuMode (true);
    }
    std::vector<float> out;
    for (int block = 0; block < kBlocks; ++block)
    {
        playVoices (h, c.voices, block);
        if (c.script)
            c.script (h, patch, block);
        const auto renderPart = [&] (std::uint64_t samples) {
            h.render (samples);
            for (int b = 0; b < c.buses; ++b)
                for (std::size_t i = 0; i < samples; ++i)
                {
                    out.push_back (h.left (b, i));
                    out.push_back (h.right (b, i));
                }
        };
        if (c.split == 0)
            renderPart (kBlock);
        else
        {
            renderPart (c.split);
            c.midBlock (h, patch, block);
            renderPart (kBlock - c.split);
        }
    }
    return out;
}

// Difference energy over signal energy in dB (-inf when identical).
double relativeErrorDb (const std::vector<float>& fast, const std::vector<float>& reference)
{
    double error = 0.0, signal = 0.0;
    for (std::size_t i = 0; i < fast.size(); ++i)
    {
        const auto d = static_cast<double> (fast[i]) - reference[i];
        error += d * d;
        signal += static_cast<double> (reference[i]) * reference[i];
    }
    return 10.0 * std::log10 (error / signal);
}

bool audible (const std::vector<float>& samples)
{
    double peak = 0.0;
    for (const auto s : samples)
        peak = std::max (peak, std::abs (static_cast<double> (s)));
    return peak > 1e-3;
}

class ReferenceKernelsTest : public ::testing::TestWithParam<double>
{
};

TEST_P (ReferenceKernelsTest, FastKernelsRenderWhatTheReferenceRenders)
{
    const auto rate = GetParam();
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.name + " at " + std::to_string (static_cast<int> (rate)) + " Hz");
        const auto fast = render (c, rate, {});
        ASSERT_TRUE (audible (fast));
        for (const auto& f : fast)
            ASSERT_TRUE (std::isfinite (f));

        // The oscillator shortcuts and the cached bookkeeping leave every sample as it was.
        const auto unitsReference = render (c, rate, { true, false, true });
        EXPECT_EQ (fast, unitsReference);

        const auto reference = render (c, rate, { true, true, true });
        if (c.reference == Match::bitIdentical)
            EXPECT_EQ (fast, reference);
        else
            EXPECT_LE (relativeErrorDb (fast, reference), -120.0);
    }
}

INSTANTIATE_TEST_SUITE_P (SampleRates, ReferenceKernelsTest, ::testing::Values (44100.0, 48000.0, 96000.0),
                          [] (const auto& info) { return std::to_string (static_cast<int> (info.param)); });

// The lane loops built for narrower vectors compute the same bits as the widest this machine runs.
TEST (ReferenceKernelsWidthTest, EveryVectorWidthRendersTheSameBits)
{
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.name);
        const auto widest = render (c, 48000.0, {});
        for (const auto width : { lanes::Width::avx2, lanes::Width::baseline })
        {
            lanes::widthLimit = width;
            EXPECT_EQ (render (c, 48000.0, {}), widest) << "width " << int (width);
        }
        lanes::widthLimit = lanes::Width::avx512;
    }
}

// An idle voice that takes a patch with glide and then without renders as one that takes the
// second alone, as the event loop gives it.
TEST (ReferenceKernelsNoteStartTest, IdleVoiceTakesThePatchWithoutGlideAtOnce)
{
    for (const auto& c : cases())
    {
        if (c.name.rfind ("NoteStarts", 0) != 0)
            continue;
        SCOPED_TRACE (c.name);
        Case folded = c;
        (folded.split == 0 ? folded.script : folded.midBlock) = noteStarts (true, c.buses == 3);
        EXPECT_EQ (render (folded, 48000.0, {}), render (c, 48000.0, {}));
    }
}

// The comparison catches a kernel that drifts: a ladder reference against itself with one voice
// detuned by a hundredth of a cent differs far more than -120 dB.
TEST (ReferenceKernelsDriftTest, ComparisonSeesASmallDrift)
{
    Case c { "Drift", {}, 1 };
    const auto reference = render (c, 48000.0, { true, true, true });
    c.patch.oscillators[0].fineCents += 0.01;
    const auto drifted = render (c, 48000.0, { true, true, true });
    EXPECT_GT (relativeErrorDb (drifted, reference), -120.0);
}
} // namespace
} // namespace tarvelo::dsp
