#pragma once

#include "pages/r34/MainPageGeometry.h"

// The r34 main page's design tables: its parameter-bound control nodes, navigation buttons, keys,
// special surfaces and painted decorations, in the order the page builds and paints them. Source
// ids and refs stay character for character as they are. MainPageTableChecks.h holds the rules the
// rows keep. [any]
namespace tarvelo::ui::r35::geometry
{
// The parameter-bound positions; the comment names each variant's parameter.
inline constexpr std::array<ControlNode, 47> kControlNodes { {
    { "r34-c64b6d7d51182529276faaf6", "MENU-012", 112, 163, 106, 21, ControlKind::choice, VariantRule::oscillatorMode, 0, { 0, 223, 506, 506, 506, 506 }, 2 }, // osc1.type, osc1.wavetable.table
    { "r34-19f5024dc08f77275e9b4384", "TAB-007", 112, 184, 106, 16, ControlKind::segmented, VariantRule::fixed, 0, { 222, 506, 506, 506, 506, 506 }, 1 }, // osc1.mode
    { "r34-82a2ef306fe83467b2b67439", "KN-063", 120, 236, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 6, 506, 506, 506, 506, 506 }, 1 }, // osc1.unison
    { "r34-5f8f9b16f10a0b47fcb3c1a3", "KN-064", 182, 236, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 7, 506, 506, 506, 506, 506 }, 1 }, // osc1.spread
    { "r34-eb115c882a6333d2f7848a34", "KN-065", 120, 302, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 4, 506, 506, 506, 506, 506 }, 1 }, // osc1.pan
    { "r34-e9b8a63243c1e6bb168aedde", "KN-066", 182, 302, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 8, 506, 506, 506, 506, 506 }, 1 }, // osc1.level
    { "r34-ada6f62c2e2dc33736ab3166", "MENU-013", 242, 163, 106, 21, ControlKind::choice, VariantRule::oscillatorMode, 1, { 9, 226, 506, 506, 506, 506 }, 2 }, // osc2.type, osc2.wavetable.table
    { "r34-eb0291cf89ec5afbea0aef5f", "TAB-008", 242, 184, 106, 16, ControlKind::segmented, VariantRule::fixed, 0, { 225, 506, 506, 506, 506, 506 }, 1 }, // osc2.mode
    { "r34-4218050793457eb247432251", "KN-067", 250, 236, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 15, 506, 506, 506, 506, 506 }, 1 }, // osc2.unison
    { "r34-6bb45ab12e2b69fe3607df36", "KN-068", 312, 236, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 16, 506, 506, 506, 506, 506 }, 1 }, // osc2.spread
    { "r34-429c372281d5368081d8f4ba", "KN-069", 250, 302, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 13, 506, 506, 506, 506, 506 }, 1 }, // osc2.pan
    { "r34-ee76d1392e50951891b6495b", "KN-070", 312, 302, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 17, 506, 506, 506, 506, 506 }, 1 }, // osc2.level
    { "r34-22910a8516c16a0ae80f94a1", "MENU-014", 372, 163, 106, 21, ControlKind::choice, VariantRule::oscillatorMode, 2, { 18, 229, 506, 506, 506, 506 }, 2 }, // osc3.type, osc3.wavetable.table
    { "r34-c4c8dc7a3c232e9c231a9e12", "TAB-009", 372, 184, 106, 16, ControlKind::segmented, VariantRule::fixed, 0, { 228, 506, 506, 506, 506, 506 }, 1 }, // osc3.mode
    { "r34-f3e00ef540f538e88845e2d1", "KN-071", 380, 236, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 24, 506, 506, 506, 506, 506 }, 1 }, // osc3.unison
    { "r34-1ac5449664265cdcde518ed2", "KN-072", 442, 236, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 25, 506, 506, 506, 506, 506 }, 1 }, // osc3.spread
    { "r34-d5aced540b61e8725002bd9a", "KN-073", 380, 302, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 22, 506, 506, 506, 506, 506 }, 1 }, // osc3.pan
    { "r34-030ad841d90de40e4256f235", "KN-074", 442, 302, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 26, 506, 506, 506, 506, 506 }, 1 }, // osc3.level
    { "r34-60885241c143a172301aec0b", "TAB-010", 502, 168, 72, 27, ControlKind::segmented, VariantRule::fixed, 0, { 50, 506, 506, 506, 506, 506 }, 1 }, // voice.mode
    { "r34-ee935e54ec3cf356bb61d7d7", "KN-075", 522, 204, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 91, 506, 506, 506, 506, 506 }, 1 }, // voice.glide
    { "r34-65c08e8635f8d7900a70178d", "KN-076", 522, 258, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 27, 506, 506, 506, 506, 506 }, 1 }, // engine.drift
    { "r34-5f6827a62510d7bec8bbdff7", "KN-077", 522, 312, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 90, 506, 506, 506, 506, 506 }, 1 }, // engine.drift.rate
    { "r34-6e6e03a5e1ae80d7e86e4fa8", "KN-087", 964, 306, 32, 32, ControlKind::rotary, VariantRule::envelopeView, 0, { 31, 35, 232, 100, 379, 302 }, 6 }, // amp.attack, filter.env.attack, filter2.env.attack, aux.env.attack, filter3.env.attack, aux2.env.attack
    { "r34-29972a0cf2309cf292e0e6b1", "KN-088", 1023, 306, 32, 32, ControlKind::rotary, VariantRule::envelopeView, 0, { 32, 36, 233, 101, 380, 303 }, 6 }, // amp.decay, filter.env.decay, filter2.env.decay, aux.env.decay, filter3.env.decay, aux2.env.decay
    { "r34-442ee73e5ed69aad9288191d", "KN-089", 1082, 306, 32, 32, ControlKind::rotary, VariantRule::envelopeView, 0, { 33, 37, 234, 102, 381, 304 }, 6 }, // amp.sustain, filter.env.sustain, filter2.env.sustain, aux.env.sustain, filter3.env.sustain, aux2.env.sustain
    { "r34-109ff468a7504118ce2e5654", "KN-090", 1141, 306, 32, 32, ControlKind::rotary, VariantRule::envelopeView, 0, { 34, 38, 235, 103, 382, 305 }, 6 }, // amp.release, filter.env.release, filter2.env.release, aux.env.release, filter3.env.release, aux2.env.release
    { "r34-6250acb0134ac4776b773028", "KN-091", 1244, 277, 36, 36, ControlKind::rotary, VariantRule::lfoBank, 0, { 78, 84, 309, 506, 506, 506 }, 3 }, // lfo1.rate, lfo2.rate, lfo3.rate
    { "r34-203e86d8ca74ab6e168223e1", "KN-092", 1367, 277, 36, 36, ControlKind::rotary, VariantRule::lfoBank, 0, { 79, 85, 310, 506, 506, 506 }, 3 }, // lfo1.depth, lfo2.depth, lfo3.depth
    { "r34-b3def853c9650025248a3d6b", "MENU-016", 1214, 334, 104, 24, ControlKind::segmented, VariantRule::lfoBank, 0, { 82, 88, 313, 506, 506, 506 }, 3 }, // lfo1.sync, lfo2.sync, lfo3.sync
    { "r34-e17c810f18e1cb3f365e443b", "MENU-017", 1328, 334, 104, 24, ControlKind::choice, VariantRule::lfoBank, 0, { 83, 89, 314, 506, 506, 506 }, 3 }, // lfo1.division, lfo2.division, lfo3.division
    { "r34-9e3993199cfc4ef1067ace7a", "KN-093", 1219, 50, 36, 36, ControlKind::rotary, VariantRule::fixed, 0, { 48, 506, 506, 506, 506, 506 }, 1 }, // master.output
    { "r34-77211c33999c38278c4d33ad", "KN-094", 604, 411, 40, 40, ControlKind::rotary, VariantRule::fixed, 0, { 104, 506, 506, 506, 506, 506 }, 1 }, // macro1.value
    { "r34-527b442406e07bff96e4074b", "KN-095", 699, 411, 40, 40, ControlKind::rotary, VariantRule::fixed, 0, { 105, 506, 506, 506, 506, 506 }, 1 }, // macro2.value
    { "r34-c112e069d490bd116015d902", "KN-096", 794, 411, 40, 40, ControlKind::rotary, VariantRule::fixed, 0, { 106, 506, 506, 506, 506, 506 }, 1 }, // macro3.value
    { "r34-530bd88457c338bd7b4ba962", "KN-097", 889, 411, 40, 40, ControlKind::rotary, VariantRule::fixed, 0, { 107, 506, 506, 506, 506, 506 }, 1 }, // macro4.value
    { "r34-306aeb9b8633f330cc56731f", "MENU-126", 603, 39, 83, 24, ControlKind::choice, VariantRule::fixed, 0, { 51, 506, 506, 506, 506, 506 }, 1 }, // filter.mode
    { "r34-a4374ed645bbffd512fef5a9", "KN-193", 626, 64, 38, 38, ControlKind::rotary, VariantRule::fixed, 0, { 28, 506, 506, 506, 506, 506 }, 1 }, // filter.frequency
    { "r34-0fc694ff69e5bcb67e894cbd", "KN-194", 629, 122, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 29, 506, 506, 506, 506, 506 }, 1 }, // filter.resonance
    { "r34-c71dbca67cbf65bef98a35c8", "KN-195", 629, 175, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 30, 506, 506, 506, 506, 506 }, 1 }, // filter.drive
    { "r34-b7cbbf0e36c1e2958d929d5a", "MENU-127", 720, 39, 83, 24, ControlKind::choice, VariantRule::fixed, 0, { 209, 506, 506, 506, 506, 506 }, 1 }, // filter2.mode
    { "r34-fc51342125662e2a36fbd867", "KN-196", 743, 64, 38, 38, ControlKind::rotary, VariantRule::fixed, 0, { 210, 506, 506, 506, 506, 506 }, 1 }, // filter2.frequency
    { "r34-d91c6234482b7aa89c958314", "KN-197", 746, 122, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 211, 506, 506, 506, 506, 506 }, 1 }, // filter2.resonance
    { "r34-470a6e8e01a8bd5710de95ea", "KN-198", 746, 175, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 212, 506, 506, 506, 506, 506 }, 1 }, // filter2.drive
    { "r34-3674158fc517a33554628f83", "MENU-128", 836, 39, 83, 24, ControlKind::choice, VariantRule::fixed, 0, { 374, 506, 506, 506, 506, 506 }, 1 }, // filter3.mode
    { "r34-d5e41921d058421fe0e284d2", "KN-199", 859, 64, 38, 38, ControlKind::rotary, VariantRule::fixed, 0, { 375, 506, 506, 506, 506, 506 }, 1 }, // filter3.frequency
    { "r34-410d560e04f4e4b6cdd38d62", "KN-200", 862, 122, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 376, 506, 506, 506, 506, 506 }, 1 }, // filter3.resonance
    { "r34-8bd76a17101da4a356ccc786", "KN-201", 862, 175, 32, 32, ControlKind::rotary, VariantRule::fixed, 0, { 377, 506, 506, 506, 506, 506 }, 1 }, // filter3.drive
} };

