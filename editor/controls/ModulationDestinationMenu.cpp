/*
 * Builds a two-level popup menu of the modulation destinations, grouped by section, and ticks both
 * the current destination and the submenu that holds it. Item ids are destination + 1 because
 * juce::PopupMenu uses 0 for a menu closed without a choice, so whoever reads the result has to
 * subtract 1.
 */
#include "editor/controls/ModulationDestinationMenu.h"

#include "editor/controls/ModulationDestinationNames.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "parameters/ModulationDestinations.h"

#include <array>
#include <vector>

namespace tarvelo::ui
{
namespace
{
using SectionNames = std::array<juce::String, kNumModulationDestinationGroups>;

// The strings are built on the first call and kept, so the returned reference stays valid between
// calls.
const SectionNames& sectionNames()
{
    static const SectionNames names = [] {
        SectionNames built;
        for (size_t group = 0; group < built.size(); ++group)
            built[group] = juce::String (kModulationDestinationSectionTitles[group].data(),
                                         kModulationDestinationSectionTitles[group].size());
        return built;
    }();
    return names;
}

using SectionMembers = std::array<std::vector<int>, kNumModulationDestinationGroups>;

// Destinations are visited in ascending order, which sets their order within a section.
// modulationDestinationGroup gives 0..22 for each of them, so the index stays inside the array.
SectionMembers membersBySection()
{
    SectionMembers members;
    for (int destination = 0; destination < state::kNumModulationDestinations; ++destination)
        members[(size_t) modulationDestinationGroup (destination)].push_back (destination);
    return members;
}
} // namespace

void buildModulationDestinationMenu (juce::PopupMenu& out, int current, wireframe::QuorvaneLookAndFeel* look)
{
    // Entries are appended, so whatever out already holds stays above them.
    out.setLookAndFeel (look);
    out.addSectionHeader ("DESTINATION");

    const auto members = membersBySection();
    for (size_t group = 0; group < members.size(); ++group)
    {
        juce::PopupMenu section;
        section.setLookAndFeel (look);
        section.addSectionHeader (sectionNames()[group]);
        bool holdsCurrent = false;
        for (const int destination : members[group])
        {
            const bool ticked = destination == current;
            holdsCurrent = holdsCurrent || ticked;
            section.addItem (destination + 1, modulationDestinationLabel (destination), true, ticked);
        }
        // The last argument ticks the submenu, which lets the user find the current destination
        // without opening each section.
        out.addSubMenu (sectionNames()[group], section, true, std::unique_ptr<juce::Drawable>(), holdsCurrent);
    }
}
} // namespace tarvelo::ui
