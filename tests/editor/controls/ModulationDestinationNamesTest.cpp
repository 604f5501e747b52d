#include "editor/controls/ModulationDestinationNames.h"

#include "parameters/ModulationDestinations.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvelo::ui
{
namespace
{
struct ListedDestination
{
    int destination;
    const char* section;
    const char* shown;
};

// The destination menu as the matrix rows' design lists it, section by section, written out here
// independently of the destination table and of the grouping code.
const ListedDestination kListedMenu[] = {
    { 3, "GLOBAL", "PITCH" }, { 4, "GLOBAL", "PAN" }, { 5, "GLOBAL", "AMP" }, { 6, "GLOBAL", "OSC DRIFT" },
    { 42, "GLOBAL", "MASTER" }, { 52, "GLOBAL", "DRIFT RATE" }, { 53, "GLOBAL", "GLIDE" },
    { 109, "GLOBAL", "AFTERTOUCH AMOUNT" },

    { 7, "OSCILLATOR 1", "OSC1 LEVEL" }, { 10, "OSCILLATOR 1", "OSC1 FINE" }, { 43, "OSCILLATOR 1", "OSC1 PAN" },
    { 46, "OSCILLATOR 1", "OSC1 UNISON" }, { 49, "OSCILLATOR 1", "OSC1 SPREAD" }, { 54, "OSCILLATOR 1", "OSC1 GLIDE" },
    { 61, "OSCILLATOR 1", "OSC1 WT POS" }, { 68, "OSCILLATOR 1", "OSC1 SEMITONE" }, { 102, "OSCILLATOR 1", "OSC1 OCTAVE" },

    { 8, "OSCILLATOR 2", "OSC2 LEVEL" }, { 11, "OSCILLATOR 2", "OSC2 FINE" }, { 44, "OSCILLATOR 2", "OSC2 PAN" },
    { 47, "OSCILLATOR 2", "OSC2 UNISON" }, { 50, "OSCILLATOR 2", "OSC2 SPREAD" }, { 55, "OSCILLATOR 2", "OSC2 GLIDE" },
    { 62, "OSCILLATOR 2", "OSC2 WT POS" }, { 69, "OSCILLATOR 2", "OSC2 SEMITONE" }, { 103, "OSCILLATOR 2", "OSC2 OCTAVE" },

    { 9, "OSCILLATOR 3", "OSC3 LEVEL" }, { 12, "OSCILLATOR 3", "OSC3 FINE" }, { 45, "OSCILLATOR 3", "OSC3 PAN" },
    { 48, "OSCILLATOR 3", "OSC3 UNISON" }, { 51, "OSCILLATOR 3", "OSC3 SPREAD" }, { 56, "OSCILLATOR 3", "OSC3 GLIDE" },
    { 63, "OSCILLATOR 3", "OSC3 WT POS" }, { 70, "OSCILLATOR 3", "OSC3 SEMITONE" }, { 104, "OSCILLATOR 3", "OSC3 OCTAVE" },

    { 0, "FILTER 1", "FILTER 1 CUTOFF" }, { 1, "FILTER 1", "FILTER 1 RESONANCE" }, { 2, "FILTER 1", "FILTER 1 DRIVE" },
    { 13, "FILTER 1", "FILTER 1 ENV AMT" },
    { 57, "FILTER 2", "FILTER 2 CUTOFF" }, { 58, "FILTER 2", "FILTER 2 RES" }, { 59, "FILTER 2", "FILTER 2 DRIVE" },
    { 60, "FILTER 2", "FILTER 2 ENV AMT" },
    { 64, "FILTER 3", "FILTER 3 CUTOFF" }, { 65, "FILTER 3", "FILTER 3 RES" }, { 66, "FILTER 3", "FILTER 3 DRIVE" },
    { 67, "FILTER 3", "FILTER 3 ENV AMT" },

    { 14, "DELAY EFFECTS", "DELAY TIME" }, { 15, "DELAY EFFECTS", "DELAY FEEDBACK" }, { 16, "DELAY EFFECTS", "DELAY MIX" },
    { 17, "DELAY EFFECTS", "DELAY DRIFT" }, { 39, "DELAY EFFECTS", "DELAY RATE" }, { 40, "DELAY EFFECTS", "DELAY COLOR" },

    { 18, "REVERB EFFECTS", "REVERB MIX" }, { 19, "REVERB EFFECTS", "REVERB DECAY" }, { 20, "REVERB EFFECTS", "REVERB DRIFT" },
    { 30, "REVERB EFFECTS", "REVERB SIZE" }, { 31, "REVERB EFFECTS", "REVERB TONE" }, { 32, "REVERB EFFECTS", "REVERB DAMP" },
    { 33, "REVERB EFFECTS", "REVERB PREDELAY" },

    { 21, "SATURATION EFFECTS", "SAT DRIVE" }, { 22, "SATURATION EFFECTS", "SAT TONE" },
    { 34, "SATURATION EFFECTS", "SAT MIX" }, { 35, "SATURATION EFFECTS", "SAT OUTPUT" },

    { 23, "LO-FI EFFECTS", "LOFI DRIFT" }, { 24, "LO-FI EFFECTS", "LOFI MIX" }, { 36, "LO-FI EFFECTS", "LOFI RATE" },
    { 37, "LO-FI EFFECTS", "LOFI SPREAD" }, { 38, "LO-FI EFFECTS", "LOFI COLOR" },

    { 25, "MOD EFFECTS", "MOD RATE" }, { 26, "MOD EFFECTS", "MOD DEPTH" }, { 27, "MOD EFFECTS", "MOD MIX" },
    { 28, "MOD EFFECTS", "MOD TIME" }, { 29, "MOD EFFECTS", "MOD FEEDBACK" }, { 41, "MOD EFFECTS", "FLUX DRIVE" },

    { 71, "LFO 1", "LFO 1 RATE" }, { 72, "LFO 1", "LFO 1 DEPTH" },
    { 73, "LFO 2", "LFO 2 RATE" }, { 74, "LFO 2", "LFO 2 DEPTH" },
    { 75, "LFO 3", "LFO 3 RATE" }, { 76, "LFO 3", "LFO 3 DEPTH" },

    { 77, "AMP ENVELOPE", "AMP ENV ATTACK" }, { 78, "AMP ENVELOPE", "AMP ENV DECAY" },
    { 79, "AMP ENVELOPE", "AMP ENV SUSTAIN" }, { 80, "AMP ENVELOPE", "AMP ENV RELEASE" },
    { 81, "FILTER ENVELOPE 1", "FILTER ENV 1 ATTACK" }, { 82, "FILTER ENVELOPE 1", "FILTER ENV 1 DECAY" },
    { 83, "FILTER ENVELOPE 1", "FILTER ENV 1 SUSTAIN" }, { 84, "FILTER ENVELOPE 1", "FILTER ENV 1 RELEASE" },
    { 85, "FILTER ENVELOPE 2", "FILTER ENV 2 ATTACK" }, { 86, "FILTER ENVELOPE 2", "FILTER ENV 2 DECAY" },
    { 87, "FILTER ENVELOPE 2", "FILTER ENV 2 SUSTAIN" }, { 88, "FILTER ENVELOPE 2", "FILTER ENV 2 RELEASE" },
    { 89, "FILTER ENVELOPE 3", "FILTER ENV 3 ATTACK" }, { 90, "FILTER ENVELOPE 3", "FILTER ENV 3 DECAY" },
    { 91, "FILTER ENVELOPE 3", "FILTER ENV 3 SUSTAIN" }, { 92, "FILTER ENVELOPE 3", "FILTER ENV 3 RELEASE" },
    { 93, "ENV1", "ENV1 ATTACK" }, { 94, "ENV1", "ENV1 DECAY" }, { 95, "ENV1", "ENV1 SUSTAIN" }, { 96, "ENV1", "ENV1 RELEASE" },
    { 97, "ENV2", "ENV2 ATTACK" }, { 98, "ENV2", "ENV2 DECAY" }, { 99, "ENV2", "ENV2 SUSTAIN" }, { 100, "ENV2", "ENV2 RELEASE" },

    { 105, "MACROS", "MACRO 1" }, { 106, "MACROS", "MACRO 2" }, { 107, "MACROS", "MACRO 3" }, { 108, "MACROS", "MACRO 4" },

    { 101, "ARPEGGIATOR", "ARP FREE RATE" },
};

TEST (ModulationDestinationNames, TheListedMenuNamesEveryDestinationOnce)
{
    std::set<int> listed;
    for (const auto& row : kListedMenu)
        EXPECT_TRUE (listed.insert (row.destination).second) << "listed twice: " << row.destination;
    EXPECT_EQ ((int) listed.size(), state::kNumModulationDestinations);
    EXPECT_EQ (*listed.begin(), 0);
    EXPECT_EQ (*listed.rbegin(), state::kNumModulationDestinations - 1);
}

TEST (ModulationDestinationNames, EachDestinationFallsInItsListedSectionWithItsListedText)
{
    for (const auto& row : kListedMenu)
    {
        const auto group = modulationDestinationGroup (row.destination);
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
    for (const int destination : { -1, state::kNumModulationDestinations, 1000, -1000 })
        EXPECT_TRUE (modulationDestinationLabel (destination).isEmpty()) << destination;
}
} // namespace
} // namespace tarvelo::ui
