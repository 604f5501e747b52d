/*
 * Holds the one table that defines each parameter's id, limits, default and step, and splits it
 * into the parallel arrays the program reads. The row number is the parameter index and is used as
 * a bare number elsewhere, so moving a row changes which parameter that number means. The
 * static_asserts compare the indices of ParameterIndices.h with the ids found at those rows and
 * stop the build when they disagree. column then copies one field of every row into its own array
 * while compiling, so entry i of each exported array describes the same parameter.
 */
#include "parameters/ParameterTable.h"

#include "parameters/ParameterIndices.h"

#include <initializer_list>

namespace tarvelo::state
{
namespace
{
// Keeps the fields of one parameter on one line for editing; column later takes them apart again.
// The rows use aggregate initialisation, which fills the fields by position: id, minimum, maximum,
// default, step. Swapping two float fields here would still compile and would silently exchange
// their meaning in all 506 rows. The type has to stay usable in constant expressions, or kRows and
// the checks below could not be evaluated while compiling.
struct ParameterRow
{
    // Views a string literal, which lives as long as the program, so the id can be copied into
    // kParameterIds without owning any text. Comparison is exact, including upper and lower case.
    std::string_view id;
    // All four are in the parameter's own units, not 0..1 positions: filter.frequency runs from 20
    // to 20000 and starts at 1000. For a row that stores a choice, minimum is 0 and maximum is the
    // number of texts less one, as with reverb.mode, whose 0..21 fits the 22 texts of kReverbModes
    // and whose default 11 is SILK PLATE. A text added to such a list needs a higher maximum here.
    float minimum, maximum, defaultValue, step;
};

// One row per parameter, in index order.
constexpr ParameterRow kRows[kNumParameters] {
    { "osc1.type", 0.0f, 7.0f, 1.0f, 1.0f }, // 0
    { "osc1.octave", -2.0f, 2.0f, 0.0f, 1.0f }, // 1
    { "osc1.semitone", -12.0f, 12.0f, 0.0f, 0.0f }, // 2
    { "osc1.fine", -50.0f, 50.0f, -7.0f, 0.01f }, // 3
    { "osc1.pan", -100.0f, 100.0f, 0.0f, 0.0f }, // 4
    { "osc1.voices", 1.0f, 8.0f, 1.0f, 1.0f }, // 5
    { "osc1.unison", 0.0f, 100.0f, 0.0f, 0.0f }, // 6
    { "osc1.spread", 0.0f, 50.0f, 0.0f, 0.0f }, // 7
    { "osc1.level", 0.0f, 1.2589254f, 0.71320194f, 0.0f }, // 8
    { "osc2.type", 0.0f, 7.0f, 2.0f, 1.0f }, // 9
    { "osc2.octave", -2.0f, 2.0f, 0.0f, 1.0f }, // 10
    { "osc2.semitone", -12.0f, 12.0f, 0.0f, 0.0f }, // 11
    { "osc2.fine", -50.0f, 50.0f, 0.0f, 0.01f }, // 12
    { "osc2.pan", -100.0f, 100.0f, 0.0f, 0.0f }, // 13
    { "osc2.voices", 1.0f, 8.0f, 1.0f, 1.0f }, // 14
    { "osc2.unison", 0.0f, 100.0f, 0.0f, 0.0f }, // 15
    { "osc2.spread", 0.0f, 50.0f, 0.0f, 0.0f }, // 16
    { "osc2.level", 0.0f, 1.2589254f, 0.5547126f, 0.0f }, // 17
    { "osc3.type", 0.0f, 7.0f, 0.0f, 1.0f }, // 18
    { "osc3.octave", -2.0f, 2.0f, 0.0f, 1.0f }, // 19
    { "osc3.semitone", -12.0f, 12.0f, 0.0f, 0.0f }, // 20
    { "osc3.fine", -50.0f, 50.0f, 7.0f, 0.01f }, // 21
    { "osc3.pan", -100.0f, 100.0f, 0.0f, 0.0f }, // 22
    { "osc3.voices", 1.0f, 8.0f, 1.0f, 1.0f }, // 23
    { "osc3.unison", 0.0f, 100.0f, 0.0f, 0.0f }, // 24
    { "osc3.spread", 0.0f, 50.0f, 0.0f, 0.0f }, // 25
    { "osc3.level", 0.0f, 1.2589254f, 0.5547126f, 0.0f }, // 26
    { "engine.drift", 0.0f, 1.0f, 0.0f, 0.0f }, // 27
    { "filter.frequency", 20.0f, 20000.0f, 1000.0f, 0.0f }, // 28
    { "filter.resonance", 0.0f, 1.0f, 0.0f, 0.0f }, // 29
    { "filter.drive", -12.0f, 36.0f, 0.0f, 0.0f }, // 30
    { "amp.attack", 0.0f, 10.0f, 0.01f, 0.0f }, // 31
    { "amp.decay", 0.0f, 10.0f, 0.02f, 0.0f }, // 32
    { "amp.sustain", 0.0f, 1.0f, 0.7f, 0.0f }, // 33
    { "amp.release", 0.0f, 10.0f, 0.03f, 0.0f }, // 34
    { "filter.env.attack", 0.0f, 10.0f, 0.01f, 0.0f }, // 35
    { "filter.env.decay", 0.0f, 10.0f, 0.2f, 0.0f }, // 36
    { "filter.env.sustain", 0.0f, 1.0f, 0.0f, 0.0f }, // 37
    { "filter.env.release", 0.0f, 10.0f, 0.2f, 0.0f }, // 38
    { "delay.time", 20.0f, 2000.0f, 375.0f, 0.1f }, // 39
    { "delay.feedback", 0.0f, 90.0f, 35.0f, 0.1f }, // 40
    { "delay.division", 0.0f, 19.0f, 2.0f, 1.0f }, // 41
    { "delay.mix", 0.0f, 100.0f, 20.0f, 0.1f }, // 42
    { "delay.active", 0.0f, 1.0f, 1.0f, 1.0f }, // 43
    { "delay.sync", 0.0f, 1.0f, 0.0f, 1.0f }, // 44
    { "stability.drift", 0.0f, 100.0f, 0.0f, 0.1f }, // 45
    { "stability.rate", 15.0f, 100.0f, 60.0f, 0.1f }, // 46
    { "stability.color", 0.0f, 100.0f, 0.0f, 0.1f }, // 47
    { "master.output", 0.0f, 1.0f, 1.0f, 0.0f }, // 48
    { "filter.env.amount", -100.0f, 100.0f, 0.0f, 0.1f }, // 49
    { "voice.mode", 0.0f, 1.0f, 1.0f, 1.0f }, // 50
    { "filter.mode", 0.0f, 2.0f, 0.0f, 1.0f }, // 51
    { "reverb.active", 0.0f, 1.0f, 0.0f, 1.0f }, // 52
    { "reverb.mode", 0.0f, 21.0f, 11.0f, 1.0f }, // 53
    { "reverb.mix", 0.0f, 100.0f, 30.0f, 0.1f }, // 54
    { "reverb.decay", 0.2f, 20.0f, 3.0f, 0.01f }, // 55
    { "reverb.predelay", 0.0f, 250.0f, 20.0f, 0.1f }, // 56
    { "reverb.size", 0.0f, 100.0f, 75.0f, 0.1f }, // 57
    { "reverb.tone", 1000.0f, 20000.0f, 8000.0f, 0.0f }, // 58
    { "reverb.drift", 0.0f, 100.0f, 0.0f, 0.1f }, // 59
    { "sat.active", 0.0f, 1.0f, 0.0f, 1.0f }, // 60
    { "sat.type", 0.0f, 1.0f, 0.0f, 1.0f }, // 61
    { "sat.drive", 0.0f, 100.0f, 30.0f, 0.1f }, // 62
    { "sat.tone", -100.0f, 100.0f, 0.0f, 0.1f }, // 63
    { "sat.mix", 0.0f, 100.0f, 100.0f, 0.1f }, // 64
    { "sat.output", -24.0f, 12.0f, 0.0f, 0.1f }, // 65
    { "lofi.active", 0.0f, 1.0f, 0.0f, 1.0f }, // 66
    { "lofi.drift", 0.0f, 100.0f, 0.0f, 0.1f }, // 67
    { "lofi.rate", 15.0f, 100.0f, 80.0f, 0.1f }, // 68
    { "lofi.mix", 0.0f, 100.0f, 100.0f, 0.1f }, // 69
    { "lofi.spread", 0.0f, 100.0f, 0.0f, 0.1f }, // 70
    { "lofi.color", 0.0f, 100.0f, 0.0f, 0.1f }, // 71
    { "mod.active", 0.0f, 1.0f, 0.0f, 1.0f }, // 72
    { "mod.type", 0.0f, 1.0f, 0.0f, 1.0f }, // 73
    { "mod.rate", 0.05f, 50.0f, 0.5f, 0.0f }, // 74
    { "mod.depth", 0.0f, 100.0f, 50.0f, 0.1f }, // 75
    { "mod.feedback", -90.0f, 90.0f, 0.0f, 0.1f }, // 76
    { "mod.mix", 0.0f, 100.0f, 50.0f, 0.1f }, // 77
    { "lfo1.rate", 0.02f, 20.0f, 2.0f, 0.0f }, // 78
    { "lfo1.depth", 0.0f, 100.0f, 0.0f, 0.1f }, // 79
    { "lfo1.shape", 0.0f, 5.0f, 0.0f, 1.0f }, // 80
    { "lfo1.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 81
    { "lfo1.sync", 0.0f, 1.0f, 0.0f, 1.0f }, // 82
    { "lfo1.division", 0.0f, 7.0f, 3.0f, 1.0f }, // 83
    { "lfo2.rate", 0.02f, 20.0f, 0.5f, 0.0f }, // 84
    { "lfo2.depth", 0.0f, 100.0f, 0.0f, 0.1f }, // 85
    { "lfo2.shape", 0.0f, 5.0f, 1.0f, 1.0f }, // 86
    { "lfo2.dest", 0.0f, 60.0f, 3.0f, 1.0f }, // 87
    { "lfo2.sync", 0.0f, 1.0f, 0.0f, 1.0f }, // 88
    { "lfo2.division", 0.0f, 7.0f, 3.0f, 1.0f }, // 89
    { "engine.drift.rate", 0.0f, 100.0f, 50.0f, 0.1f }, // 90
    { "voice.glide", 0.0f, 100.0f, 0.0f, 0.1f }, // 91
    { "reverb.damp", 1000.0f, 12000.0f, 6000.0f, 0.0f }, // 92
    { "mod.flux.range", 0.0f, 1.0f, 1.0f, 1.0f }, // 93
    { "mod.flux.time", 0.0f, 100.0f, 50.0f, 0.1f }, // 94
    { "mod.flux.shape", 0.0f, 6.0f, 0.0f, 1.0f }, // 95
    { "mod.flux.drive", 0.0f, 100.0f, 0.0f, 0.1f }, // 96
    { "mod.flux.stereo", 0.0f, 1.0f, 1.0f, 1.0f }, // 97
    { "mod.flux.sync", 0.0f, 1.0f, 0.0f, 1.0f }, // 98
    { "mod.flux.division", 0.0f, 7.0f, 3.0f, 1.0f }, // 99
    { "aux.env.attack", 0.0f, 10.0f, 0.01f, 0.0f }, // 100
    { "aux.env.decay", 0.0f, 10.0f, 0.2f, 0.0f }, // 101
    { "aux.env.sustain", 0.0f, 1.0f, 0.0f, 0.0f }, // 102
    { "aux.env.release", 0.0f, 10.0f, 0.2f, 0.0f }, // 103
    { "macro1.value", 0.0f, 100.0f, 0.0f, 0.1f }, // 104
    { "macro2.value", 0.0f, 100.0f, 0.0f, 0.1f }, // 105
    { "macro3.value", 0.0f, 100.0f, 0.0f, 0.1f }, // 106
    { "macro4.value", 0.0f, 100.0f, 0.0f, 0.1f }, // 107
    { "keytrack.center", 0.0f, 127.0f, 60.0f, 1.0f }, // 108
    { "matrix01.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 109
    { "matrix01.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 110
    { "matrix01.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 111
    { "matrix01.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 112
    { "matrix02.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 113
    { "matrix02.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 114
    { "matrix02.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 115
    { "matrix02.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 116
    { "matrix03.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 117
    { "matrix03.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 118
    { "matrix03.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 119
    { "matrix03.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 120
    { "matrix04.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 121
    { "matrix04.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 122
    { "matrix04.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 123
    { "matrix04.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 124
    { "matrix05.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 125
    { "matrix05.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 126
    { "matrix05.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 127
    { "matrix05.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 128
    { "matrix06.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 129
    { "matrix06.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 130
    { "matrix06.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 131
    { "matrix06.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 132
    { "matrix07.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 133
    { "matrix07.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 134
    { "matrix07.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 135
    { "matrix07.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 136
    { "matrix08.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 137
    { "matrix08.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 138
    { "matrix08.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 139
    { "matrix08.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 140
    { "matrix09.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 141
    { "matrix09.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 142
    { "matrix09.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 143
    { "matrix09.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 144
    { "matrix10.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 145
    { "matrix10.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 146
    { "matrix10.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 147
    { "matrix10.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 148
    { "matrix11.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 149
    { "matrix11.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 150
    { "matrix11.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 151
    { "matrix11.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 152
    { "matrix12.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 153
    { "matrix12.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 154
    { "matrix12.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 155
    { "matrix12.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 156
    { "matrix13.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 157
    { "matrix13.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 158
    { "matrix13.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 159
    { "matrix13.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 160
    { "matrix14.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 161
    { "matrix14.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 162
    { "matrix14.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 163
    { "matrix14.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 164
    { "matrix15.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 165
    { "matrix15.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 166
    { "matrix15.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 167
    { "matrix15.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 168
    { "matrix16.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 169
    { "matrix16.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 170
    { "matrix16.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 171
    { "matrix16.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 172
    { "matrix17.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 173
    { "matrix17.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 174
    { "matrix17.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 175
    { "matrix17.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 176
    { "matrix18.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 177
    { "matrix18.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 178
    { "matrix18.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 179
    { "matrix18.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 180
    { "matrix19.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 181
    { "matrix19.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 182
    { "matrix19.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 183
    { "matrix19.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 184
    { "matrix20.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 185
    { "matrix20.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 186
    { "matrix20.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 187
    { "matrix20.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 188
    { "matrix21.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 189
    { "matrix21.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 190
    { "matrix21.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 191
    { "matrix21.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 192
    { "matrix22.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 193
    { "matrix22.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 194
    { "matrix22.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 195
    { "matrix22.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 196
    { "matrix23.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 197
    { "matrix23.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 198
    { "matrix23.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 199
    { "matrix23.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 200
    { "matrix24.source", 0.0f, 14.0f, 0.0f, 1.0f }, // 201
    { "matrix24.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 202
    { "matrix24.depth", -100.0f, 100.0f, 0.0f, 0.1f }, // 203
    { "matrix24.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 204
    { "voice.glide.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 205
    { "osc1.glide", 0.0f, 100.0f, 0.0f, 0.1f }, // 206
    { "osc2.glide", 0.0f, 100.0f, 0.0f, 0.1f }, // 207
    { "osc3.glide", 0.0f, 100.0f, 0.0f, 0.1f }, // 208
    { "filter2.mode", 0.0f, 2.0f, 0.0f, 1.0f }, // 209
    { "filter2.frequency", 20.0f, 20000.0f, 1000.0f, 0.0f }, // 210
    { "filter2.resonance", 0.0f, 1.0f, 0.0f, 0.0f }, // 211
    { "filter2.drive", -12.0f, 36.0f, 0.0f, 0.0f }, // 212
    { "filter2.env.amount", -100.0f, 100.0f, 0.0f, 0.1f }, // 213
    { "osc1.filter", 0.0f, 1.0f, 0.0f, 1.0f }, // 214
    { "osc2.filter", 0.0f, 1.0f, 0.0f, 1.0f }, // 215
    { "osc3.filter", 0.0f, 1.0f, 0.0f, 1.0f }, // 216
    { "lfo1.phase.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 217
    { "lfo1.phase.position", 0.0f, 360.0f, 0.0f, 0.0f }, // 218
    { "lfo2.phase.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 219
    { "lfo2.phase.position", 0.0f, 360.0f, 0.0f, 0.0f }, // 220
    { "voice.poly.glide", 0.0f, 1.0f, 0.0f, 1.0f }, // 221
    { "osc1.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 222
    { "osc1.wavetable.table", 0.0f, 9.0f, 0.0f, 1.0f }, // 223
    { "osc1.wavetable.position", 0.0f, 100.0f, 0.0f, 0.0f }, // 224
    { "osc2.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 225
    { "osc2.wavetable.table", 0.0f, 9.0f, 0.0f, 1.0f }, // 226
    { "osc2.wavetable.position", 0.0f, 100.0f, 0.0f, 0.0f }, // 227
    { "osc3.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 228
    { "osc3.wavetable.table", 0.0f, 9.0f, 0.0f, 1.0f }, // 229
    { "osc3.wavetable.position", 0.0f, 100.0f, 0.0f, 0.0f }, // 230
    { "filter2.env.link", 0.0f, 1.0f, 1.0f, 1.0f }, // 231
    { "filter2.env.attack", 0.0f, 10.0f, 0.01f, 0.0f }, // 232
    { "filter2.env.decay", 0.0f, 10.0f, 0.2f, 0.0f }, // 233
    { "filter2.env.sustain", 0.0f, 1.0f, 0.0f, 0.0f }, // 234
    { "filter2.env.release", 0.0f, 10.0f, 0.2f, 0.0f }, // 235
    { "amp.curve.attack", -1.0f, 1.0f, 0.0f, 0.0f }, // 236
    { "amp.curve.decay", -1.0f, 1.0f, 0.0f, 0.0f }, // 237
    { "amp.curve.release", -1.0f, 1.0f, 0.0f, 0.0f }, // 238
    { "filter.env.curve.attack", -1.0f, 1.0f, 0.0f, 0.0f }, // 239
    { "filter.env.curve.decay", -1.0f, 1.0f, 0.0f, 0.0f }, // 240
    { "filter.env.curve.release", -1.0f, 1.0f, 0.0f, 0.0f }, // 241
    { "filter2.env.curve.attack", -1.0f, 1.0f, 0.0f, 0.0f }, // 242
    { "filter2.env.curve.decay", -1.0f, 1.0f, 0.0f, 0.0f }, // 243
    { "filter2.env.curve.release", -1.0f, 1.0f, 0.0f, 0.0f }, // 244
    { "lfo1.pitch.snap", 0.0f, 2.0f, 0.0f, 1.0f }, // 245
    { "lfo2.pitch.snap", 0.0f, 2.0f, 0.0f, 1.0f }, // 246
    { "lfo1.shape.editable", 0.0f, 1.0f, 0.0f, 1.0f }, // 247
    { "lfo2.shape.editable", 0.0f, 1.0f, 0.0f, 1.0f }, // 248
    { "lfo1.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 249
    { "lfo2.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 250
    { "matrix01.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 251
    { "matrix02.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 252
    { "matrix03.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 253
    { "matrix04.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 254
    { "matrix05.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 255
    { "matrix06.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 256
    { "matrix07.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 257
    { "matrix08.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 258
    { "matrix09.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 259
    { "matrix10.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 260
    { "matrix11.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 261
    { "matrix12.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 262
    { "matrix13.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 263
    { "matrix14.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 264
    { "matrix15.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 265
    { "matrix16.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 266
    { "matrix17.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 267
    { "matrix18.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 268
    { "matrix19.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 269
    { "matrix20.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 270
    { "matrix21.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 271
    { "matrix22.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 272
    { "matrix23.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 273
    { "matrix24.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 274
    { "matrix01.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 275
    { "matrix02.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 276
    { "matrix03.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 277
    { "matrix04.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 278
    { "matrix05.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 279
    { "matrix06.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 280
    { "matrix07.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 281
    { "matrix08.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 282
    { "matrix09.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 283
    { "matrix10.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 284
    { "matrix11.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 285
    { "matrix12.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 286
    { "matrix13.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 287
    { "matrix14.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 288
    { "matrix15.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 289
    { "matrix16.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 290
    { "matrix17.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 291
    { "matrix18.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 292
    { "matrix19.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 293
    { "matrix20.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 294
    { "matrix21.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 295
    { "matrix22.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 296
    { "matrix23.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 297
    { "matrix24.source.filterB", 0.0f, 1.0f, 0.0f, 1.0f }, // 298
    { "aux.env.curve.attack", -1.0f, 1.0f, 0.0f, 0.0f }, // 299
    { "aux.env.curve.decay", -1.0f, 1.0f, 0.0f, 0.0f }, // 300
    { "aux.env.curve.release", -1.0f, 1.0f, 0.0f, 0.0f }, // 301
    { "aux2.env.attack", 0.0f, 10.0f, 0.01f, 0.0f }, // 302
    { "aux2.env.decay", 0.0f, 10.0f, 0.2f, 0.0f }, // 303
    { "aux2.env.sustain", 0.0f, 1.0f, 0.0f, 0.0f }, // 304
    { "aux2.env.release", 0.0f, 10.0f, 0.2f, 0.0f }, // 305
    { "aux2.env.curve.attack", -1.0f, 1.0f, 0.0f, 0.0f }, // 306
    { "aux2.env.curve.decay", -1.0f, 1.0f, 0.0f, 0.0f }, // 307
    { "aux2.env.curve.release", -1.0f, 1.0f, 0.0f, 0.0f }, // 308
    { "lfo3.rate", 0.02f, 20.0f, 2.0f, 0.0f }, // 309
    { "lfo3.depth", 0.0f, 100.0f, 0.0f, 0.1f }, // 310
    { "lfo3.shape", 0.0f, 5.0f, 0.0f, 1.0f }, // 311
    { "lfo3.dest", 0.0f, 60.0f, 0.0f, 1.0f }, // 312
    { "lfo3.sync", 0.0f, 1.0f, 0.0f, 1.0f }, // 313
    { "lfo3.division", 0.0f, 7.0f, 3.0f, 1.0f }, // 314
    { "lfo3.phase.mode", 0.0f, 1.0f, 0.0f, 1.0f }, // 315
    { "lfo3.phase.position", 0.0f, 360.0f, 0.0f, 0.0f }, // 316
    { "lfo3.pitch.snap", 0.0f, 2.0f, 0.0f, 1.0f }, // 317
    { "lfo3.shape.editable", 0.0f, 1.0f, 0.0f, 1.0f }, // 318
    { "lfo3.dest.extended", 0.0f, 3.0f, 0.0f, 1.0f }, // 319
    { "lfo3.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 320
    { "matrix01.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 321
    { "matrix02.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 322
    { "matrix03.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 323
    { "matrix04.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 324
    { "matrix05.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 325
    { "matrix06.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 326
    { "matrix07.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 327
    { "matrix08.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 328
    { "matrix09.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 329
    { "matrix10.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 330
    { "matrix11.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 331
    { "matrix12.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 332
    { "matrix13.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 333
    { "matrix14.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 334
    { "matrix15.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 335
    { "matrix16.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 336
    { "matrix17.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 337
    { "matrix18.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 338
    { "matrix19.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 339
    { "matrix20.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 340
    { "matrix21.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 341
    { "matrix22.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 342
    { "matrix23.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 343
    { "matrix24.source.extended046", 0.0f, 3.0f, 0.0f, 1.0f }, // 344
    { "lfo1.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 345
    { "lfo2.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 346
    { "matrix01.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 347
    { "matrix02.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 348
    { "matrix03.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 349
    { "matrix04.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 350
    { "matrix05.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 351
    { "matrix06.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 352
    { "matrix07.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 353
    { "matrix08.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 354
    { "matrix09.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 355
    { "matrix10.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 356
    { "matrix11.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 357
    { "matrix12.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 358
    { "matrix13.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 359
    { "matrix14.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 360
    { "matrix15.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 361
    { "matrix16.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 362
    { "matrix17.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 363
    { "matrix18.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 364
    { "matrix19.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 365
    { "matrix20.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 366
    { "matrix21.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 367
    { "matrix22.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 368
    { "matrix23.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 369
    { "matrix24.dest.filter3", 0.0f, 4.0f, 0.0f, 1.0f }, // 370
    { "osc1.filterC", 0.0f, 1.0f, 0.0f, 1.0f }, // 371
    { "osc2.filterC", 0.0f, 1.0f, 0.0f, 1.0f }, // 372
    { "osc3.filterC", 0.0f, 1.0f, 0.0f, 1.0f }, // 373
    { "filter3.mode", 0.0f, 9.0f, 0.0f, 1.0f }, // 374
    { "filter3.frequency", 20.0f, 20000.0f, 1000.0f, 0.0f }, // 375
    { "filter3.resonance", 0.0f, 100.0f, 0.0f, 0.0f }, // 376
    { "filter3.drive", 0.0f, 12.0f, 0.0f, 0.0f }, // 377
    { "filter3.env.amount", -100.0f, 100.0f, 0.0f, 0.1f }, // 378
    { "filter3.env.attack", 0.0f, 10.0f, 0.01f, 0.0f }, // 379
    { "filter3.env.decay", 0.0f, 10.0f, 0.2f, 0.0f }, // 380
    { "filter3.env.sustain", 0.0f, 1.0f, 0.0f, 0.0f }, // 381
    { "filter3.env.release", 0.0f, 10.0f, 0.2f, 0.0f }, // 382
    { "filter3.env.curve.attack", -1.0f, 1.0f, 0.0f, 0.0f }, // 383
    { "filter3.env.curve.decay", -1.0f, 1.0f, 0.0f, 0.0f }, // 384
    { "filter3.env.curve.release", -1.0f, 1.0f, 0.0f, 0.0f }, // 385
    { "filter.env.source", 0.0f, 5.0f, 1.0f, 1.0f }, // 386
    { "filter2.env.source", 0.0f, 6.0f, 0.0f, 1.0f }, // 387
    { "filter3.env.source", 0.0f, 5.0f, 3.0f, 1.0f }, // 388
    { "master.age", 0.0f, 100.0f, 0.0f, 0.1f }, // 389
    { "lfo1.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 390
    { "lfo2.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 391
    { "lfo3.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 392
    { "matrix01.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 393
    { "matrix02.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 394
    { "matrix03.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 395
    { "matrix04.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 396
    { "matrix05.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 397
    { "matrix06.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 398
    { "matrix07.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 399
    { "matrix08.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 400
    { "matrix09.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 401
    { "matrix10.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 402
    { "matrix11.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 403
    { "matrix12.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 404
    { "matrix13.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 405
    { "matrix14.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 406
    { "matrix15.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 407
    { "matrix16.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 408
    { "matrix17.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 409
    { "matrix18.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 410
    { "matrix19.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 411
    { "matrix20.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 412
    { "matrix21.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 413
    { "matrix22.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 414
    { "matrix23.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 415
    { "matrix24.dest.semitone", 0.0f, 3.0f, 0.0f, 1.0f }, // 416
    { "osc1.fx.delay", 0.0f, 1.0f, 1.0f, 1.0f }, // 417
    { "osc1.fx.reverb", 0.0f, 1.0f, 1.0f, 1.0f }, // 418
    { "osc1.fx.sat", 0.0f, 1.0f, 1.0f, 1.0f }, // 419
    { "osc1.fx.lofi", 0.0f, 1.0f, 1.0f, 1.0f }, // 420
    { "osc1.fx.mod", 0.0f, 1.0f, 1.0f, 1.0f }, // 421
    { "osc2.fx.delay", 0.0f, 1.0f, 1.0f, 1.0f }, // 422
    { "osc2.fx.reverb", 0.0f, 1.0f, 1.0f, 1.0f }, // 423
    { "osc2.fx.sat", 0.0f, 1.0f, 1.0f, 1.0f }, // 424
    { "osc2.fx.lofi", 0.0f, 1.0f, 1.0f, 1.0f }, // 425
    { "osc2.fx.mod", 0.0f, 1.0f, 1.0f, 1.0f }, // 426
    { "osc3.fx.delay", 0.0f, 1.0f, 1.0f, 1.0f }, // 427
    { "osc3.fx.reverb", 0.0f, 1.0f, 1.0f, 1.0f }, // 428
    { "osc3.fx.sat", 0.0f, 1.0f, 1.0f, 1.0f }, // 429
    { "osc3.fx.lofi", 0.0f, 1.0f, 1.0f, 1.0f }, // 430
    { "osc3.fx.mod", 0.0f, 1.0f, 1.0f, 1.0f }, // 431
    { "filter.vintage", 0.0f, 1.0f, 0.0f, 1.0f }, // 432
    { "filter2.vintage", 0.0f, 1.0f, 0.0f, 1.0f }, // 433
    { "arp.sync", 0.0f, 1.0f, 1.0f, 1.0f }, // 434
    { "arp.rateHz", 0.1f, 40.0f, 8.0f, 0.0f }, // 435
    { "osc1.key.low", 0.0f, 127.0f, 0.0f, 1.0f }, // 436
    { "osc1.key.high", 0.0f, 127.0f, 127.0f, 1.0f }, // 437
    { "osc2.key.low", 0.0f, 127.0f, 0.0f, 1.0f }, // 438
    { "osc2.key.high", 0.0f, 127.0f, 127.0f, 1.0f }, // 439
    { "osc3.key.low", 0.0f, 127.0f, 0.0f, 1.0f }, // 440
    { "osc3.key.high", 0.0f, 127.0f, 127.0f, 1.0f }, // 441
    { "lfo1.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 442
    { "lfo2.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 443
    { "lfo3.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 444
    { "matrix01.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 445
    { "matrix02.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 446
    { "matrix03.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 447
    { "matrix04.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 448
    { "matrix05.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 449
    { "matrix06.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 450
    { "matrix07.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 451
    { "matrix08.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 452
    { "matrix09.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 453
    { "matrix10.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 454
    { "matrix11.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 455
    { "matrix12.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 456
    { "matrix13.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 457
    { "matrix14.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 458
    { "matrix15.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 459
    { "matrix16.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 460
    { "matrix17.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 461
    { "matrix18.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 462
    { "matrix19.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 463
    { "matrix20.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 464
    { "matrix21.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 465
    { "matrix22.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 466
    { "matrix23.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 467
    { "matrix24.dest.modulator", 0.0f, 38.0f, 0.0f, 1.0f }, // 468
    { "macro1.midi.cc", -1.0f, 119.0f, -1.0f, 1.0f }, // 469
    { "macro2.midi.cc", -1.0f, 119.0f, -1.0f, 1.0f }, // 470
    { "macro3.midi.cc", -1.0f, 119.0f, -1.0f, 1.0f }, // 471
    { "macro4.midi.cc", -1.0f, 119.0f, -1.0f, 1.0f }, // 472
    { "osc1.oneshot.enabled", 0.0f, 1.0f, 0.0f, 1.0f }, // 473
    { "osc2.oneshot.enabled", 0.0f, 1.0f, 0.0f, 1.0f }, // 474
    { "osc3.oneshot.enabled", 0.0f, 1.0f, 0.0f, 1.0f }, // 475
    { "lfo1.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 476
    { "lfo2.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 477
    { "lfo3.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 478
    { "matrix01.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 479
    { "matrix02.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 480
    { "matrix03.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 481
    { "matrix04.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 482
    { "matrix05.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 483
    { "matrix06.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 484
    { "matrix07.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 485
    { "matrix08.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 486
    { "matrix09.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 487
    { "matrix10.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 488
    { "matrix11.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 489
    { "matrix12.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 490
    { "matrix13.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 491
    { "matrix14.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 492
    { "matrix15.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 493
    { "matrix16.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 494
    { "matrix17.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 495
    { "matrix18.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 496
    { "matrix19.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 497
    { "matrix20.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 498
    { "matrix21.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 499
    { "matrix22.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 500
    { "matrix23.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 501
    { "matrix24.dest.aftertouch", 0.0f, 1.0f, 0.0f, 1.0f }, // 502
    { "pitchbend.range.up", 0.0f, 24.0f, 2.0f, 1.0f }, // 503
    { "pitchbend.range.down", 0.0f, 24.0f, 2.0f, 1.0f }, // 504
    { "aftertouch.amount", 0.0f, 200.0f, 100.0f, 0.1f }, // 505
};

// Compares the text, not pointers, because both sides are string_views. Being constexpr, it can
// run inside a static_assert, where an index outside kRows is a compile error instead of a stray
// read. For example, filter.mode matches at 51 but not at 52, where reverb.active stands.
constexpr bool rowIs (int index, std::string_view id) { return kRows[index].id == id; }

// Checks a run of evenly spaced rows: the first id at first, the second at first + stride, and so
// on. Stride 1 proves that parameters stand side by side; a larger stride proves the distance
// between like parameters of successive oscillators or matrix rows. With first 222, stride 3 and
// the three osc mode ids, it looks at rows 222, 225 and 228. Only the listed rows are compared,
// and an empty list gives true.
constexpr bool rowsAre (int first, int stride, std::initializer_list<std::string_view> ids)
{
    // The order of the list matters, since the n-th id is compared with the n-th row of the run;
    // the same ids in another order fail.
    for (const auto id : ids)
    {
        // The first mismatch decides, and rows beyond it are not read. The plain false does not
        // say which id differed, so compare the listed ids with the table when an assert fires.
        if (! rowIs (first, id))
            return false;
        // first is a by-value copy, so it can serve as the cursor. After the last id it moves one
        // stride further, but that value is never used as an index: a run ending at 475 with
        // stride 1 leaves it at 476.
        first += stride;
    }
    return true;
}

// Filter 1 and filter 2 have their modes far apart, at 51 and 209, so no stride links them and
// each index is checked alone. If a row were inserted above 51, filter.mode would move to 52 and
// the constant would address the row before it; the assert turns that into a build error. When it
// fires after such a change, the constant in ParameterIndices.h has to take the row's new number,
// while the id here stays.
static_assert (rowIs (kFilterModeIndex, "filter.mode") && rowIs (kFilter2ModeIndex, "filter2.mode")
               && rowIs (kFilterVintageIndex, "filter.vintage") && rowIs (kFilter2VintageIndex, "filter2.vintage"));
// Only the first macro has a named index, so the others are reached by adding to 104, and the four
// values must fill rows 104..107 in order. Swapping macro2 and macro3 in the table would leave the
// constant itself correct yet make 104 + 1 address the wrong macro, which is why all four ids are
// listed.
static_assert (rowsAre (kFirstMacroValueIndex, 1, { "macro1.value", "macro2.value", "macro3.value", "macro4.value" }));
// The controller numbers sit at 469..472, apart from the macro values but in the same macro order.
// The same offset therefore serves both blocks: offset 2 gives macro3.value at 106 and
// macro3.midi.cc at 471.
static_assert (rowsAre (kFirstMacroControllerIndex, 1, { "macro1.midi.cc", "macro2.midi.cc", "macro3.midi.cc", "macro4.midi.cc" }));
// Rows 473..475, directly after the last macro controller. A fifth controller row would push this
// block down and fail here, even though the macro check above would still pass.
static_assert (rowsAre (kFirstOneShotSwitchIndex, 1, { "osc1.oneshot.enabled", "osc2.oneshot.enabled", "osc3.oneshot.enabled" }));
// Mode, table and position of one oscillator stand together, so like parameters are three rows
// apart: the modes are at 222, 225 and 228. A fourth parameter in each group would need
// kOscillatorIndexStride raised to 4; until then osc2.mode would be sought at 225 but stand at
// 226.
static_assert (rowsAre (kFirstOscillatorModeIndex, kOscillatorIndexStride, { "osc1.mode", "osc2.mode", "osc3.mode" }));
// The same stride applied one row later: 223, 226 and 229. The mode check alone would not notice
// table and position being exchanged within a group, since the modes would stay where they are.
static_assert (rowsAre (kFirstWavetableTableIndex, kOscillatorIndexStride,
                        { "osc1.wavetable.table", "osc2.wavetable.table", "osc3.wavetable.table" }));
// These are single parameters, so each is compared on its own. lfo1 and lfo2 lie six rows apart,
// depth at 79 and 85 and dest at 81 and 87, but lfo3 stands elsewhere with depth at 310 and dest
// at 312, so that distance does not carry on to a third LFO. The two dest indices also appear as
// plain numbers in kLfoDestinationParameters, which has to change along with them.
static_assert (rowIs (kFilterEnvAmountIndex, "filter.env.amount") && rowIs (kVoiceModeIndex, "voice.mode")
               && rowIs (kLfo1DepthIndex, "lfo1.depth") && rowIs (kLfo1DestIndex, "lfo1.dest")
               && rowIs (kLfo2DepthIndex, "lfo2.depth") && rowIs (kLfo2DestIndex, "lfo2.dest")
               && rowIs (kVoiceGlideIndex, "voice.glide") && rowIs (kVoiceGlideModeIndex, "voice.glide.mode")
               && rowIs (kPolyGlideIndex, "voice.poly.glide") && rowIs (kFilter3EnvSourceIndex, "filter3.env.source"));
// Rows 206..208, right after voice.glide.mode. The stride is 1 because each oscillator has a
// single row in this block, unlike its nine-row and three-row groups elsewhere in the table.
static_assert (rowsAre (kFirstOscillatorGlideIndex, 1, { "osc1.glide", "osc2.glide", "osc3.glide" }));
// Fixes the order inside one matrix row: source 109, dest 110, depth 111, mode 112.
// matrixDestinationParameters finds the destination by adding 1 to the source index, so exchanging
// dest and depth would make it read a depth of up to 100 as a destination choice.
static_assert (rowsAre (kFirstMatrixSourceIndex, 1, { "matrix01.source", "matrix01.dest", "matrix01.depth", "matrix01.mode" }));
// Matrix row r starts at 109 + 4 * r, and the first three sources at 109, 113 and 117 confirm the
// step of four. The last one is then tested at 109 + 23 * 4 = 201, so a table row lost or added in
// the long middle part moves matrix24.source and fails. The 23 is the highest zero-based row, one
// less than kNumMatrixRows, and would have to follow that count together with the id.
static_assert (rowsAre (kFirstMatrixSourceIndex, kMatrixIndexStride, { "matrix01.source", "matrix02.source", "matrix03.source" })
               && rowIs (kFirstMatrixSourceIndex + 23 * kMatrixIndexStride, "matrix24.source"));
// Third member of each wavetable group: 224, 227 and 230. Together with the mode and table checks
// this covers all nine rows 222..230, so neither the order within a group nor the distance between
// groups can change unnoticed.
static_assert (rowsAre (kFirstWavetablePositionIndex, kOscillatorIndexStride,
                        { "osc1.wavetable.position", "osc2.wavetable.position", "osc3.wavetable.position" }));
// The first 27 rows are three blocks of nine, one per oscillator, beginning at 0, 9 and 18;
// osc2.level, for example, is 0 + 9 + 8 = 17. A tenth row in these blocks would shift all the
// indices after it, whereas a new group further down, like the one at osc1.mode, leaves the
// earlier ones alone.
static_assert (rowsAre (kFirstOscillatorTypeIndex, kOscillatorTypeStride, { "osc1.type", "osc2.type", "osc3.type" }));
// Two directions are checked because the switches form a grid of three oscillators by five
// effects. The first run, 417..421, fixes the order of the effects; the second, 417, 422 and 427,
// fixes the five-row distance between oscillators. So osc3.fx.sat is 417 + 2 * 5 + 2 = 429. A
// sixth effect would lengthen each group and need a new stride and a longer list.
static_assert (rowsAre (kFirstOscillatorRouteIndex, 1, { "osc1.fx.delay", "osc1.fx.reverb", "osc1.fx.sat", "osc1.fx.lofi", "osc1.fx.mod" })
               && rowsAre (kFirstOscillatorRouteIndex, kOscillatorRouteStride, { "osc1.fx.delay", "osc2.fx.delay", "osc3.fx.delay" }));
// The first run lists all six rows 436..441, low before high for each oscillator, and so proves
// the layout. The second ties kKeyRangeStride to it: with 2 the low keys are at 436, 438 and 440,
// while a stride of 3 would compare osc2.key.low with osc2.key.high at 439 and fail.
static_assert (rowsAre (kFirstKeyRangeIndex, 1, { "osc1.key.low", "osc1.key.high", "osc2.key.low", "osc2.key.high", "osc3.key.low", "osc3.key.high" })
               && rowsAre (kFirstKeyRangeIndex, kKeyRangeStride, { "osc1.key.low", "osc2.key.low", "osc3.key.low" }));

// Gathers one field of all rows into an array. The field is chosen by pointer to member, so a
// single function serves every column, and Field is deduced from that pointer: id gives an array
// of string_view, minimum an array of float. Row order is kept, which makes entry i of the result
// belong to row i.
template <typename Field>
constexpr auto column (Field ParameterRow::* field)
{
    // The braces give every element a value before the loop writes to it. Before C++20 a constexpr
    // function may not hold an uninitialised local, so the float columns could not be computed at
    // compile time without them.
    std::array<Field, kNumParameters> values {};
    // values and kRows are both sized by kNumParameters, so this bound fits both. If the table
    // listed fewer rows than that, the rest would be zero-filled and copied like the others;
    // listing more does not compile. Adding a parameter therefore means raising kNumParameters
    // together with the new row.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = kRows[i].*field;
    // Returned by value, so each exported array is an independent copy that keeps no reference to
    // kRows.
    return values;
}
} // namespace

// parameterIndexOf searches these texts through a separate list of sorted indices. Ids must stay
// distinct: with two equal ids the search would return one index and the other could not be found
// by name. The initialiser is a constant expression, so this array and the four after it are
// filled before any run-time initialisation, and static objects in other files can already read
// them.
const std::array<std::string_view, kNumParameters> kParameterIds = column (&ParameterRow::id);
// The minimum is not 0 in every row, so a value cannot be taken as an offset from the lower end:
// osc1.voices starts at 1, filter.drive at -12 and macro1.midi.cc at -1.
const std::array<float, kNumParameters> kParameterMinima = column (&ParameterRow::minimum);
// Upper end of the range, itself included. For choice rows it is the last index:
// lfo1.dest.extended has 3, which means the legacy entry and three destinations. extensionIndex
// takes its counts from the destination and source constants instead of from here, so both have to
// be raised together when a block grows.
const std::array<float, kNumParameters> kParameterMaxima = column (&ParameterRow::maximum);
// Starting values in the same units as the limits, so each has to lie between them. Like
// parameters can differ between groups: osc1.fine starts at -7, osc2.fine at 0 and osc3.fine at 7,
// so a copied block needs its defaults looked at. The extension parts of the routes start at 0,
// which isSet treats as not set, so a fresh route is decided by its base choice.
const std::array<float, kNumParameters> kParameterDefaults = column (&ParameterRow::defaultValue);
const std::array<float, kNumParameters> kParameterSteps = column (&ParameterRow::step);
} // namespace tarvelo::state
