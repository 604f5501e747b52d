/*
 * Checks that a modulation destination or source, given as one index, is spread over several host
 * parameters and can be joined again from them. The split functions write through host.objects;
 * the tests then read the joined index from host.raw and single parts by id. A split may leave an
 * old value in a part the new index does not use, so several tests fill the parts beforehand.
 * Routes and rows count from 0 but ids from 1: route 2 is lfo3 and row 6 is matrix07.
 */
#include "models/ModulationRouteSplit.h"

#include "support/ParameterTreeHost.h"
#include "parameters/ParameterLookup.h"

#include <gtest/gtest.h>

namespace tarvelo::state::test
{
namespace
{
float plain (ParameterTreeHost& host, const char* id)
{
    return host.plainValue (parameterIndexOf (std::string_view (id)));
}

void set (ParameterTreeHost& host, const char* id, float value)
{
    host.setPlain (parameterIndexOf (std::string_view (id)), value);
}
} // namespace

// An index past the last destination, here 150, sets the aftertouch switch and leaves the 7 and
// the 2 in their parts. The joined index is still 109, so the switch outranks them when joining.
TEST (ModulationRouteSplit, AftertouchLeavesEverythingElse)
{
    ParameterTreeHost host;
    set (host, "lfo3.dest", 7.0f);
    set (host, "lfo3.dest.semitone", 2.0f);
    splitDestinationIndex (host.objects, 2, 150);
    EXPECT_EQ (plain (host, "lfo3.dest.aftertouch"), 1.0f);
    EXPECT_EQ (plain (host, "lfo3.dest"), 7.0f);
    EXPECT_EQ (plain (host, "lfo3.dest.semitone"), 2.0f);
    EXPECT_EQ (combinedDestinationIndex (host.raw, 2), 109);
}

TEST (ModulationRouteSplit, NegativeDestinationClearsEveryExtension)
{
    ParameterTreeHost host;
    // Every part starts above 0, so one that the split passed over would still show its 1 or 12.
    for (const auto* id : { "lfo1.dest.extended", "lfo1.dest.filter3", "lfo1.dest.semitone", "lfo1.dest.modulator", "lfo1.dest.aftertouch" })
        set (host, id, 1.0f);
    set (host, "lfo1.dest", 12.0f);
    splitDestinationIndex (host.objects, 0, -4);
    for (const auto* id : { "lfo1.dest", "lfo1.dest.extended", "lfo1.dest.filter3", "lfo1.dest.semitone", "lfo1.dest.modulator", "lfo1.dest.aftertouch" })
        EXPECT_EQ (plain (host, id), 0.0f) << id;
}

// Route 7 is held to the last route, 2, so destination 62 lands in lfo3 as extended value 2.
TEST (ModulationRouteSplit, IndexAboveTwoWritesTheThirdLfo)
{
    ParameterTreeHost host;
    splitDestinationIndex (host.objects, 7, 62);
    EXPECT_EQ (plain (host, "lfo3.dest.extended"), 2.0f);
    EXPECT_EQ (combinedDestinationIndex (host.raw, 2), 62);
    EXPECT_EQ (plain (host, "lfo1.dest.extended"), 0.0f);
}

// Whatever the parts held before, splitting a destination and joining again gives it back.
TEST (ModulationRouteSplit, EveryDestinationRoundTripsOnEveryRoute)
{
    ParameterTreeHost host;
    for (int destination = 0; destination < 110; ++destination)
    {
        for (int lfo = 0; lfo < kNumLfoRoutes; ++lfo)
        {
            // 37 * d + 11 never equals d modulo 110, so the parts always hold another destination
            // first: 11 before 0, 48 before 1. The same is true of 53 * d + 5 below.
            splitDestinationIndex (host.objects, lfo, (destination * 37 + 11) % 110); // something else first
            splitDestinationIndex (host.objects, lfo, destination);
            ASSERT_EQ (combinedDestinationIndex (host.raw, lfo), destination) << "lfo " << lfo;
        }
        for (int row = 0; row < kNumMatrixRows; row += 5)
        {
            splitMatrixDestination (host.objects, row, (destination * 53 + 5) % 110);
            splitMatrixDestination (host.objects, row, destination);
            ASSERT_EQ (combinedMatrixDestination (host.raw, row), destination) << "row " << row;
        }
    }
    set (host, "lfo2.dest", 40.0f);
    set (host, "lfo2.dest.extended", 3.0f);
    splitDestinationIndex (host.objects, 1, 65);
    EXPECT_EQ (combinedDestinationIndex (host.raw, 1), 65);
}

TEST (ModulationRouteSplit, MatrixSources)
{
    ParameterTreeHost host;
    // When joining, extended046 outranks filterB, which outranks base: 17 leaves base 9 and
    // filterB 1 in place and is read as 15 + 2. Source 40 is held to 18 and -2 to 0, while a plain
    // source such as 3 clears both higher parts.
    struct Case { int source; int joined; float base, filterB, extended046; };
    // Applied in order on one row: each case starts from the previous one's parts.
    for (const auto c : { Case { 9, 9, 9.0f, 0.0f, 0.0f }, Case { 15, 15, 9.0f, 1.0f, 0.0f }, Case { 17, 17, 9.0f, 1.0f, 2.0f },
                          Case { 40, 18, 9.0f, 1.0f, 3.0f }, Case { 3, 3, 3.0f, 0.0f, 0.0f }, Case { -2, 0, 0.0f, 0.0f, 0.0f },
                          Case { 16, 16, 0.0f, 0.0f, 1.0f }, Case { 14, 14, 14.0f, 0.0f, 0.0f } })
    {
        splitMatrixSource (host.objects, 6, c.source);
        EXPECT_EQ (combinedMatrixSource (host.raw, 6), c.joined) << c.source;
        EXPECT_EQ (plain (host, "matrix07.source"), c.base) << c.source;
        EXPECT_EQ (plain (host, "matrix07.source.filterB"), c.filterB) << c.source;
        EXPECT_EQ (plain (host, "matrix07.source.extended046"), c.extended046) << c.source;
    }
}

// The listener is removed as soon as the split returns, so each notification has to arrive during
// the call itself.
TEST (ModulationRouteSplit, WritesNotifyTheHost)
{
    struct Counter : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changed.push_back (index); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        std::vector<int> changed;
    } counter;
    ParameterTreeHost host;
    host.addListener (&counter);
    splitDestinationIndex (host.objects, 0, 66);
    host.removeListener (&counter);
    // filter3, then semitone, modulator and the aftertouch switch cleared, in that order
    EXPECT_EQ (counter.changed, (std::vector<int> { 345, 390, 442, 476 }));
}
} // namespace tarvelo::state::test
