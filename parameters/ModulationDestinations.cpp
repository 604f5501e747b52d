/*
 * Defines the destination table and a lookup from a parameter id to the modulation slot it reads.
 * Two numberings meet here and must not be mixed: a row's position is the destination index that
 * routes use, while its slots are indices into ModulationValues. They agree for the first rows
 * only and then drift apart, since PITCH takes three slots and some later rows reuse slots already
 * given out. The arp.rateHz row, for example, is destination 101 but slot 98. Once built, the
 * table is only read, so the lookup needs no locking.
 */
#include "parameters/ModulationDestinations.h"

namespace tarvelo::state
{
// Inserting or moving a row renumbers the destinations after it, and the range constants in the
// header depend on those positions. Several rows can share a slot: PITCH covers 3, 4 and 5, and
// the three SEMITONE rows cover one of these each; PAN and AMP overlap with the single oscillator
// rows in the same way. Scale and span belong to the row, not to the slot: AMP reaches slot 9 as
// gain with span 1, OSC1 LEVEL as linear with span 0.5. The header must stay included, because its
// extern declaration gives this const array external linkage.
const std::array<ModulationDestination, kNumModulationDestinations> kModulationDestinations { {
    { "CUTOFF", "filter.frequency", true, ScaleKind::octaves, 4.0f, 20.0f, 20000.0f, { 0, -1, -1 } }, // 0
    { "RESONANCE", "filter.resonance", true, ScaleKind::resonance, 0.5f, 0.0f, 1.0f, { 1, -1, -1 } }, // 1
    { "DRIVE", "filter.drive", true, ScaleKind::linear, 12.0f, -12.0f, 36.0f, { 2, -1, -1 } }, // 2
    { "PITCH", "osc*.semitone", true, ScaleKind::pitch, 12.0f, -12.0f, 12.0f, { 3, 4, 5 } }, // 3
    { "PAN", "osc*.pan", true, ScaleKind::linear, 1.0f, -1.0f, 1.0f, { 6, 7, 8 } }, // 4
    { "AMP", "osc*.level", true, ScaleKind::gain, 1.0f, 0.0f, 1.2589254f, { 9, 10, 11 } }, // 5
    { "OSC DRIFT", "engine.drift", true, ScaleKind::linear, 0.5f, 0.0f, 1.0f, { 15, -1, -1 } }, // 6
    { "OSC1 LEVEL", "osc1.level", true, ScaleKind::linear, 0.5f, 0.0f, 1.2589254f, { 9, -1, -1 } }, // 7
    { "OSC2 LEVEL", "osc2.level", true, ScaleKind::linear, 0.5f, 0.0f, 1.2589254f, { 10, -1, -1 } }, // 8
    { "OSC3 LEVEL", "osc3.level", true, ScaleKind::linear, 0.5f, 0.0f, 1.2589254f, { 11, -1, -1 } }, // 9
    { "OSC1 FINE", "osc1.fine", true, ScaleKind::linear, 25.0f, -50.0f, 50.0f, { 12, -1, -1 } }, // 10
    { "OSC2 FINE", "osc2.fine", true, ScaleKind::linear, 25.0f, -50.0f, 50.0f, { 13, -1, -1 } }, // 11
    { "OSC3 FINE", "osc3.fine", true, ScaleKind::linear, 25.0f, -50.0f, 50.0f, { 14, -1, -1 } }, // 12
    { "ENV AMT", "filter.env.amount", true, ScaleKind::linear, 50.0f, -100.0f, 100.0f, { 16, -1, -1 } }, // 13
    { "DELAY TIME", "delay.time", false, ScaleKind::octaves, 1.0f, 20.0f, 2000.0f, { 17, -1, -1 } }, // 14
    { "DELAY FEEDBACK", "delay.feedback", false, ScaleKind::linear, 30.0f, 0.0f, 90.0f, { 18, -1, -1 } }, // 15
    { "DELAY MIX", "delay.mix", false, ScaleKind::linear, 50.0f, 0.0f, 100.0f, { 19, -1, -1 } }, // 16
    { "DELAY DRIFT", "stability.drift", false, ScaleKind::linear, 50.0f, 0.0f, 100.0f, { 20, -1, -1 } }, // 17
    { "REVERB MIX", "reverb.mix", false, ScaleKind::linear, 50.0f, 0.0f, 100.0f, { 21, -1, -1 } }, // 18
    { "REVERB DECAY", "reverb.decay", false, ScaleKind::octaves, 1.0f, 0.2f, 20.0f, { 22, -1, -1 } }, // 19
    { "REVERB DRIFT", "reverb.drift", false, ScaleKind::linear, 50.0f, 0.0f, 100.0f, { 23, -1, -1 } }, // 20
    { "SAT DRIVE", "sat.drive", false, ScaleKind::linear, 50.0f, 0.0f, 100.0f, { 24, -1, -1 } }, // 21
    { "SAT TONE", "sat.tone", false, ScaleKind::linear, 50.0f, -100.0f, 100.0f, { 25, -1, -1 } }, // 22
    { "LOFI DRIFT", "lofi.drift", false, ScaleKind::linear, 50.0f, 0.0f, 100.0f, { 26, -1, -1 } }, // 23
    { "LOFI MIX", "lofi.mix", false, ScaleKind::linear, 50.0f, 0.0f, 100.0f, { 27, -1, -1 } }, // 24
    { "MOD RATE", "mod.rate", false, ScaleKind::octaves, 1.0f, 0.05f, 50.0f, { 28, -1, -1 } }, // 25
    { "MOD DEPTH", "mod.depth", false, ScaleKind::linear, 50.0f, 0.0f, 100.0f, { 29, -1, -1 } }, // 26
    { "MOD MIX", "mod.mix", false, ScaleKind::linear, 50.0f, 0.0f, 100.0f, { 30, -1, -1 } }, // 27
    { "MOD TIME", "mod.flux.time", false, ScaleKind::linear, 25.0f, 0.0f, 100.0f, { 31, -1, -1 } }, // 28
    { "MOD FEEDBACK", "mod.feedback", false, ScaleKind::linear, 30.0f, -90.0f, 90.0f, { 32, -1, -1 } }, // 29
    { "REVERB SIZE", "reverb.size", false, ScaleKind::linear, 25.0f, 0.0f, 100.0f, { 33, -1, -1 } }, // 30
    { "REVERB TONE", "reverb.tone", false, ScaleKind::octaves, 1.0f, 1000.0f, 20000.0f, { 34, -1, -1 } }, // 31
    { "REVERB DAMP", "reverb.damp", false, ScaleKind::octaves, 1.0f, 1000.0f, 12000.0f, { 35, -1, -1 } }, // 32
    { "REVERB PREDELAY", "reverb.predelay", false, ScaleKind::linear, 50.0f, 0.0f, 250.0f, { 36, -1, -1 } }, // 33
    { "SAT MIX", "sat.mix", false, ScaleKind::linear, 50.0f, 0.0f, 100.0f, { 37, -1, -1 } }, // 34
    { "SAT OUTPUT", "sat.output", false, ScaleKind::linear, 6.0f, -24.0f, 12.0f, { 38, -1, -1 } }, // 35
    { "LOFI RATE", "lofi.rate", false, ScaleKind::linear, 25.0f, 15.0f, 100.0f, { 39, -1, -1 } }, // 36
    { "LOFI SPREAD", "lofi.spread", false, ScaleKind::linear, 50.0f, 0.0f, 100.0f, { 40, -1, -1 } }, // 37
    { "LOFI COLOR", "lofi.color", false, ScaleKind::linear, 50.0f, 0.0f, 100.0f, { 41, -1, -1 } }, // 38
    { "DELAY RATE", "stability.rate", false, ScaleKind::linear, 25.0f, 15.0f, 100.0f, { 42, -1, -1 } }, // 39
    { "DELAY COLOR", "stability.color", false, ScaleKind::linear, 50.0f, 0.0f, 100.0f, { 43, -1, -1 } }, // 40
    { "FLUX DRIVE", "mod.flux.drive", false, ScaleKind::linear, 50.0f, 0.0f, 100.0f, { 44, -1, -1 } }, // 41
    { "MASTER", "master.output", false, ScaleKind::gain, 1.0f, 0.0f, 1.0f, { 45, -1, -1 } }, // 42
    { "OSC1 PAN", "osc1.pan", true, ScaleKind::linear, 1.0f, -1.0f, 1.0f, { 6, -1, -1 } }, // 43
    { "OSC2 PAN", "osc2.pan", true, ScaleKind::linear, 1.0f, -1.0f, 1.0f, { 7, -1, -1 } }, // 44
    { "OSC3 PAN", "osc3.pan", true, ScaleKind::linear, 1.0f, -1.0f, 1.0f, { 8, -1, -1 } }, // 45
    { "OSC1 UNISON", "osc1.unison", true, ScaleKind::linear, 0.5f, 0.0f, 1.0f, { 46, -1, -1 } }, // 46
    { "OSC2 UNISON", "osc2.unison", true, ScaleKind::linear, 0.5f, 0.0f, 1.0f, { 47, -1, -1 } }, // 47
    { "OSC3 UNISON", "osc3.unison", true, ScaleKind::linear, 0.5f, 0.0f, 1.0f, { 48, -1, -1 } }, // 48
    { "OSC1 SPREAD", "osc1.spread", true, ScaleKind::linear, 25.0f, 0.0f, 50.0f, { 49, -1, -1 } }, // 49
    { "OSC2 SPREAD", "osc2.spread", true, ScaleKind::linear, 25.0f, 0.0f, 50.0f, { 50, -1, -1 } }, // 50
    { "OSC3 SPREAD", "osc3.spread", true, ScaleKind::linear, 25.0f, 0.0f, 50.0f, { 51, -1, -1 } }, // 51
    { "DRIFT RATE", "engine.drift.rate", true, ScaleKind::linear, 0.5f, 0.0f, 1.0f, { 52, -1, -1 } }, // 52
    { "GLIDE", "voice.glide", true, ScaleKind::linear, 1.0f, 0.0f, 2.0f, { 53, -1, -1 } }, // 53
    { "OSC1 GLIDE", "osc1.glide", true, ScaleKind::linear, 2.0f, 0.0f, 2.0f, { 54, -1, -1 } }, // 54
    { "OSC2 GLIDE", "osc2.glide", true, ScaleKind::linear, 2.0f, 0.0f, 2.0f, { 55, -1, -1 } }, // 55
    { "OSC3 GLIDE", "osc3.glide", true, ScaleKind::linear, 2.0f, 0.0f, 2.0f, { 56, -1, -1 } }, // 56
    { "F2 CUTOFF", "filter2.frequency", true, ScaleKind::octaves, 4.0f, 20.0f, 20000.0f, { 57, -1, -1 } }, // 57
    { "F2 RES", "filter2.resonance", true, ScaleKind::resonance, 0.5f, 0.0f, 1.0f, { 58, -1, -1 } }, // 58
    { "F2 DRIVE", "filter2.drive", true, ScaleKind::linear, 12.0f, -12.0f, 36.0f, { 59, -1, -1 } }, // 59
    { "F2 ENV AMT", "filter2.env.amount", true, ScaleKind::linear, 50.0f, -100.0f, 100.0f, { 60, -1, -1 } }, // 60
    { "OSC1 WT POS", "osc1.wavetable.position", true, ScaleKind::linear, 1.0f, 0.0f, 1.0f, { 61, -1, -1 } }, // 61
    { "OSC2 WT POS", "osc2.wavetable.position", true, ScaleKind::linear, 1.0f, 0.0f, 1.0f, { 62, -1, -1 } }, // 62
    { "OSC3 WT POS", "osc3.wavetable.position", true, ScaleKind::linear, 1.0f, 0.0f, 1.0f, { 63, -1, -1 } }, // 63
    { "F3 CUTOFF", "filter3.frequency", true, ScaleKind::octaves, 4.0f, 20.0f, 20000.0f, { 64, -1, -1 } }, // 64
    { "F3 RES", "filter3.resonance", true, ScaleKind::resonance, 0.5f, 0.0f, 1.0f, { 65, -1, -1 } }, // 65
    { "F3 DRIVE", "filter3.drive", true, ScaleKind::linear, 12.0f, 0.0f, 12.0f, { 66, -1, -1 } }, // 66
    { "F3 ENV AMT", "filter3.env.amount", true, ScaleKind::linear, 50.0f, -100.0f, 100.0f, { 67, -1, -1 } }, // 67
    { "OSC1 SEMITONE", "osc1.semitone", true, ScaleKind::pitch, 12.0f, -12.0f, 12.0f, { 3, -1, -1 } }, // 68
    { "OSC2 SEMITONE", "osc2.semitone", true, ScaleKind::pitch, 12.0f, -12.0f, 12.0f, { 4, -1, -1 } }, // 69
    { "OSC3 SEMITONE", "osc3.semitone", true, ScaleKind::pitch, 12.0f, -12.0f, 12.0f, { 5, -1, -1 } }, // 70
    { "LFO 1 RATE", "lfo1.rate", false, ScaleKind::octaves, 4.0f, 0.02f, 20.0f, { 68, -1, -1 } }, // 71
    { "LFO 1 DEPTH", "lfo1.depth", false, ScaleKind::linear, 100.0f, 0.0f, 100.0f, { 69, -1, -1 } }, // 72
    { "LFO 2 RATE", "lfo2.rate", false, ScaleKind::octaves, 4.0f, 0.02f, 20.0f, { 70, -1, -1 } }, // 73
    { "LFO 2 DEPTH", "lfo2.depth", false, ScaleKind::linear, 100.0f, 0.0f, 100.0f, { 71, -1, -1 } }, // 74
    { "LFO 3 RATE", "lfo3.rate", false, ScaleKind::octaves, 4.0f, 0.02f, 20.0f, { 72, -1, -1 } }, // 75
    { "LFO 3 DEPTH", "lfo3.depth", false, ScaleKind::linear, 100.0f, 0.0f, 100.0f, { 73, -1, -1 } }, // 76
    { "AMP ENV ATTACK", "amp.attack", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 74, -1, -1 } }, // 77
    { "AMP ENV DECAY", "amp.decay", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 75, -1, -1 } }, // 78
    { "AMP ENV SUSTAIN", "amp.sustain", true, ScaleKind::linear, 1.0f, 0.0f, 1.0f, { 76, -1, -1 } }, // 79
    { "AMP ENV RELEASE", "amp.release", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 77, -1, -1 } }, // 80
    { "FILTER ENV 1 ATTACK", "filter.env.attack", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 78, -1, -1 } }, // 81
    { "FILTER ENV 1 DECAY", "filter.env.decay", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 79, -1, -1 } }, // 82
    { "FILTER ENV 1 SUSTAIN", "filter.env.sustain", true, ScaleKind::linear, 1.0f, 0.0f, 1.0f, { 80, -1, -1 } }, // 83
    { "FILTER ENV 1 RELEASE", "filter.env.release", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 81, -1, -1 } }, // 84
    { "FILTER ENV 2 ATTACK", "filter2.env.attack", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 82, -1, -1 } }, // 85
    { "FILTER ENV 2 DECAY", "filter2.env.decay", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 83, -1, -1 } }, // 86
    { "FILTER ENV 2 SUSTAIN", "filter2.env.sustain", true, ScaleKind::linear, 1.0f, 0.0f, 1.0f, { 84, -1, -1 } }, // 87
    { "FILTER ENV 2 RELEASE", "filter2.env.release", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 85, -1, -1 } }, // 88
    { "FILTER ENV 3 ATTACK", "filter3.env.attack", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 86, -1, -1 } }, // 89
    { "FILTER ENV 3 DECAY", "filter3.env.decay", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 87, -1, -1 } }, // 90
    { "FILTER ENV 3 SUSTAIN", "filter3.env.sustain", true, ScaleKind::linear, 1.0f, 0.0f, 1.0f, { 88, -1, -1 } }, // 91
    { "FILTER ENV 3 RELEASE", "filter3.env.release", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 89, -1, -1 } }, // 92
    { "ENV1 ATTACK", "aux.env.attack", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 90, -1, -1 } }, // 93
    { "ENV1 DECAY", "aux.env.decay", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 91, -1, -1 } }, // 94
    { "ENV1 SUSTAIN", "aux.env.sustain", true, ScaleKind::linear, 1.0f, 0.0f, 1.0f, { 92, -1, -1 } }, // 95
    { "ENV1 RELEASE", "aux.env.release", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 93, -1, -1 } }, // 96
    { "ENV2 ATTACK", "aux2.env.attack", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 94, -1, -1 } }, // 97
    { "ENV2 DECAY", "aux2.env.decay", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 95, -1, -1 } }, // 98
    { "ENV2 SUSTAIN", "aux2.env.sustain", true, ScaleKind::linear, 1.0f, 0.0f, 1.0f, { 96, -1, -1 } }, // 99
    { "ENV2 RELEASE", "aux2.env.release", true, ScaleKind::linear, 5.0f, 0.0f, 10.0f, { 97, -1, -1 } }, // 100
    { "ARP FREE RATE", "arp.rateHz", false, ScaleKind::octaves, 6.0f, 0.1f, 40.0f, { 98, -1, -1 } }, // 101
    { "OSC1 OCTAVE", "osc1.octave", true, ScaleKind::linear, 4.0f, -2.0f, 2.0f, { 99, -1, -1 } }, // 102
    { "OSC2 OCTAVE", "osc2.octave", true, ScaleKind::linear, 4.0f, -2.0f, 2.0f, { 100, -1, -1 } }, // 103
    { "OSC3 OCTAVE", "osc3.octave", true, ScaleKind::linear, 4.0f, -2.0f, 2.0f, { 101, -1, -1 } }, // 104
    { "MACRO 1", "macro1.value", false, ScaleKind::linear, 100.0f, 0.0f, 100.0f, { 102, -1, -1 } }, // 105
    { "MACRO 2", "macro2.value", false, ScaleKind::linear, 100.0f, 0.0f, 100.0f, { 103, -1, -1 } }, // 106
    { "MACRO 3", "macro3.value", false, ScaleKind::linear, 100.0f, 0.0f, 100.0f, { 104, -1, -1 } }, // 107
    { "MACRO 4", "macro4.value", false, ScaleKind::linear, 100.0f, 0.0f, 100.0f, { 105, -1, -1 } }, // 108
    { "AFTERTOUCH AMOUNT", "aftertouch.amount", false, ScaleKind::linear, 100.0f, 0.0f, 200.0f, { 106, -1, -1 } }, // 109
} };

int modulationSlotOf (std::string_view parameterId) noexcept
{
    // The rows are visited in table order and the first match wins; as no id occurs twice at
    // present, the order affects only the time taken. Of a matching row only slots[0] is returned.
    // That is complete for a single parameter, whose other two entries are -1, but a caller
    // passing osc*.pan would get 6 and learn nothing of 7 and 8. The comparison works on string
    // views by length and content, so it neither allocates nor needs a terminated string, and a
    // mere prefix such as filter.env does not match.
    for (const auto& d : kModulationDestinations)
        if (d.parameterId == parameterId)
            return d.slots[0];
    // Every row has a real slot in its first entry, so -1 can only mean that no row carries the
    // id, as for osc1.voices or sat.type. It is an ordinary result rather than an error, and the
    // caller must test for it before using the value as an index. An unknown id also costs the
    // most, since all 110 rows are compared before this point is reached.
    return -1;
}
} // namespace tarvelo::state