// The navigation buttons; the role is the target reported on a click.
inline constexpr std::array<Node, 9> kNavigationNodes { {
    { "r34-4e0247e8858680cb7b9bb295", "BU-025", 116, 100, 104, 16, "SYNTHESIS", "ART-003" },
    { "r34-03dea7087f50240d02d0c201", "BU-026", 225, 100, 104, 16, "EFFECTS", "ART-005" },
    { "r34-4b90f6a6be40805cc0078b71", "BU-027", 334, 100, 104, 16, "ADVANCED", "ART-004" },
    { "r34-af29e095071e7c11a39edd16", "BU-028", 443, 100, 104, 16, "MODULATION", "ART-007" },
    { "r34-ff061f88247488789d086c61", "BU-029", 206, 144, 18, 14, "···", "ART-004" },
    { "r34-53d7470319cdf292335bbd8f", "BU-030", 336, 144, 18, 14, "···", "ART-004" },
    { "r34-7061a6dd08be996212564ccb", "BU-031", 466, 144, 18, 14, "···", "ART-004" },
    { "r34-492c403522525db828554964", "BU-032", 560, 145, 18, 14, "···", "ART-004" },
    { "r34-f023f9588ba62e5575dd778f", "BU-037", 1176, 145, 18, 13, "···", "ART-006" },
} };

