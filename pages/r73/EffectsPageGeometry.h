#pragma once

#include "pages/r73/MainPageGeometry.h"

#include <array>
#include <cstdint>

// The row formats of the effects page's design tables and the pedal geometry they are drawn in:
// five pedal modules in a row on the 1536 x 872 page, each row of a pedal given in page units for
// the order the tables are drawn at. Plain constant data. [any]
namespace tarvelo::ui::r73::geometry
{
// The rack's effect indices, and the effect field of rows that belong to the page itself.
inline constexpr std::int32_t kDelay = 0;
inline constexpr std::int32_t kReverb = 1;
inline constexpr std::int32_t kSaturation = 2;
inline constexpr std::int32_t kLofi = 3;
inline constexpr std::int32_t kModulation = 4;
inline constexpr std::int32_t kOnPage = -1;
inline constexpr std::size_t kNumPedals = 5;

// The effect at each module slot, left to right, for which the tables give their rectangles.
inline constexpr std::array<std::int32_t, kNumPedals> kTableRackOrder { kSaturation, kLofi, kModulation, kDelay,
                                                                       kReverb };

inline constexpr std::int32_t kModuleLeft = 128;
inline constexpr std::int32_t kModulePitch = 260;
inline constexpr std::int32_t kModuleTop = 129;
inline constexpr std::int32_t kModuleWidth = 240;
inline constexpr std::int32_t kModuleHeight = 333;

// The module at slot 0..4, in page units.
constexpr Bounds moduleBounds (std::int32_t slot) noexcept
{
    return { kModuleLeft + kModulePitch * slot, kModuleTop, kModuleWidth, kModuleHeight };
}

// The slot of effect 0..4 in kTableRackOrder; -1 for any other value.
constexpr std::int32_t tableSlotOf (std::int32_t effect) noexcept
{
    for (std::size_t slot = 0; slot < kNumPedals; ++slot)
        if (kTableRackOrder[slot] == effect)
            return (std::int32_t) slot;
    return -1;
}

// A table rectangle of effect 0..4 in its module's coordinates; a page row's (kOnPage) as it is.
constexpr Bounds inModule (const Bounds& page, std::int32_t effect) noexcept
{
    if (effect == kOnPage)
        return page;
    const auto module = moduleBounds (tableSlotOf (effect));
    return { page.x - module.x, page.y - module.y, page.width, page.height };
}

// One parameter control of a pedal. The parameter id and index are two records of one parameter,
// which the page checks against each other when it is built.
struct EffectsControlSpec
{
    const char* sourceId;
    const char* sourceRef;
    Bounds bounds;
    const char* parameterId;
    std::uint16_t parameterIndex;
    ControlKind kind; // rotary, selector, segmentedTab or activeSwitch
    std::int32_t effect;
    bool flux; // enabled only while mod.type is FLUX
};

// A pedal's on/off light, which shows the parameter of its effect's active switch.
struct LightSpec
{
    const char* sourceId;
    const char* sourceRef;
    Bounds bounds;
    std::uint16_t parameterIndex;
    std::int32_t effect;
};

// A pedal's title button.
struct TitleSpec
{
    const char* sourceId;
    const char* sourceRef;
    Bounds bounds;
    const char* text;
    std::int32_t effect;
};

// One painted panel or caption of a pedal or of the page, painted in table order. Colours are
// ARGB; a caption's colour is the look's, so its fill and outline are 0.
struct EffectsNodeSpec
{
    const char* sourceId;
    const char* sourceRef;
    Bounds bounds;
    PanelKind kind;
    const char* text;
    float fontHeight;
    std::uint32_t fill;
    std::uint32_t outline;
    float cornerRadius;
    float outlineWidth; // 0 for no outline, inset by half its width
    std::int32_t effect;
};

// The identity the effects page gives one component of its embedded main page, found there by the
// main page's source id; the rectangle is where the component shows on this page.
struct StripRemapSpec
{
    const char* sourceId;
    const char* sourceRef;
    Bounds bounds;
    const char* mainPageSourceId;
};
} // namespace tarvelo::ui::r73::geometry
