/*
 * Validates the phrase tables of four source versions, first row by row and then across whole
 * tables. RowChecker applies the single-row rules and returns the broken ones as text, so one run
 * reports all faults instead of stopping at the first. The other tests count rows by category and
 * flag, match pattern rows to harmony rows, and look for duplicates and lack of variety.
 * isChordRow decides which limits and registers apply to a row, because version 11 names its chord
 * rows in a list while the others use a flag.
 */
#include "phrases/SourcePhraseTables.h"

#include "phrases/SourceRegisterFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
// Bit n stands for pitch class n, so shifting right by n and masking with 1 tests membership:
// class 3 gives 1, class 4 gives 0.
constexpr std::int32_t kNaturalMinorMask = 0b010110101101; // 0 2 3 5 7 8 10

struct Register
{
    std::int32_t low;
    std::int32_t high;
};

// The name starts the failure messages and is also the key into the coverage map below, where an
// unknown name would throw.
struct TableUnderTest
{
    const char* name;
    SourceVersion version;
    SourceTable table;
};

const std::vector<TableUnderTest>& allTables()
{
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const std::vector<TableUnderTest> tables {
        { "V11", SourceVersion::v11, kSourcePhrasesV11 },
        { "V12", SourceVersion::v12, kSourcePhrasesV12 },
        { "V13", SourceVersion::v13, kSourcePhrasesV13 },
        { "V15", SourceVersion::v15, kSourcePhrasesV15 },
    };
    return tables;
}

bool isChordRow (const TableUnderTest& t, const SourcePhrase& row)
{
    // The flag cannot be used for version 11, where the flag rule below requires it to be false on
    // every row. The lookup goes by id, which the header rule ties to the row index.
    if (t.version != SourceVersion::v11)
        return row.isHarmony;
    return std::find (kV11ChordSources.begin(), kV11ChordSources.end(), row.id) != kV11ChordSources.end();
}

// The registers the generators fit a row into: the chord part or the pattern part of its
// version, by category.
std::vector<Register> callerRegisters (const TableUnderTest& t, const SourcePhrase& row)
{
    const bool chord = isChordRow (t, row);
    const bool low36 = row.category == 2;
    switch (t.version)
    {
        case SourceVersion::v11: return { chord ? Register { -24, 36 } : Register { 0, 48 } };
        case SourceVersion::v12: return { chord ? Register { -36, 48 } : Register { -12, 48 } };
        case SourceVersion::v13:
        case SourceVersion::v15:
            // A root-anchored pattern row has no register to fit, and the empty list makes the
            // register rule skip it. Valid rows carry that flag in version 15 only.
            if (! chord && row.rootAnchored)
                return {};
            // Category 2 lowers the top from 48 to 36 for both kinds: a chord row gets -36..36, a
            // pattern row -12..36.
            return { Register { chord ? -36 : -12, low36 ? 36 : 48 } };
    }
    return {};
}

// Every rule a single row must keep; each fault names the rule.
class RowChecker
{
public:
    // Table entry and row are held by reference and must outlive the checker.
    RowChecker (const TableUnderTest& t, const SourcePhrase& row, std::size_t index) : t (t), row (row), index (index) {}

    // Returns a copy of the list, so the result may outlast a checker made as a temporary. Call it
    // once per checker: the list is not cleared, and a second call would add the same faults
    // again.
    std::vector<std::string> faults()
    {
        header();
        notes();
        contexts();
        repetition();
        voices();
        registers();
        naturalMinor();
        flags();
        return found;
    }

private:
    // Records the fault and carries on, giving texts such as "V13 row 12: velocity 1..127".
    void expect (bool holds, const std::string& rule)
    {
        if (! holds)
            found.push_back (std::string (t.name) + " row " + std::to_string (index) + ": " + rule);
    }

    void header()
    {
        expect (row.id == static_cast<std::int32_t> (index), "id equals the row index");
        expect (row.bars == 4 || row.bars == 8, "bars 4 or 8");
        expect (row.noteCount >= 1 && row.noteCount <= sourceNoteSlots (t.version), "note count within the slots");
        expect (row.contextCount >= 1 && row.contextCount <= kSourceContextSlots, "context count within the slots");
    }

