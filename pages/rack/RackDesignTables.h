/*
 * Holds the rack's layout as compile-time rows: the controls in two tables, the captions in a
 * third. No key joins a caption to its knob; they belong together only because the caption sits
 * centred below the knob. Positions are absolute on the artboard, so a row must pass through
 * relativeTo with its card before it can be placed inside that card. The flux helpers work on the
 * parameter index that each control row carries, which is unrelated to the row's place in its
 * table.
 */
#pragma once

#include "pages/rack/RackStrips.h"

#include <array>
#include <cstdint>

// The rack row's design tables: every knob, selector, tab and switch of the five cards and every
// caption painted on them, in artboard units. A row belongs to the card whose rectangle holds it
// completely. A control row carries its parameter twice, as index and as id, which the tests check
// against the parameter table; its label and asset are design names only (the visible texts are the
// captions). Plain constant data. [any]
namespace tarvelo::ui
{
// The values follow from the order, rotary being 0, so a kind inserted in the middle renumbers
// those after it.
enum class RackControlKind : std::int32_t
{
    rotary,
    selector,
    segmentedTab,
    ledSwitch
};

// The rows fill these fields by position. The text fields share one type, so swapping two of them
// here or in a row still compiles and silently exchanges their meaning. The pointers refer to
// string literals, which live as long as the program and are never freed.
struct RackControlSpec
{
    std::uint16_t control; // parameter index
    // Compare this by content, for instance through a string_view; == on two const char* compares
    // addresses.
    const char* parameterId;
    RackRectangle bounds;
    const char* label;
    const char* asset;
    RackControlKind kind;
};

// EffectStrip::paint uses these numbers as indices into its array of three justifications, so they
// must stay dense from 0 and in the same order as that array. A fourth value needs a fourth entry
// there.
enum class CaptionJustification : std::int32_t
{
    centred = 0,
    centredLeft = 1,
    centredRight = 2
};

// A caption names no parameter, and its text is no key either: DRIVE, for example, stands both
// under sat.drive and under mod.flux.drive. Only elementId differs in every row. The three
// neighbouring floats are filled by position, so their order here must match the rows.
struct RackCaptionSpec
{
    const char* text;
    RackRectangle bounds;
    float size;
    float tracking;
    float opacity;
    CaptionJustification justification;
    const char* elementId;
};

// The flux controls work only while mod.type is FLUX, its first choice.
inline constexpr std::uint16_t kFirstFluxControl = 93;
inline constexpr std::uint16_t kLastFluxControl = 96;
// This repeats the index in the mod.type row below and must change together with it. It lies
// outside the flux range, so the selector that switches FLUX on is not itself counted as a flux
// control.
inline constexpr std::uint16_t kModTypeControl = 73;

// Both ends are included: 93 and 96 give true, 92 and 97 false. The test needs the four flux
// parameters to keep adjacent indices; in the tables below they are the selectors 93 and 95 and
// the knobs 94 and 96. An index moved out of this run would no longer be recognised.
constexpr bool isFluxControl (std::uint16_t control) noexcept
{
    return control >= kFirstFluxControl && control <= kLastFluxControl;
}

// Rows go card by card in reading order, not by parameter index: lofi.color, 71, comes before
// lofi.mix, 69. A control must therefore be searched for, not indexed. The MIX knobs are 40 wide
// instead of 32 and start 4 units further left and up, which keeps their centres aligned with
// their neighbours: 146 + 20 and 150 + 16 are both 166. The size must equal the row count, because
// a larger one would compile and append rows with index 0 and a null parameterId.
inline constexpr std::array<RackControlSpec, 27> kRackKnobs { {
    { 62, "sat.drive", { 150, 628, 32, 32 }, "DRIVE", "KN-121", RackControlKind::rotary },
    { 63, "sat.tone", { 240, 628, 32, 32 }, "TONE", "KN-122", RackControlKind::rotary },
    { 64, "sat.mix", { 146, 724, 40, 40 }, "MIX", "KN-123", RackControlKind::rotary },
    { 65, "sat.output", { 240, 728, 32, 32 }, "OUT", "KN-124", RackControlKind::rotary },
    { 67, "lofi.drift", { 416, 602, 32, 32 }, "DRIFT", "KN-125", RackControlKind::rotary },
    { 68, "lofi.rate", { 503, 602, 32, 32 }, "RATE", "KN-126", RackControlKind::rotary },
    { 71, "lofi.color", { 590, 602, 32, 32 }, "COLOR", "KN-127", RackControlKind::rotary },
    { 70, "lofi.spread", { 454, 716, 32, 32 }, "SPREAD", "KN-128", RackControlKind::rotary },
    { 69, "lofi.mix", { 547, 712, 40, 40 }, "MIX", "KN-129", RackControlKind::rotary },
    { 94, "mod.flux.time", { 731, 628, 32, 32 }, "TIME", "KN-147", RackControlKind::rotary },
    { 74, "mod.rate", { 811, 628, 32, 32 }, "RATE", "KN-130", RackControlKind::rotary },
    { 75, "mod.depth", { 891, 628, 32, 32 }, "DEPTH", "KN-131", RackControlKind::rotary },
    { 76, "mod.feedback", { 731, 728, 32, 32 }, "FEEDBACK", "KN-132", RackControlKind::rotary },
    { 96, "mod.flux.drive", { 811, 728, 32, 32 }, "DRIVE", "KN-148", RackControlKind::rotary },
    { 77, "mod.mix", { 887, 724, 40, 40 }, "MIX", "KN-133", RackControlKind::rotary },
    { 39, "delay.time", { 1039, 628, 32, 32 }, "TIME", "KN-105", RackControlKind::rotary },
    { 40, "delay.feedback", { 1119, 628, 32, 32 }, "FEEDBACK", "KN-106", RackControlKind::rotary },
    { 42, "delay.mix", { 1196, 624, 40, 40 }, "MIX", "KN-108", RackControlKind::rotary },
    { 45, "stability.drift", { 1039, 728, 32, 32 }, "DRIFT", "KN-109", RackControlKind::rotary },
    { 46, "stability.rate", { 1119, 728, 32, 32 }, "RATE", "KN-110", RackControlKind::rotary },
    { 47, "stability.color", { 1200, 728, 32, 32 }, "COLOR", "KN-111", RackControlKind::rotary },
    { 54, "reverb.mix", { 1343, 624, 40, 40 }, "MIX", "KN-134", RackControlKind::rotary },
    { 55, "reverb.decay", { 1427, 628, 32, 32 }, "DECAY", "KN-135", RackControlKind::rotary },
    { 56, "reverb.predelay", { 1507, 628, 32, 32 }, "PREDELAY", "KN-136", RackControlKind::rotary },
    { 57, "reverb.size", { 1347, 728, 32, 32 }, "SIZE", "KN-137", RackControlKind::rotary },
    { 58, "reverb.tone", { 1427, 728, 32, 32 }, "TONE", "KN-138", RackControlKind::rotary },
    { 59, "reverb.drift", { 1507, 728, 32, 32 }, "DRIFT", "KN-139", RackControlKind::rotary },
} };

// Selectors, then segmented tabs, then the on/off switches.
inline constexpr std::array<RackControlSpec, 11> kRackSelectorsTabsAndSwitches { {
    { 53, "reverb.mode", { 1398, 556, 90, 28 }, "REVERB MODE", "MENU-017", RackControlKind::selector },
    { 73, "mod.type", { 699, 556, 80, 28 }, "MOD TYPE", "TAB-012", RackControlKind::selector },
    { 93, "mod.flux.range", { 787, 556, 80, 28 }, "MOD RANGE", "MENU-024", RackControlKind::selector },
    { 95, "mod.flux.shape", { 875, 556, 80, 28 }, "MOD SHAPE", "MENU-025", RackControlKind::selector },
    { 61, "sat.type", { 166, 556, 90, 28 }, "TAPE / TUBE", "TAB-011", RackControlKind::segmentedTab },
    { 44, "delay.sync", { 1040, 556, 90, 28 }, "FREE / SYNC", "TAB-007", RackControlKind::segmentedTab },
    { 60, "sat.active", { 314, 508, 28, 28 }, "ACTIVE", "SW-009", RackControlKind::ledSwitch },
    { 66, "lofi.active", { 622, 508, 28, 28 }, "ACTIVE", "SW-010", RackControlKind::ledSwitch },
    { 72, "mod.active", { 930, 508, 28, 28 }, "ACTIVE", "SW-011", RackControlKind::ledSwitch },
    { 43, "delay.active", { 1238, 508, 28, 28 }, "ACTIVE", "SW-008", RackControlKind::ledSwitch },
    { 52, "reverb.active", { 1546, 508, 28, 28 }, "ACTIVE", "SW-012", RackControlKind::ledSwitch },
} };

// Each card contributes its title, its ACTIVE text and then one caption per knob in the order of
// kRackKnobs, which gives 5 + 5 + 27 rows. A knob's caption is 76 wide, shares the knob's centre
// and starts 10 units below it: sat.drive spans x 150 to 182 and ends at y 660, so its caption
// starts at 128, 670 and has its centre at 166. Moving a knob means moving its caption by the same
// amount. ACTIVE is right aligned so that its text ends at a fixed distance from the switch beside
// it, 300 against 314 on the first card.
inline constexpr std::array<RackCaptionSpec, 37> kRackCaptions { {
    { "SAT", { 96, 512, 140, 20 }, 13.0f, 2.0f, 1.0f, CaptionJustification::centred, "TXT-303" },
    { "ACTIVE", { 256, 514, 44, 16 }, 8.0f, 1.5f, 0.8f, CaptionJustification::centredRight, "TXT-304" },
    { "DRIVE", { 128, 670, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-305" },
    { "TONE", { 218, 670, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-306" },
    { "MIX", { 128, 774, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-307" },
    { "OUT", { 218, 770, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-308" },
    { "LOFI", { 404, 512, 140, 20 }, 13.0f, 2.0f, 1.0f, CaptionJustification::centred, "TXT-309" },
    { "ACTIVE", { 564, 514, 44, 16 }, 8.0f, 1.5f, 0.8f, CaptionJustification::centredRight, "TXT-310" },
    { "DRIFT", { 394, 644, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-311" },
    { "RATE", { 481, 644, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-312" },
    { "COLOR", { 568, 644, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-313" },
    { "SPREAD", { 432, 758, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-314" },
    { "MIX", { 529, 762, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-315" },
    { "MOD", { 712, 512, 140, 20 }, 13.0f, 2.0f, 1.0f, CaptionJustification::centred, "TXT-316" },
    { "ACTIVE", { 872, 514, 44, 16 }, 8.0f, 1.5f, 0.8f, CaptionJustification::centredRight, "TXT-317" },
    { "TIME", { 709, 670, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-346" },
    { "RATE", { 789, 670, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-318" },
    { "DEPTH", { 869, 670, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-319" },
    { "FEEDBACK", { 709, 770, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-320" },
    { "DRIVE", { 789, 770, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-347" },
    { "MIX", { 869, 774, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-321" },
    { "DELAY", { 1020, 512, 140, 20 }, 13.0f, 2.0f, 1.0f, CaptionJustification::centred, "TXT-322" },
    { "ACTIVE", { 1180, 514, 44, 16 }, 8.0f, 1.5f, 0.8f, CaptionJustification::centredRight, "TXT-219" },
    { "TIME", { 1017, 670, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-215" },
    { "FEEDBACK", { 1097, 670, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-216" },
    { "MIX", { 1178, 674, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-218" },
    { "DRIFT", { 1017, 770, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-221" },
    { "RATE", { 1097, 770, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-222" },
    { "COLOR", { 1178, 770, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-223" },
    { "REVERB", { 1328, 512, 140, 20 }, 13.0f, 2.0f, 1.0f, CaptionJustification::centred, "TXT-323" },
    { "ACTIVE", { 1488, 514, 44, 16 }, 8.0f, 1.5f, 0.8f, CaptionJustification::centredRight, "TXT-324" },
    { "MIX", { 1325, 674, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-325" },
    { "DECAY", { 1405, 670, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-326" },
    { "PREDELAY", { 1485, 670, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-327" },
    { "SIZE", { 1325, 770, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-328" },
    { "TONE", { 1405, 770, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-329" },
    { "DRIFT", { 1485, 770, 76, 18 }, 11.0f, 1.2f, 1.0f, CaptionJustification::centred, "TXT-330" },
} };
} // namespace tarvelo::ui