// The on-screen keys, white keys first so that black keys lie above them.
inline constexpr std::array<KeyNode, 49> kKeyNodes { {
    { "r34-f3c4fe217e56af9eba066f75", "PAD-050", 210, 489, 42, 200, 36, 0 },
    { "r34-aa15485654d88a26980df071", "PAD-051", 252, 489, 42, 200, 38, 0 },
    { "r34-08066e6e5cecf2fa099b64c1", "PAD-052", 294, 489, 42, 200, 40, 0 },
    { "r34-052bc03017c8f62245f327af", "PAD-053", 336, 489, 42, 200, 41, 0 },
    { "r34-77e464e7f48200909fe8eb8b", "PAD-054", 378, 489, 42, 200, 43, 0 },
    { "r34-f05671056db0c06ad98f0615", "PAD-055", 420, 489, 42, 200, 45, 0 },
    { "r34-a75f673f703b8cac34511e9e", "PAD-056", 462, 489, 42, 200, 47, 0 },
    { "r34-6b55b1386aa8fe5393bbdc11", "PAD-057", 504, 489, 41, 200, 48, 0 },
    { "r34-02d51115d55d80ccbca6aa32", "PAD-058", 545, 489, 42, 200, 50, 0 },
    { "r34-e30523400815aa56c82f1f99", "PAD-059", 587, 489, 42, 200, 52, 0 },
    { "r34-aab78075ba5ea1740c440f2d", "PAD-060", 629, 489, 42, 200, 53, 0 },
    { "r34-58c8337551ef24cd5c2b4632", "PAD-061", 671, 489, 42, 200, 55, 0 },
    { "r34-fa0bd0cf3cea553cab82bb2f", "PAD-062", 713, 489, 42, 200, 57, 0 },
    { "r34-58e6848e14ab29a9ddbbd749", "PAD-063", 755, 489, 42, 200, 59, 0 },
    { "r34-16d122a23f49f301beba75f3", "PAD-064", 797, 489, 42, 200, 60, 0 },
    { "r34-54e43f59e4282ab37df4a5d3", "PAD-065", 839, 489, 42, 200, 62, 0 },
    { "r34-a2f54effc79c7c4c81a814ad", "PAD-066", 881, 489, 42, 200, 64, 0 },
    { "r34-450a3fd9a80d3248a039caa7", "PAD-067", 923, 489, 42, 200, 65, 0 },
    { "r34-09fd1663a31b79265d10ab23", "PAD-068", 965, 489, 42, 200, 67, 0 },
    { "r34-667c315e9fb2553f179a3016", "PAD-069", 1007, 489, 42, 200, 69, 0 },
    { "r34-5edefc32b19a85c8bceb03e4", "PAD-070", 1049, 489, 41, 200, 71, 0 },
    { "r34-80aee00e4caf4f41b66a2fed", "PAD-071", 1090, 489, 41, 200, 72, 0 },
    { "r34-50ffe7bf20c0583cbd66bf62", "PAD-072", 1131, 489, 42, 200, 74, 0 },
    { "r34-c480c09dc442321b0a187168", "PAD-073", 1173, 489, 41, 200, 76, 0 },
    { "r34-dcc2deaa0af8e24e414a6155", "PAD-074", 1214, 489, 41, 200, 77, 0 },
    { "r34-e3c47ca6d028d3e5f852f76c", "PAD-075", 1255, 489, 41, 200, 79, 0 },
    { "r34-dba35223ab4745bbd202a657", "PAD-076", 1296, 489, 41, 200, 81, 0 },
    { "r34-b9c528217dabed5363631779", "PAD-077", 1337, 489, 42, 200, 83, 0 },
    { "r34-da322354386c39d03cf7b0ce", "PAD-078", 1379, 489, 41, 200, 84, 0 },
    { "r34-f69a3d0306b059bc24ca6cfe", "PAD-079", 239, 489, 25, 120, 37, 1 },
    { "r34-80e365188b2f64d9a695f56b", "PAD-080", 281, 489, 26, 120, 39, 1 },
    { "r34-dc4faf02e0b52b75b4d3566d", "PAD-081", 365, 489, 26, 120, 42, 1 },
    { "r34-4798ae36ad8cb4d3f5bd5625", "PAD-082", 407, 489, 25, 120, 44, 1 },
    { "r34-ed158a5f18ca0e92b7c9a9f6", "PAD-083", 449, 489, 25, 120, 46, 1 },
    { "r34-fd0fc99b304061f707c5376b", "PAD-084", 533, 489, 25, 120, 49, 1 },
    { "r34-2f96d576a33d531b0f01ab9b", "PAD-085", 575, 489, 25, 120, 51, 1 },
    { "r34-fac0fbd873aa6299daeb2733", "PAD-086", 659, 489, 25, 120, 54, 1 },
    { "r34-851c684f61944da2bfc854ff", "PAD-087", 700, 489, 26, 120, 56, 1 },
    { "r34-b252fc9fef5eb8e702adb3d9", "PAD-088", 743, 489, 25, 120, 58, 1 },
    { "r34-0222d27cc1dd3ac63e515e2c", "PAD-089", 827, 489, 25, 120, 61, 1 },
    { "r34-66a377e61e8e3a4a582867cb", "PAD-090", 868, 489, 26, 120, 63, 1 },
    { "r34-b2471055611d117b5e066322", "PAD-091", 952, 489, 26, 120, 66, 1 },
    { "r34-a8ce7bab4dcfa551fcddc647", "PAD-092", 994, 489, 25, 120, 68, 1 },
    { "r34-6414b393b99752f0bd981a4d", "PAD-093", 1036, 489, 26, 120, 70, 1 },
    { "r34-5e99d2ae347432fea3162a6f", "PAD-094", 1118, 489, 26, 120, 73, 1 },
    { "r34-17d2331bf4a1a7629243a05c", "PAD-095", 1160, 489, 25, 120, 75, 1 },
    { "r34-65f0b86b40fdf561c8bdf58c", "PAD-096", 1243, 489, 25, 120, 78, 1 },
    { "r34-6d524b95a9fd9d046c33f12e", "PAD-097", 1284, 489, 25, 120, 80, 1 },
    { "r34-2a6748400327213a2c13c7e1", "PAD-098", 1325, 489, 25, 120, 82, 1 },
} };

