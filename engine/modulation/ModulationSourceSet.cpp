/*
 * Maintains the source records that evaluations read, with the global one in the last place after
 * the voices. updateGlobal refreshes the LFO entries, picks a voice and copies its values, or uses
 * the mod wheel and macros while none is chosen. updateMacroAndKeyTrack should run first, since
 * updateGlobal reads the macros it stores.
 */
#include "engine/modulation/ModulationSourceSet.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
using S = ModulationSources;

float unit (float value) noexcept { return std::clamp (value, 0.0f, 1.0f); }

// Clamped 0..1; a non-finite value keeps the previous one.
void copyUnit (float& to, float from) noexcept
{
    if (std::isfinite (from))
        to = unit (from);
}

// Maps -1..1 to 0..1, so -0.5 becomes 0.25; a non-finite output counts as the centre, 0.5.
float lfoSource (float output) noexcept
{
    return std::isfinite (output) ? (std::clamp (output, -1.0f, 1.0f) + 1.0f) * 0.5f : 0.5f;
}
} // namespace

bool ModulationSourceSet::prepare (double sampleRate) noexcept
{
    bool ok = true;
    // prepare stands left of && so that the remaining records are still prepared after one fails.
    for (auto& record : records)
        ok = record.prepare (sampleRate) && ok;
    macrosComputed = false;
    return ok;
}

void ModulationSourceSet::reset() noexcept
{
    for (auto& record : records)
        record.resetValues();
    // Sends updateGlobal back to the controller values until a voice is active again.
    chosen = -1;
}

void ModulationSourceSet::setComputedMacroValues (const std::array<float, 4>& values) noexcept
{
    for (std::size_t m = 0; m < macros.size(); ++m)
        macros[m] = std::isfinite (values[m]) ? unit (values[m]) : 0.0f;
    macrosComputed = true;
}

void ModulationSourceSet::updateMacroAndKeyTrack (const std::array<float, 4>& macroPercent, float keyTrackCentre) noexcept
{
    if (! macrosComputed)
        for (std::size_t m = 0; m < macros.size(); ++m)
            macros[m] = std::isfinite (macroPercent[m]) ? unit (macroPercent[m] / 100.0f) : 0.0f;

    const int newCentre = std::isfinite (keyTrackCentre) ? std::clamp (static_cast<int> (std::lround (keyTrackCentre)), 0, 127)
                                                         : ModulationSources::kDefaultCentre;
    // centre starts at -1, outside the clamped range, so the first call always reaches the
    // records.
    if (newCentre == centre)
        return;
    centre = newCentre;
    for (auto& record : records)
        record.setKeyTrackCentre (newCentre);
}

void ModulationSourceSet::updateGlobal (const std::array<float, 3>& lfoOutputs, const std::array<VoiceActivity, kVoices>& voices, float modWheel) noexcept
{
    auto& g = records[kVoices];
    g[S::kLfo1] = lfoSource (lfoOutputs[0]);
    g[S::kLfo2] = lfoSource (lfoOutputs[1]);
    g[S::kLfo3] = lfoSource (lfoOutputs[2]);

    chooseVoice (voices);
    if (chosen < 0)
    {
        g[S::kModWheelTarget] = std::isfinite (modWheel) ? unit (modWheel) : 0.0f;
        for (std::size_t m = 0; m < macros.size(); ++m)
            g[S::kMacroTarget1 + m] = unit (macros[m]);
    }
    else
        copyFromVoice (records[static_cast<std::size_t> (chosen)]);

    // The global record takes its targets over at once, without smoothing. Both branches above
    // must have run before this; without a chosen voice the aftertouch target is still 0 from the
    // reset.
    g[S::kModWheel] = g[S::kModWheelTarget];
    g[S::kAftertouch] = g[S::kAftertouchTarget];
    for (std::size_t m = 0; m < 4; ++m)
        g[S::kMacro1 + m] = g[S::kMacroTarget1 + m];
}

// With equal serials the higher index wins: voices 1 and 3 both at 5 give 3. If none is active,
// chosen keeps its last value.
void ModulationSourceSet::chooseVoice (const std::array<VoiceActivity, kVoices>& voices) noexcept
{
    int newest = -1;
    for (int v = 0; v < kVoices; ++v)
    {
        const auto& voice = voices[static_cast<std::size_t> (v)];
        if (voice.active && (newest < 0 || voice.startSerial >= voices[static_cast<std::size_t> (newest)].startSerial))
            newest = v;
    }
    if (newest >= 0)
        chosen = newest;
}

void ModulationSourceSet::copyFromVoice (const ModulationSources& from) noexcept
{
    auto& g = records[kVoices];
    for (auto index : { S::kAmp, S::kFilterEnv1, S::kEnv1, S::kEnv2, S::kFilterEnv2, S::kFilterEnv3, S::kVelocity })
        copyUnit (g[index], from[index]);
    // The voice's current smoothed values, not its own targets, become the global targets.
    copyUnit (g[S::kAftertouchTarget], from[S::kAftertouch]);
    copyUnit (g[S::kModWheelTarget], from[S::kModWheel]);
    for (std::size_t m = 0; m < 4; ++m)
        copyUnit (g[S::kMacroTarget1 + m], from[S::kMacro1 + m]);
    // Key tracking and the random value are recomputed from the note and the seed rather than
    // copied, so the global record uses its own centre.
    g.setNote (from.note, from.randomValue);
}
} // namespace tarvelo::dsp
