/*
 * Sorts modulation destinations into menu sections and expands the short filter names in their
 * labels. A group comes from a fixed number for the macros and the arpeggiator, and otherwise from
 * the first matching prefix of the parameter id, so the order of the tables and of the checks
 * decides the result. The label function relies on the group to recognise the first filter.
 */
#include "editor/controls/ModulationDestinationNames.h"

#include "parameters/ModulationDestinations.h"

#include <cstring>
#include <utility>

namespace tarvelo::ui
{
namespace
{
struct PrefixGroup
{
    // The final dot is part of the prefix: it keeps "filter." from matching an id that starts with
    // "filter2.".
    std::string_view prefix;
    int group;
};

// Groups are positions in kModulationDestinationSectionTitles, where 21 is "MACROS" and 4 is
// "FILTER 1". Inserting a title means renumbering these constants and both prefix tables.
constexpr int kMacroGroup = 21, kArpeggiatorGroup = 22, kFilterOneGroup = 4;
constexpr int kFirstMacroDestination = 105, kLastMacroDestination = 108, kArpeggiatorDestination = 101;

// Tried first, and only above destination 70, where the envelope ids would otherwise fall to the
// filters and oscillators.
constexpr std::array<PrefixGroup, 9> kModulatorPrefixes { {
    { "lfo1.", 12 }, { "lfo2.", 13 }, { "lfo3.", 14 }, { "amp.", 15 }, { "filter.env.", 16 },
    { "filter2.env.", 17 }, { "filter3.env.", 18 }, { "aux.env.", 19 }, { "aux2.env.", 20 },
} };

// Tried for every destination, in this order; the delay's stability controls list with the delay.
constexpr std::array<PrefixGroup, 12> kSoundPrefixes { {
    { "osc1.", 1 }, { "osc2.", 2 }, { "osc3.", 3 }, { "filter.", 4 }, { "filter2.", 5 }, { "filter3.", 6 },
    { "delay.", 7 }, { "reverb.", 8 }, { "sat.", 9 }, { "lofi.", 10 }, { "mod.", 11 }, { "stability.", 7 },
} };

// The short filter names of the table's labels, written out.
constexpr std::array<std::pair<const char*, const char*>, 2> kFilterNames { {
    { "F2 ", "FILTER 2 " }, { "F3 ", "FILTER 3 " },
} };

template <size_t N>
int firstPrefixGroup (const std::array<PrefixGroup, N>& table, std::string_view id) noexcept
{
    for (const auto& entry : table)
        if (id.substr (0, entry.prefix.size()) == entry.prefix)
            return entry.group;
    return -1;
}

juce::String textOf (std::string_view text)
{
    return juce::String (text.data(), text.size());
}
} // namespace

int modulationDestinationGroup (int destination) noexcept
{
    if (destination < 0 || destination >= state::kNumModulationDestinations)
        return 0;
    if (destination >= kFirstMacroDestination && destination <= kLastMacroDestination)
        return kMacroGroup;
    if (destination == kArpeggiatorDestination)
        return kArpeggiatorGroup;

    const auto id = state::kModulationDestinations[(size_t) destination].parameterId;
    if (destination >= state::kFirstModulatorDestination)
        if (const auto group = firstPrefixGroup (kModulatorPrefixes, id); group >= 0)
            return group;
    const auto group = firstPrefixGroup (kSoundPrefixes, id);
    // An id that matches no prefix is listed under group 0, "GLOBAL".
    return group >= 0 ? group : 0;
}

juce::String modulationDestinationLabel (int destination)
{
    if (destination < 0 || destination >= state::kNumModulationDestinations)
        return {};

    const auto label = textOf (state::kModulationDestinations[(size_t) destination].label);
    // Labels in this group get the filter's name put in front whole, with nothing removed.
    if (modulationDestinationGroup (destination) == kFilterOneGroup)
        return "FILTER 1 " + label;
    // "F2 RES" loses the 3 characters of "F2 " and becomes "FILTER 2 RES". The test is on the
    // label and not the group, so a label in another section that starts with "F2 " is expanded
    // too.
    for (const auto& [shortName, fullName] : kFilterNames)
        if (label.startsWith (shortName))
            return fullName + label.substring ((int) std::strlen (shortName));
    return label;
}
} // namespace tarvelo::ui
