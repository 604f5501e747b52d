#pragma once

#include "engine/voice/VoicePatch.h"

// The heavy voice of the voice tests and benchmarks: three saws of eight unison units (spread
// 50), filter 1 ladder with vintage, filter 2 Soviet low-pass, both at 2 kHz and resonance 0.5;
// bothFilters routes oscillator 2 to filter 2 (otherwise every oscillator feeds filter 1).
namespace tarvelo::dsp::testing
{
inline VoicePatch heavyVoicePatch (bool bothFilters)
{
    VoicePatch p;
    for (auto& o : p.oscillators)
    {
        o.type = 1;
        o.unisonVoices = 8;
        o.unisonDetune = 0.5;
        o.spread = 50.0;
    }
    p.filter1Cutoff = p.filter2Cutoff = 2000.0;
    p.filter1Resonance = p.filter2Resonance = 0.5;
    p.filter1Vintage = true;
    p.filter2Mode = 1;
    if (bothFilters)
        p.oscFilterRoute = { 0, 1, 0 };
    return p;
}
} // namespace tarvelo::dsp::testing