// The special surfaces, in the order the page makes them.
inline constexpr std::array<Node, 25> kSpecialNodes { {
    { "r34-0932a439579449d5f386d413", "DSP-004", 642, 242, 238, 141, "Central abstract particle visualizer", "r30-particle-visualizer" },
    { "r34-c8876c0e43be68a37e7a208a", "BU-034", 950, 167, 76, 27, "AMP", "" },
    { "r34-fc19e7fa2152337e3e5f102e", "BU-035", 1028, 167, 76, 27, "FILTER", "" },
    { "r34-f2642ddabd63bfe5c0af8d0d", "BU-036", 1106, 167, 76, 27, "MOD", "" },
    { "r34-ef157be6690ea04ac9dc65cf", "DSP-005", 950, 201, 236, 89, "AMP graph", "" },
    { "r34-93882a732bfe22520c5d14e1", "MENU-015", 1212, 167, 222, 27, "SINE ▾", "" },
    { "r34-d00caf36d58e6d6f73998497", "DSP-006", 1212, 199, 222, 65, "LFO drawable curve", "" },
    { "r34-23455aa7519132d6b7383a59", "BU-038", 1378, 145, 56, 14, "1  2  3", "navigate-artboard" },
    { "r34-2cff14750b127f36ac7f0192", "MTR-003", 1290, 53, 126, 16, "Left Output Meter", "output-meter" },
    { "r34-da1b8f960b9361fe5659da53", "MTR-004", 1290, 81, 126, 16, "Right Output Meter", "output-meter" },
    { "r34-81745e5c4460ff60765d68d3", "SH-653", 100, 523, 28, 112, "PITCH", "performance-wheel" },
    { "r34-e5a21aac5b99bebf8df678f0", "SH-654", 156, 523, 28, 112, "MOD", "performance-wheel" },
    { "r34-83320823fc21b1022d887e57", "VAL-002", 157, 412, 304, 28, "Preset Display", "preset-display" },
    { "r34-fea7cb3fa03734d1978e2cb1", "BU-039", 170, 445, 104, 20, "BROWSE", "preset-browser" },
    { "r34-d8af4bdfa93096f68e3b15d6", "BU-040", 124, 412, 26, 28, "◀", "preset-previous" },
    { "r34-a5d811894f787b1fa4b68199", "BU-041", 468, 412, 26, 28, "▶", "preset-next" },
    { "r34-3da365da2de7d42caa327747", "BU-042", 282, 445, 68, 20, "SAVE", "preset-save" },
    { "r34-372a4b9f5314d67669e6dfc5", "BU-043", 358, 445, 68, 20, "•••", "plugin-menu" },
    { "r34-3b99332650d2728fc06a6e3f", "MENU-018", 1024, 435, 105, 24, "MOOD ▾", "r32-one-note-mood" },
    { "r34-8e17ae3bfb387b4c0a767dba", "MENU-019", 1141, 435, 105, 24, "KEY ▾", "one-note-key" },
    { "r34-f6dc1867e55856dd98a7b2e3", "MENU-020", 1258, 435, 129, 24, "EXPORT MIDI", "one-note-export" },
    { "r34-2fa5a1f77f491a9c084f5f2a", "DSP-037", 112, 202, 106, 24, "SRC 1 native oscillator preview", "r34-source-1-preview" },
    { "r34-e0ef51911f42ffa939ec3da6", "DSP-038", 242, 202, 106, 24, "SRC 2 native oscillator preview", "r34-source-2-preview" },
    { "r34-94bbd02a7e75356982ae5cbd", "DSP-039", 372, 202, 106, 24, "SRC 3 native oscillator preview", "r34-source-3-preview" },
    { "r34-28507ee9cdfb4ce1bc41958d", "KN-202", 1140, 50, 36, 36, "AGE", "r34-age-concept" },
} };