    void notes()
    {
        for (int i = 0; i < row.noteCount; ++i)
        {
            const auto& n = row.notes[i];
            expect (n.length >= 1, "note length at least 1");
            // A note may end exactly at the loop end, but not after it.
            expect (n.start >= 0 && n.start + n.length <= row.loopTicks(), "note inside the loop");
            expect (n.pitch >= -36 && n.pitch <= 43, "pitch -36..43");
            expect (n.velocity >= 1 && n.velocity <= 127, "velocity 1..127");
            // Notes of one pitch may touch but not overlap: after a note at 0 with length 480, the
            // next may start at 480 but not at 479. Looking only at earlier notes is enough
            // because the rows are sorted by start.
            for (int j = 0; j < i; ++j)
                expect (row.notes[j].pitch != n.pitch || row.notes[j].start + row.notes[j].length <= n.start,
                        "no note overlaps an earlier one of its pitch");
            if (i > 0)
            {
                const auto& p = row.notes[i - 1];
                // Two notes with equal start and pitch pass this rule, but the overlap rule above
                // reports them, since a length is at least 1.
                expect (std::tie (p.start, p.pitch) <= std::tie (n.start, n.pitch), "notes sorted by start, then pitch");
            }
        }
    }

    void contexts()
    {
        // Carries the end of the previous context. Starting at 0 forces the first context to begin
        // the loop, and the equality below then forbids both gaps and overlaps.
        std::int32_t end = 0;
        for (int i = 0; i < row.contextCount; ++i)
        {
            const auto& c = row.contexts[i];
            expect (c.start == end && c.length >= 1, "contexts tile the loop in order");
            expect (c.degree >= 0 && c.degree <= 6, "degree 0..6");
            expect (c.root >= 0 && c.root <= 11, "root 0..11");
            // Twelve bits, one for each pitch class, so the largest set is 4095.
            expect (c.pitchClasses > 0 && c.pitchClasses < 4096, "a non-empty pitch-class set");
            end = c.start + c.length;
        }
        // Without this, a row whose contexts stop short of the loop end would pass the tiling
        // rule.
        expect (end == row.loopTicks(), "contexts end at the loop end");
    }

    void repetition()
    {
        if (! isChordRow (t, row))
            return;
        // A four-bar row is played twice and an eight-bar row once. The lower bound of 1 prevents
        // a division by zero on a row with no bars, which the header rule reports.
        const int copies = 8 / std::max (row.bars, 1);
        // A four-bar row can thus have 16 contexts at most; 17 would make 34 and overflow the
        // scene.
        expect (copies * row.contextCount <= kMaxHarmonyContexts, "at most 32 contexts over eight bars");
        expect (copies * row.noteCount <= 192, "at most 192 notes over eight bars");
    }

    void voices()
    {
        if (isChordRow (t, row))
            return;
        for (int i = 0; i < row.noteCount; ++i)
        {
            // Counts the notes still sounding when note i starts, itself included. The number of
            // voices can rise only at a note start, so checking those moments covers the whole
            // row. A note that ends exactly there is not counted.
            int sounding = 0;
            for (int j = 0; j <= i; ++j)
                sounding += row.notes[j].start + row.notes[j].length > row.notes[i].start ? 1 : 0;
            expect (sounding <= 3, "at most three pattern notes at once");
        }
    }

    void registers()
    {
        for (const auto& r : callerRegisters (t, row))
            for (const std::int32_t choice : { 0, 1 })
            {
                try
                {
                    const auto shift = fitSourceRegister (t.version, row, r.low, r.high, 6, choice);
                    // The remainder is also 0 for downward octaves such as -24.
                    expect (shift % 12 == 0, "fitted shift is whole octaves");
                }
                catch (const std::runtime_error&)
                {
                    // A row that does not fit makes the fitting throw; turning that into a fault
                    // lets the remaining rules and rows still be checked.
                    expect (false, "fits the register " + std::to_string (r.low) + ".." + std::to_string (r.high));
                }
            }
    }

