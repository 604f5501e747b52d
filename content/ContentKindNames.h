#pragma once

#include "content/ContentLibrary.h"

#include <array>
#include <utility>

// The names of the content kinds as descriptor list keys and dependency kinds. [any]
namespace tarvelo::state
{
// In descriptor order.
inline constexpr std::array<std::pair<const char*, ContentKind>, 4> kContentKindNames { {
    { "presets", ContentKind::presets },
    { "skins", ContentKind::skins },
    { "oneShots", ContentKind::oneShots },
    { "wavetables", ContentKind::wavetables },
} };

// The kind the text names exactly, 0 for none.
inline int contentKindNamed (const juce::String& text)
{
    for (const auto& [name, kind] : kContentKindNames)
        if (text == name)
            return int (kind);
    return 0;
}
} // namespace tarvelo::state
