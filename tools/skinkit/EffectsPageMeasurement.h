#pragma once

#include "tools/skinkit/PageMeasurer.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

// The data every effects writer of the skin kit takes its projections from: per engine (0 delay,
// 1 reverb, 2 saturation, 3 lo-fi, 4 modulation) the module rectangle at the default order with
// the pedal's controls and its "PN-" housing, the chassis controls of the embedded lower section
// with the main-page node ids of their alias rows, and the rest of the page that takes clicks. Native page coordinates throughout; a
// writer moves a pedal's rectangles by 260 × the slot difference for another position.
namespace tarvelo::skin::kit
{
struct EffectsControl
{
    juce::String sourceId;
    juce::String ref;
    juce::Rectangle<int> pageBounds;
    juce::StringArray parameterIds;
    MeasuredControl::Kind kind = MeasuredControl::Kind::other;
};

struct EffectsModule
{
    juce::Rectangle<int> bounds; // at the default order
    EffectsControl housing;      // the "PN-" plane
    std::vector<EffectsControl> controls;
};

struct ChassisControl
{
    EffectsControl control;      // the effects page's id and ref
    juce::String mainPageNodeId; // the main page's node id of the alias row
};

// How a writer names a chassis control in a projection: by its effects-page id, by the main-page
// node id of its alias row, or by that id behind one of the alias prefixes the sessions resolve.
enum class ChassisNaming
{
    effectsPage,
    mainPage,
    iconAlias,  // "r54-icon-" + the main-page node id
    glyphAlias, // "r62-glyph-" + the main-page node id
};

juce::String chassisSourceId (const ChassisControl& control, ChassisNaming naming);

struct EffectsPageMeasurement
{
    std::array<EffectsModule, 5> modules; // by engine index
    std::vector<ChassisControl> chassis;
    // The page's other controls that take clicks, off the modules and the rail, each source id and
    // ref once: the embedded section's keys, wheels, preset strip and One Note controls and the
    // page's own buttons. A chassis projection places them so that a session routes their input.
    std::vector<EffectsControl> embedded;
};

inline constexpr int kFirstPedalX = 128;
inline constexpr int kPedalPitch = 260;

// 128 + 260 × slot.
constexpr int pedalNativeX (int slot) noexcept { return kFirstPedalX + kPedalPitch * slot; }

// The page rectangle of an engine's control with its module standing at native x instead of its
// default place.
juce::Rectangle<int> movedTo (juce::Rectangle<int> pageBounds, const EffectsModule& module, int nativeX) noexcept;

// The page's shape without a page, for tests that never meet one: five modules of 240 × 333 at
// the default order, y 129, one housing of 240 × 319 each, 6, 6, 4, 5, 6 knobs by engine, each
// pedal's LED and title and, where it has one, its selector under the refs the page uses, and
// four rail rotaries; made-up ids and refs elsewhere.
EffectsPageMeasurement syntheticEffectsMeasurement();
} // namespace tarvelo::skin::kit