    void naturalMinor()
    {
        if (t.version != SourceVersion::v11)
            return;
        // The pitch class, not the pitch, is the shift count: pitches go down to -36, and shifting
        // by a negative number is undefined.
        for (int i = 0; i < row.noteCount; ++i)
            expect ((kNaturalMinorMask >> pitchClassOf (row.notes[i].pitch) & 1) != 0, "natural-minor note");
        for (int i = 0; i < row.contextCount; ++i)
        {
            // Clearing the scale's bits leaves the foreign ones. The set 0 4 7 leaves bit 4, so it
            // is a fault; 0 3 7 leaves nothing.
            expect ((row.contexts[i].pitchClasses & ~kNaturalMinorMask) == 0, "natural-minor context");
            expect ((kNaturalMinorMask >> pitchClassOf (row.contexts[i].root) & 1) != 0, "natural-minor root");
        }
    }

    void flags()
    {
        const bool v11 = t.version == SourceVersion::v11;
        const bool v13 = t.version == SourceVersion::v13;
        const bool v15 = t.version == SourceVersion::v15;
        expect (v11 ? row.category == -1 : row.category >= 0 && row.category <= 5, "category in range");
        // The form "not this version, or the flag is clear" limits a rule to one version: for any
        // other version it holds at once.
        expect (! v11 || ! row.isHarmony, "no harmony flag in version 11");
        expect (v13 || v15 || ! row.curated, "curated only in versions 13 and 15");
        expect (v15 || ! row.rootAnchored, "root-anchored only in version 15");
        // Group 0 is allowed everywhere; any other value needs version 13 and category 5.
        expect (row.pairGroup == 0 || (v13 && row.category == 5 && row.pairGroup <= 3), "pair group 1..3 only in V13 category 5");
        expect (v15 ? row.unreadA >= -1 && row.unreadA <= 15 && row.unreadB >= 0 && row.unreadB <= 4
                    : row.unreadA == 0 && row.unreadB == 0,
                "unread integers in range");
        expect (row.originPhrase == 0 || (v15 && row.originPhrase >= 1118 && row.originPhrase <= 2192), "origin 0 or 1118..2192");
    }

    const TableUnderTest& t;
    const SourcePhrase& row;
    std::size_t index;
    std::vector<std::string> found;
};

template <typename Select>
int countRows (SourceTable table, Select&& select)
{
    return static_cast<int> (std::count_if (table.rows, table.rows + table.size, select));
}

// Relies on the notes being sorted by start. Notes that merely touch do not count: with a first
// note of 0 to 480, a second at 480 is not polyphonic, one at 479 is.
bool polyphonic (const SourcePhrase& row)
{
    std::int32_t end = 0;
    for (int i = 0; i < row.noteCount; ++i)
    {
        if (row.notes[i].start < end)
            return true;
        end = std::max (end, row.notes[i].start + row.notes[i].length);
    }
    return false;
}

auto rowContent (const SourcePhrase& row)
{
    // Holds what makes two rows musically equal. The id must stay out, or no two rows could ever
    // match; rows that differ only in fields left out here, such as curated or pairGroup, count as
    // duplicates.
    std::vector<std::int32_t> values { row.category, row.bars, row.isHarmony, row.rootAnchored };
    for (int i = 0; i < row.noteCount; ++i)
        values.insert (values.end(), { row.notes[i].start, row.notes[i].length, row.notes[i].pitch, row.notes[i].velocity });
    for (int i = 0; i < row.contextCount; ++i)
        values.insert (values.end(), { row.contexts[i].start, row.contexts[i].length, row.contexts[i].pitchClasses, row.contexts[i].root });
    return values;
}

// Minimum, median and maximum of a value over the rows of one kind; prints them.
std::vector<double> spread (const TableUnderTest& t, bool chords, const char* what,
                            const std::function<double (const SourcePhrase&)>& value)
{
    std::vector<double> values;
    for (std::size_t i = 0; i < t.table.size; ++i)
        if (isChordRow (t, t.table.rows[i]) == chords)
            values.push_back (value (t.table.rows[i]));
    // Sorted so that callers can read the minimum at the front and the maximum at the back. The
    // table needs at least one row of the requested kind, because front and back are undefined on
    // an empty vector.
    std::sort (values.begin(), values.end());
    // With an even number of values the printed median is the upper of the two middle ones: index
    // 2 of four.
    std::cout << t.name << (chords ? " chord " : " pattern ") << what << ": min " << values.front() << ", median "
              << values[values.size() / 2] << ", max " << values.back() << "\n";
    return values;
}
} // namespace

