#pragma once

// The parameters the shell, its state and its models address by index. The id table checks
// every one of them when it compiles (ParameterTable.cpp), so a change of the table cannot
// leave a copy behind.
namespace tarvelo::state
{
inline constexpr int kFilterModeIndex = 51;            // filter.mode
inline constexpr int kFilter2ModeIndex = 209;          // filter2.mode
inline constexpr int kFilterVintageIndex = 432;        // filter.vintage
inline constexpr int kFilter2VintageIndex = 433;       // filter2.vintage
inline constexpr int kFirstMacroValueIndex = 104;      // macro1.value .. macro4.value
inline constexpr int kFirstMacroControllerIndex = 469; // macro1.midi.cc .. macro4.midi.cc
inline constexpr int kFirstOneShotSwitchIndex = 473;   // osc1.oneshot.enabled .. osc3.oneshot.enabled

// osc1.type, osc2.type and osc3.type, each at the head of its oscillator's first block.
inline constexpr int kFirstOscillatorTypeIndex = 0;
inline constexpr int kOscillatorTypeStride = 9;

// osc1.mode, osc1.wavetable.table and osc1.wavetable.position, then the same for osc2 and osc3.
inline constexpr int kFirstOscillatorModeIndex = 222;
inline constexpr int kFirstWavetableTableIndex = 223;
inline constexpr int kFirstWavetablePositionIndex = 224;
inline constexpr int kOscillatorIndexStride = 3;

// What the state migration reads and derives.
inline constexpr int kFilterEnvAmountIndex = 49;       // filter.env.amount
inline constexpr int kVoiceModeIndex = 50;             // voice.mode
inline constexpr int kLfo1DepthIndex = 79;             // lfo1.depth
inline constexpr int kLfo1DestIndex = 81;              // lfo1.dest
inline constexpr int kLfo2DepthIndex = 85;             // lfo2.depth
inline constexpr int kLfo2DestIndex = 87;              // lfo2.dest
inline constexpr int kVoiceGlideIndex = 91;            // voice.glide
inline constexpr int kVoiceGlideModeIndex = 205;       // voice.glide.mode
inline constexpr int kFirstOscillatorGlideIndex = 206; // osc1.glide .. osc3.glide
inline constexpr int kPolyGlideIndex = 221;            // voice.poly.glide
inline constexpr int kFilter3EnvSourceIndex = 388;     // filter3.env.source

// matrix01.source, .dest, .depth and .mode, then the same for matrix02 .. matrix24.
inline constexpr int kFirstMatrixSourceIndex = 109;
inline constexpr int kMatrixIndexStride = 4;

// osc1.fx.delay, .reverb, .sat, .lofi and .mod, then the same for osc2 and osc3.
inline constexpr int kFirstOscillatorRouteIndex = 417;
inline constexpr int kOscillatorRouteStride = 5;

// osc1.key.low and osc1.key.high, then the same for osc2 and osc3.
inline constexpr int kFirstKeyRangeIndex = 436;
inline constexpr int kKeyRangeStride = 2;
} // namespace tarvelo::state
