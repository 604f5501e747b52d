#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>

// Lookups the main pages share over their design nodes' refs and roles.
namespace tarvelo::ui
{
// The index of ref among refs, -1 when absent.
template <std::size_t N>
int indexOfRef (const juce::String& ref, const std::array<const char*, N>& refs)
{
    for (std::size_t i = 0; i < N; ++i)
        if (ref == refs[i])
            return (int) i;
    return -1;
}

// The action word a preset button reports, by its node's role: "browse", "previous", "next",
// "save", and "menu" for any other role.
juce::String presetActionFor (const juce::String& role);
} // namespace tarvelo::ui