TEST (SourcePhraseTables, EveryRowKeepsEveryRule)
{
    // The sizes are pinned first, since the loops below would pass without checking anything on an
    // empty table.
    EXPECT_EQ (kSourcePhrasesV11.size(), 58u);
    EXPECT_EQ (kSourcePhrasesV12.size(), 131u);
    EXPECT_EQ (kSourcePhrasesV13.size(), 264u);
    EXPECT_EQ (kSourcePhrasesV15.size(), 271u);
    for (const auto& t : allTables())
        for (std::size_t i = 0; i < t.table.size; ++i)
            for (const auto& fault : RowChecker (t, t.table.rows[i], i).faults())
                ADD_FAILURE() << fault;
}

TEST (SourcePhraseTables, TheVersionElevenListsNameEveryRowOnce)
{
    std::vector<std::int32_t> rows (kV11ChordSources.begin(), kV11ChordSources.end());
    // These two look at the chord list alone and must run before the pattern ids are appended,
    // when back() would name another element.
    EXPECT_EQ (rows.back(), 57);
    EXPECT_EQ (rows[19], 19);
    rows.insert (rows.end(), kV11PatternSources.begin(), kV11PatternSources.end());
    std::sort (rows.begin(), rows.end());
    // After sorting, each id must equal its position, which exposes gaps and duplicates alike: 0 1
    // 1 3 fails at position 2. The size check afterwards catches ids missing at the end.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ (rows[i], static_cast<std::int32_t> (i));
    EXPECT_EQ (rows.size(), kSourcePhrasesV11.size());
}

TEST (SourcePhraseTables, CategoriesHoldTheirHarmonyAndPatternRows)
{
    // (category, harmony rows, pattern rows)
    const std::map<std::string, std::vector<std::tuple<int, int, int>>> coverage {
        { "V12", { { 0, 0, 0 }, { 1, 0, 0 }, { 2, 16, 6 }, { 3, 17, 28 }, { 4, 33, 19 }, { 5, 6, 6 } } },
        { "V13", { { 0, 28, 31 }, { 1, 1, 9 }, { 2, 19, 6 }, { 3, 14, 27 }, { 4, 34, 19 }, { 5, 38, 38 } } },
        { "V15", { { 0, 0, 0 }, { 1, 3, 9 }, { 2, 33, 13 }, { 3, 21, 42 }, { 4, 47, 23 }, { 5, 40, 40 } } },
    };
    for (const auto& t : allTables())
    {
        if (t.version == SourceVersion::v11)
            continue;
        for (const auto& [category, harmony, pattern] : coverage.at (t.name))
            for (const bool kind : { true, false })
                EXPECT_EQ (countRows (t.table, [c = category, kind] (const SourcePhrase& r)
                                      { return r.category == c && r.isHarmony == kind; }),
                           kind ? harmony : pattern)
                    << t.name << " category " << category << (kind ? " harmony" : " pattern");
    }
}

