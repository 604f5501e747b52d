/*
 * Compares the lookup of destination names and sections with the fixture's listing of the menu.
 * The first test shows that the listing itself is complete and free of repeats, which gives the
 * later comparisons their weight.
 */
#include "editor/controls/ModulationDestinationNames.h"

#include "parameters/ModulationDestinations.h"
#include "support/ListedDestinationMenu.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvelo::ui
{
namespace
{
using test::kListedMenu;

TEST (ModulationDestinationNames, TheListedMenuNamesEveryDestinationOnce)
{
    std::set<int> listed;
    for (const auto& row : kListedMenu)
        EXPECT_TRUE (listed.insert (row.destination).second) << "listed twice: " << row.destination;
    EXPECT_EQ ((int) listed.size(), state::kNumModulationDestinations);
    // Together with the size check, this proves there are no gaps: N different numbers with a
    // lowest of 0 and a highest of N - 1 must be exactly 0 to N - 1.
    EXPECT_EQ (*listed.begin(), 0);
    EXPECT_EQ (*listed.rbegin(), state::kNumModulationDestinations - 1);
}

TEST (ModulationDestinationNames, EachDestinationFallsInItsListedSectionWithItsListedText)
{
    for (const auto& row : kListedMenu)
    {
        const auto group = modulationDestinationGroup (row.destination);
        // These stop the test before a group out of range is used as an index into the titles.
        ASSERT_GE (group, 0);
        ASSERT_LT (group, kNumModulationDestinationGroups);
        EXPECT_EQ (kModulationDestinationSectionTitles[(size_t) group], row.section) << "destination " << row.destination;
        EXPECT_EQ (modulationDestinationLabel (row.destination), juce::String (row.shown)) << "destination " << row.destination;
    }
}

TEST (ModulationDestinationNames, SectionsComeInTheMenusOrder)
{
    // The first listed row of each section, in listing order, names the sections 0..22.
    std::vector<std::string_view> order;
    for (const auto& row : kListedMenu)
        if (order.empty() || order.back() != row.section)
            order.emplace_back (row.section);
    ASSERT_EQ ((int) order.size(), kNumModulationDestinationGroups);
    for (size_t group = 0; group < order.size(); ++group)
        EXPECT_EQ (kModulationDestinationSectionTitles[group], order[group]) << "group " << group;
}

TEST (ModulationDestinationNames, DestinationsOutsideTheTableHaveNoLabel)
{
    // The number of destinations is itself the first value past the end, as the valid ones run
    // from 0 to one less.
    for (const int destination : { -1, state::kNumModulationDestinations, 1000, -1000 })
        EXPECT_TRUE (modulationDestinationLabel (destination).isEmpty()) << destination;
}
} // namespace
} // namespace tarvelo::ui
