#pragma once

#include "pages/r73/EffectsPageGeometry.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The row formats of the r30 effects page's design tables and the module geometry they are given
// in: five module panels in a row on the 1536 x 1000 page, with every row in page units for the
// modules in design order. A row of a module is placed in that module's own coordinates by
// moduleOrigin. Plain constant data. [any]
namespace tarvelo::ui::r30::geometry
{
// The rack's effect indices and the module field of the page's own rows, as the r73 pages number them.
using r73::geometry::kDelay;
using r73::geometry::kLofi;
using r73::geometry::kModulation;
using r73::geometry::kOnPage;
using r73::geometry::kReverb;
using r73::geometry::kSaturation;
inline constexpr std::size_t kNumModules = r73::geometry::kNumPedals;

// The effect at each slot, left to right, where the tables draw the modules.
inline constexpr std::array<std::int32_t, kNumModules> kDesignOrder { kSaturation, kLofi, kModulation, kDelay, kReverb };

inline constexpr std::int32_t kModuleLeft = 24;
inline constexpr std::int32_t kModulePitch = 298;
inline constexpr std::int32_t kModuleTop = 114;
inline constexpr std::int32_t kModuleWidth = 284;
inline constexpr std::int32_t kModuleHeight = 560;
inline constexpr std::int32_t kModuleRightmostLeft = kModuleLeft + kModulePitch * (std::int32_t) (kNumModules - 1);

// The left edge of a module at slot 0..4.
constexpr std::int32_t slotLeft (std::int32_t slot) noexcept { return kModuleLeft + kModulePitch * slot; }

// The design slot of effect 0..4; -1 for any other value.
constexpr std::int32_t designSlotOf (std::int32_t effect) noexcept
{
    for (std::size_t slot = 0; slot < kNumModules; ++slot)
        if (kDesignOrder[slot] == effect)
            return (std::int32_t) slot;
    return -1;
}

struct Origin
{
    std::int32_t x;
    std::int32_t y;
};

// What a table row of this module subtracts to be in the module's coordinates; (0, 0) for the page.
constexpr Origin moduleOrigin (std::int32_t module) noexcept
{
    if (module == kOnPage)
        return { 0, 0 };
    return { slotLeft (designSlotOf (module)), kModuleTop };
}

// What a control row builds; the values are the ones the table stores.
enum class ControlKind : std::int32_t
{
    rotary = 0,
    choice = 1,
    segmented = 2,
    activeSwitch = 3
};

// One parameter-bound control. The parameter id and the control index are two records of the same
// parameter; the page compares them when it is built.
struct ControlNode
{
    const char* sourceId;
    const char* sourceRef;
    const char* parameterId;
    std::uint16_t controlIndex;
    ControlKind kind;
    std::int32_t x, y, w, h;
    std::int32_t module; // effect index, kOnPage for the page
    std::uint8_t fluxOnly;
};

// A painted panel or caption. A panel's text is its module's name and is not drawn; a caption's
// colours are the look's, so its own are 0.
struct Decoration
{
    const char* sourceId;
    std::int32_t x, y, w, h;
    const char* text;
    float size;
    std::uint32_t fill;
    std::uint32_t stroke;
    float strokeWidth;
    float cornerRadius;
    std::int32_t module;
    std::uint8_t panel;
    std::uint8_t fluxOnly;
};

// A navigation button; the target is the artwork code a click reports.
struct NavNode
{
    const char* sourceId;
    const char* sourceRef;
    const char* text;
    const char* target;
    std::int32_t x, y, w, h;
    std::int32_t module;
};

// A module's drag grip.
struct GripNode
{
    const char* sourceId;
    const char* sourceRef;
    const char* name;
    std::int32_t x, y, w, h;
    std::int32_t module;
};
} // namespace tarvelo::ui::r30::geometry
