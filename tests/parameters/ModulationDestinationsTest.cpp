/*
 * Guards the tables of modulation destinations and sources, whose row numbers other code uses as
 * indices. Selected rows are compared field by field, a sweep over the whole destination table
 * checks the rules that rows share, and the lookup from a parameter id to its value slot is
 * checked separately. Row number and slot number are different things throughout: a row is a
 * choice in a list, a slot is where the modulation value goes.
 */
#include "parameters/ModulationDestinations.h"

#include "parameters/ModulationSources.h"
#include "parameters/ParameterLookup.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvelo::state
{
TEST (ModulationDestinations, SampleRows)
{
    // Spans and limits are compared exactly, so the table must hold the same float values as these
    // literals.
    struct Case { int index; std::string_view label, id; bool voice; ScaleKind kind; float span, minimum, maximum; std::array<int, 3> slots; };
    // Rows and slots need not match: DELAY TIME is row 14 with slot 17, LFO 1 RATE row 71 with
    // slot 68. Two rows may also share a slot: PITCH drives 3, 4 and 5 for the three oscillators,
    // and OSC3 SEMITONE drives 5 alone. Unused slot places hold -1.
    for (const auto& c : { Case { 0, "CUTOFF", "filter.frequency", true, ScaleKind::octaves, 4, 20, 20000, { 0, -1, -1 } },
                           Case { 3, "PITCH", "osc*.semitone", true, ScaleKind::pitch, 12, -12, 12, { 3, 4, 5 } },
                           Case { 5, "AMP", "osc*.level", true, ScaleKind::gain, 1, 0, 1.2589254f, { 9, 10, 11 } },
                           Case { 14, "DELAY TIME", "delay.time", false, ScaleKind::octaves, 1, 20, 2000, { 17, -1, -1 } },
                           Case { 42, "MASTER", "master.output", false, ScaleKind::gain, 1, 0, 1, { 45, -1, -1 } },
                           Case { 43, "OSC1 PAN", "osc1.pan", true, ScaleKind::linear, 1, -1, 1, { 6, -1, -1 } },
                           Case { 58, "F2 RES", "filter2.resonance", true, ScaleKind::resonance, 0.5f, 0, 1, { 58, -1, -1 } },
                           Case { 60, "F2 ENV AMT", "filter2.env.amount", true, ScaleKind::linear, 50, -100, 100, { 60, -1, -1 } },
                           Case { 61, "OSC1 WT POS", "osc1.wavetable.position", true, ScaleKind::linear, 1, 0, 1, { 61, -1, -1 } },
                           Case { 70, "OSC3 SEMITONE", "osc3.semitone", true, ScaleKind::pitch, 12, -12, 12, { 5, -1, -1 } },
                           Case { 71, "LFO 1 RATE", "lfo1.rate", false, ScaleKind::octaves, 4, 0.02f, 20, { 68, -1, -1 } },
                           Case { 101, "ARP FREE RATE", "arp.rateHz", false, ScaleKind::octaves, 6, 0.1f, 40, { 98, -1, -1 } },
                           Case { 108, "MACRO 4", "macro4.value", false, ScaleKind::linear, 100, 0, 100, { 105, -1, -1 } },
                           Case { 109, "AFTERTOUCH AMOUNT", "aftertouch.amount", false, ScaleKind::linear, 100, 0, 200, { 106, -1, -1 } } })
    {
        const auto& row = kModulationDestinations[(size_t) c.index];
        EXPECT_EQ (row.label, c.label) << c.index;
        EXPECT_EQ (row.parameterId, c.id) << c.index;
        EXPECT_EQ (row.voiceLevel, c.voice) << c.index;
        EXPECT_EQ (row.scaleKind, c.kind) << c.index;
        EXPECT_EQ (row.span, c.span) << c.index;
        EXPECT_EQ (row.minimum, c.minimum) << c.index;
        EXPECT_EQ (row.maximum, c.maximum) << c.index;
        EXPECT_EQ (row.slots, c.slots) << c.index;
    }
}

TEST (ModulationDestinations, EveryRowNamesAParameterAndValidSlots)
{
    std::set<std::string_view> labels;
    for (size_t d = 0; d < kModulationDestinations.size(); ++d)
    {
        const auto& row = kModulationDestinations[d];
        // insert() reports false for a label seen before, so two rows with the same label fail.
        EXPECT_TRUE (labels.insert (row.label).second) << d;
        // An id starting with "osc*" stands for the same parameter of several oscillators and is
        // no parameter id itself, so it is left out of the lookup. substr() shortens the count for
        // a shorter id instead of failing.
        if (row.parameterId.substr (0, 4) != "osc*")
            EXPECT_GE (parameterIndexOf (row.parameterId), 0) << d << " " << row.parameterId;
        EXPECT_LT (row.minimum, row.maximum) << d;
        // PITCH and AMP are the first and last of these rows. They need three valid slots, while
        // other rows need one valid slot followed by two times -1.
        const bool sharedOscillatorRow = d >= 3 && d <= 5;
        for (size_t s = 0; s < 3; ++s)
        {
            const auto slot = row.slots[s];
            if (s == 0 || sharedOscillatorRow)
                EXPECT_TRUE (slot >= 0 && slot < kNumModulationValueSlots) << d;
            else
                EXPECT_EQ (slot, -1) << d;
        }
    }
    // Rows 71..108 modulate the modulators; rows 0..60 are the base choice list.
    EXPECT_EQ (kModulationDestinations[(size_t) kNumBaseDestinations - 1].label, "F2 ENV AMT");
    // This is row 108. AFTERTOUCH AMOUNT follows as row 109, so the last modulator destination is
    // not the last row of the table.
    EXPECT_EQ (kModulationDestinations[(size_t) kLastModulatorDestination].label, "MACRO 4");
}

// The result is the slot and not the row: osc1.pan is row 43 but gives 6, and master.output is row
// 42 but gives 45. A parameter that is no destination gives -1, so callers must test for that
// before they index with it.
TEST (ModulationDestinations, SlotOfAParameterComesFromItsFirstDestination)
{
    struct Case { const char* id; int slot; };
    const Case cases[] { { "filter.frequency", 0 }, { "osc1.pan", 6 }, { "delay.time", 17 }, { "stability.color", 43 },
                         { "master.output", 45 }, { "lfo1.rate", 68 }, { "lfo3.depth", 73 }, { "arp.rateHz", 98 },
                         { "macro4.value", 105 }, { "aftertouch.amount", 106 }, { "voice.mode", -1 }, { "", -1 } };
    for (const auto& c : cases)
        EXPECT_EQ (modulationSlotOf (c.id), c.slot) << c.id;
}

TEST (ModulationSources, NamesAndMatrixLabels)
{
    // The numbers matter as much as the names: the split source parameters are joined into this
    // numbering, where 15 to 18 lie beyond the base choices.
    EXPECT_EQ (kModulationSources[0], "NONE");
    EXPECT_EQ (kModulationSources[3], "AMP");
    EXPECT_EQ (kModulationSources[15], "FILTER ENV 2");
    EXPECT_EQ (kModulationSources[18], "FILTER ENV 3");
    EXPECT_EQ (kMatrixSourceLabels[3], "ENV 1");
    EXPECT_EQ (kMatrixSourceLabels[5], "ENV 3");
    // The matrix renames only entries 3 to 5, so that AMP is shown as ENV 1; elsewhere both lists
    // must have the same text at the same index.
    for (size_t s = 0; s < kMatrixSourceLabels.size(); ++s)
        if (s < 3 || s > 5)
            EXPECT_EQ (kMatrixSourceLabels[s], kModulationSources[s]) << s;
}
} // namespace tarvelo::state