TEST (SourcePhraseTables, CuratedRootAnchoredAndOriginFlagsFollowTheirTables)
{
    const SourceTable v13 = kSourcePhrasesV13;
    const SourceTable v15 = kSourcePhrasesV15;
    EXPECT_EQ (countRows (v13, [] (const SourcePhrase& r) { return ! r.curated; }), 27);
    // The same 27 as above, which proves that all uncurated rows of version 13 are harmony rows of
    // category 0.
    EXPECT_EQ (countRows (v13, [] (const SourcePhrase& r) { return ! r.curated && r.category == 0 && r.isHarmony; }), 27);

    // Category 0 is absent because version 15 has no rows in it.
    const std::map<int, int> curatedPatterns { { 1, 0 }, { 2, 7 }, { 3, 15 }, { 4, 4 }, { 5, 2 } };
    for (const auto& [category, count] : curatedPatterns)
    {
        // A structured binding cannot be captured by name before C++20, so the lambdas capture
        // this copy.
        const auto c = category;
        EXPECT_EQ (countRows (v15, [c] (const SourcePhrase& r) { return r.category == c && ! r.isHarmony && r.curated; }), count)
            << "V15 category " << c;
        // Category 1 is held to its pattern count only; the others need both curated and uncurated
        // harmony rows.
        if (c < 2)
            continue;
        for (const bool curated : { true, false })
            EXPECT_GT (countRows (v15, [c, curated] (const SourcePhrase& r) { return r.category == c && r.isHarmony && r.curated == curated; }), 0)
                << "V15 category " << c << (curated ? " curated" : " uncurated") << " harmony rows";
    }

    EXPECT_GT (countRows (v15, [] (const SourcePhrase& r) { return r.rootAnchored && ! r.isHarmony; }), 0);
    EXPECT_EQ (countRows (v15, [] (const SourcePhrase& r) { return r.rootAnchored && r.isHarmony; }), 0);

    const bool sharedOrigin = std::any_of (v15.rows, v15.rows + v15.size, [&] (const SourcePhrase& p)
    {
        // Origin 0 is excluded, or rows without an origin would match one another. One pattern row
        // with a harmony partner of the same category is enough.
        return ! p.isHarmony && p.originPhrase != 0
            && countRows (v15, [&] (const SourcePhrase& h) { return h.isHarmony && h.category == p.category && h.originPhrase == p.originPhrase; }) > 0;
    });
    EXPECT_TRUE (sharedOrigin) << "no V15 pattern row shares its harmony row's origin";
}

TEST (SourcePhraseTables, EveryPairGroupOfACategoryFiveChordRowHasPatternRows)
{
    std::set<std::int32_t> chordGroups, patternGroups;
    for (const auto& row : kSourcePhrasesV13)
        if (row.category == 5 && row.curated)
            (row.isHarmony ? chordGroups : patternGroups).insert (row.pairGroup);
    // Groups 0 to 3 must all occur, so 0 counts as a group of its own here. The loop below checks
    // one direction: a pattern group without chord rows is no failure.
    EXPECT_EQ (chordGroups.size(), 4u);
    for (const auto group : chordGroups)
        EXPECT_EQ (patternGroups.count (group), 1u) << "pair group " << group << " has no pattern row";
}

TEST (SourcePhraseTables, RowsAreDistinctAndVaried)
{
    for (const auto& t : allTables())
    {
        std::map<std::vector<std::int32_t>, std::size_t> seen;
        std::set<std::int32_t> barCounts;
        for (std::size_t i = 0; i < t.table.size; ++i)
        {
            // emplace leaves an existing entry alone, so on a duplicate the iterator points to the
            // earlier row and the message can name both.
            const auto [it, inserted] = seen.emplace (rowContent (t.table.rows[i]), i);
            EXPECT_TRUE (inserted) << t.name << " rows " << it->second << " and " << i << " are equal";
            barCounts.insert (t.table.rows[i].bars);
        }
        // The header rule allows only 4 and 8 bars, so two distinct values mean that both lengths
        // occur.
        EXPECT_EQ (barCounts.size(), 2u) << t.name << " lacks four- or eight-bar rows";

        for (const bool chords : { true, false })
        {
            const auto contexts = spread (t, chords, "contexts", [] (const SourcePhrase& r) { return r.contextCount; });
            // Dividing as double keeps fractions: 6 notes over 4 bars are 1.5, not 1.
            const auto density = spread (t, chords, "notes per bar", [] (const SourcePhrase& r) { return double (r.noteCount) / r.bars; });
            EXPECT_LT (contexts.front(), contexts.back()) << t.name << ": every row has the same context count";
            EXPECT_LT (density.front(), density.back()) << t.name << ": every row has the same density";
        }
        EXPECT_GT (countRows (t.table, [&] (const SourcePhrase& r) { return ! isChordRow (t, r) && polyphonic (r); }), 0)
            << t.name << " has no polyphonic pattern row";
    }
}
} // namespace tarvelo::onenote