// The painted artwork under the child components, in drawing order.
inline constexpr std::array<Decoration, 73> kDecorations { {
    { "r34-6d2b808e0895e1c8ff1e390c", "PN-025", 80, 6, 1370, 713, DecorationKind::panel, "", 0.0f, 0, 0xffeae5d6, 0xff8b8b81, 7.0f, 1.0f },
    { "r34-6c4aff8c32f11d96b7181887", "PN-026", 44, 2, 48, 720, DecorationKind::panel, "", 0.0f, 0, 0xff9e6845, 0xff8b8b81, 6.0f, 1.0f },
    { "r34-74a6b73d1372b781313a23a7", "PN-027", 1440, 2, 48, 720, DecorationKind::panel, "", 0.0f, 0, 0xff9e6845, 0xff8b8b81, 6.0f, 1.0f },
    { "r34-2ffeba0e944d7fbd2f177394", "LN-045", 106, 14, 1320, 0, DecorationKind::line, "", 0.0f, 0, 0x00000000, 0xff65757c, 0.0f, 1.0f },
    { "r34-3f571163bd5aa789a045cacd", "LN-046", 106, 21, 1320, 0, DecorationKind::line, "", 0.0f, 0, 0x00000000, 0xff959e9e, 0.0f, 0.7f },
    { "r34-45b5fb849e51f44cb669a12f", "PN-029", 116, 42, 295, 49, DecorationKind::panel, "", 0.0f, 0, 0xffc8cac3, 0xff8b8b81, 5.0f, 1.0f },
    { "r34-dcc126c56dd2234f3e40770e", "PN-030", 100, 128, 130, 238, DecorationKind::panel, "", 0.0f, 0, 0xffe6e1d3, 0xff8b8b81, 0.0f, 1.0f },
    { "r34-02380d570175b005aa3c8c20", "TXT-082", 106, 139, 118, 18, DecorationKind::text, "SRC 1", 12.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-eb5786bf8a2b643c24d5c8d9", "PN-031", 230, 128, 130, 238, DecorationKind::panel, "", 0.0f, 0, 0xffe6e1d3, 0xff8b8b81, 0.0f, 1.0f },
    { "r34-d88df2e1f7a2f5ca220d3d32", "TXT-083", 236, 139, 118, 18, DecorationKind::text, "SRC 2", 12.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-5c9b1058f3d6d8c7c616371e", "PN-032", 360, 128, 130, 238, DecorationKind::panel, "", 0.0f, 0, 0xffe6e1d3, 0xff8b8b81, 0.0f, 1.0f },
    { "r34-07ec3ac1df609209774eef59", "TXT-084", 366, 139, 118, 18, DecorationKind::text, "SRC 3", 12.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-4d386040d4dc3493b0ef1ba0", "PN-033", 490, 128, 96, 238, DecorationKind::panel, "", 0.0f, 0, 0xffe6e1d3, 0xff8b8b81, 0.0f, 1.0f },
    { "r34-27d9f760f0808e4048ff7be5", "TXT-085", 496, 142, 84, 18, DecorationKind::text, "VOICE", 12.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-e47fb7bdeb182803848b50bc", "PN-035", 936, 128, 264, 238, DecorationKind::panel, "", 0.0f, 0, 0xffe6e1d3, 0xff8b8b81, 0.0f, 1.0f },
    { "r34-c1d7208afdce94607a43d4b8", "TXT-087", 948, 139, 240, 18, DecorationKind::text, "ENVELOPES", 12.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-4a0ee3dc2bf499e8d9b0e488", "PN-036", 1200, 128, 246, 238, DecorationKind::panel, "", 0.0f, 0, 0xffe6e1d3, 0xff8b8b81, 0.0f, 1.0f },
    { "r34-f82ecc79a4f7e8500c9089cc", "TXT-088", 1210, 139, 56, 18, DecorationKind::text, "LFO", 12.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-7f81960e4c294e93c34e102a", "PN-037", 1114, 20, 332, 104, DecorationKind::panel, "", 0.0f, 0, 0xffe6e1d3, 0xff8b8b81, 0.0f, 1.0f },
    { "r34-babf6dbfee0cf0b9c0d91a5c", "TXT-089", 1124, 26, 102, 17, DecorationKind::text, "MASTER", 12.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-d983a5314d47d15ebefd6a31", "TXT-090", 107, 277, 58, 15, DecorationKind::text, "UNISON", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-5774dbb0c5fa2eefebffa1f2", "TXT-091", 169, 277, 58, 15, DecorationKind::text, "SPREAD", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-044b0032d35a6fc326760a40", "TXT-092", 107, 343, 58, 15, DecorationKind::text, "PAN", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-eac70839e891dedc729963ba", "TXT-093", 169, 343, 58, 15, DecorationKind::text, "LEVEL", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-6e034334d2069ac4fd0b2973", "TXT-094", 237, 277, 58, 15, DecorationKind::text, "UNISON", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-d2704519f01d7112da910eae", "TXT-095", 299, 277, 58, 15, DecorationKind::text, "SPREAD", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-018d4d9da26f71fdfbf47cb3", "TXT-096", 237, 343, 58, 15, DecorationKind::text, "PAN", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-4f70570d1af2096486acbd26", "TXT-097", 299, 343, 58, 15, DecorationKind::text, "LEVEL", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-09b41b298541f43b4f02a34f", "TXT-098", 367, 277, 58, 15, DecorationKind::text, "UNISON", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-e1867c226065bce963af0790", "TXT-099", 429, 277, 58, 15, DecorationKind::text, "SPREAD", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-982a0afecdcb671318ce95ab", "TXT-100", 367, 343, 58, 15, DecorationKind::text, "PAN", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-da53015627bfdadb65bfe11e", "TXT-101", 429, 343, 58, 15, DecorationKind::text, "LEVEL", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-4aaba8c7cd8c8ebfb2123297", "TXT-102", 507, 240, 62, 13, DecorationKind::text, "GLIDE", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-044bc0f2459879132cf667ba", "TXT-103", 507, 294, 62, 13, DecorationKind::text, "DRIFT", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-c337caafafd4cfa727e04d7f", "TXT-104", 507, 348, 62, 13, DecorationKind::text, "RATE", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-94ca8a8830a9f0974c446303", "PN-038", 586, 228, 350, 171, DecorationKind::panel, "", 0.0f, 0, 0xff242b2b, 0xff8b8b81, 0.0f, 1.0f },
    { "r34-cc48493ce070cc86ff6f7583", "TXT-114", 956, 344, 48, 14, DecorationKind::text, "A", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-c30bd38f9062178f7d77fd39", "TXT-115", 1015, 344, 48, 14, DecorationKind::text, "D", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-1dd6e34ba18e8cff13abc822", "TXT-116", 1074, 344, 48, 14, DecorationKind::text, "S", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-9f79bdd6866c9f37035f0b47", "TXT-117", 1133, 344, 48, 14, DecorationKind::text, "R", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-821db9d7743ff5de269082dd", "TXT-118", 1234, 316, 56, 14, DecorationKind::text, "RATE", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-a9d822399b226944626728e0", "TXT-119", 1357, 316, 56, 14, DecorationKind::text, "DEPTH", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-0842ac0080a84e45d63903a0", "TXT-120", 1202, 92, 70, 15, DecorationKind::text, "OUTPUT", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-bd06579fbaed729a265cca9c", "TXT-121", 1422, 55, 15, 12, DecorationKind::text, "L", 8.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-f18b47fe452404f935267ce7", "TXT-122", 1422, 83, 15, 12, DecorationKind::text, "R", 8.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-b2c7e04dc56faefee006662c", "PN-040", 82, 399, 1368, 84, DecorationKind::panel, "", 0.0f, 0, 0xff292d2e, 0xff8b8b81, 2.0f, 1.0f },
    { "r34-5bb8b6854cc00d6f1dc8d529", "PN-042", 114, 408, 430, 64, DecorationKind::panel, "", 0.0f, 0, 0xff141819, 0xff777e79, 3.0f, 1.0f },
    { "r34-af159c4927423deaaf540c8e", "PN-041", 80, 483, 130, 210, DecorationKind::panel, "", 0.0f, 0, 0xffeae5d6, 0xff8b8b81, 3.0f, 1.0f },
    { "r34-7a9b039779dbd0ce7844c557", "TXT-123", 90, 497, 108, 16, DecorationKind::text, "PERFORMANCE", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-2e2ff9b343bd9386b7882054", "TXT-124", 91, 648, 48, 15, DecorationKind::text, "PITCH", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-90f16fca2aa34531d57126c9", "TXT-125", 147, 648, 48, 15, DecorationKind::text, "MOD", 10.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-cb1683e229638397f2e8ef0c", "PN-064", 586, 8, 117, 220, DecorationKind::panel, "", 0.0f, 0, 0xffe6e1d3, 0xff8b8b81, 0.0f, 1.0f },
    { "r34-25e6cb4d104a48cd1c4b9211", "PN-065", 703, 8, 117, 220, DecorationKind::panel, "", 0.0f, 0, 0xffe6e1d3, 0xff8b8b81, 0.0f, 1.0f },
    { "r34-0be5edf6f051f1044e947ba1", "PN-066", 819, 8, 117, 220, DecorationKind::panel, "", 0.0f, 0, 0xffe6e1d3, 0xff8b8b81, 0.0f, 1.0f },
    { "r34-a4d5f53431f7c8736b1a1aad", "TXT-126", 585, 457, 78, 15, DecorationKind::text, "MACRO 1", 10.0f, 1, 0x00000000, 0xffeff0e7, 0.0f, 0.0f },
    { "r34-cea311dd0a1f6586d03cd7e4", "TXT-127", 680, 457, 78, 15, DecorationKind::text, "MACRO 2", 10.0f, 1, 0x00000000, 0xffeff0e7, 0.0f, 0.0f },
    { "r34-5fef50714788edd65539a7b5", "TXT-128", 775, 457, 78, 15, DecorationKind::text, "MACRO 3", 10.0f, 1, 0x00000000, 0xffeff0e7, 0.0f, 0.0f },
    { "r34-33483a852c3813733e35e6ef", "TXT-129", 870, 457, 78, 15, DecorationKind::text, "MACRO 4", 10.0f, 1, 0x00000000, 0xffeff0e7, 0.0f, 0.0f },
    { "r34-ac2248ac373dbdad78d99486", "PN-043", 1008, 409, 394, 61, DecorationKind::panel, "", 0.0f, 0, 0xff141819, 0xff777e79, 3.0f, 1.0f },
    { "r34-25bdfce27808cc470b883d44", "TXT-130", 1030, 413, 350, 15, DecorationKind::text, "", 11.0f, 1, 0x00000000, 0xffeff0e7, 0.0f, 0.0f },
    { "r34-f93d9bd7bca503db1283b6b7", "TXT-328", 592, 17, 105, 16, DecorationKind::text, "FILTER 1", 11.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-3a71a2a9f70475a743686547", "TXT-329", 594, 104, 101, 12, DecorationKind::text, "CUTOFF", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-c12b9ce48c7d15238a3d23e5", "TXT-330", 594, 157, 101, 12, DecorationKind::text, "RESO", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-131dc3d8e6e2f823f56093ca", "TXT-331", 594, 210, 101, 12, DecorationKind::text, "DRIVE", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-19e76e4570912781135d827d", "TXT-332", 709, 17, 105, 16, DecorationKind::text, "FILTER 2", 11.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-f182f001f51df1e44519b465", "TXT-333", 711, 104, 101, 12, DecorationKind::text, "CUTOFF", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-30e371ddbdbfe83322f2653f", "TXT-334", 711, 157, 101, 12, DecorationKind::text, "RESO", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-5d2031603f3d9848ac61aded", "TXT-335", 711, 210, 101, 12, DecorationKind::text, "DRIVE", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-15fcc77ef3fae29bde387ce4", "TXT-336", 825, 17, 105, 16, DecorationKind::text, "FILTER 3", 11.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-821807ac51be2f6a210b8ceb", "TXT-337", 827, 104, 101, 12, DecorationKind::text, "CUTOFF", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-f9342a53f8eb4623fd1c354e", "TXT-338", 827, 157, 101, 12, DecorationKind::text, "RESO", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-a55942b7bc6fe04b8cd3d75d", "TXT-339", 827, 210, 101, 12, DecorationKind::text, "DRIVE", 9.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
    { "r34-cd4c59a693972dbbd3f09e8f", "TXT-340", 1128, 92, 60, 15, DecorationKind::text, "AGE", 11.0f, 1, 0x00000000, 0xff171a19, 0.0f, 0.0f },
} };

// The two embedded images, the nameplate and the scope badge, over the generated Base64 pieces.
[[nodiscard]] const std::array<ImageNode, 2>& imageNodes();
} // namespace tarvelo::ui::r35::geometry
