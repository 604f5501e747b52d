/*
 * Checks the plain data model of a scene: adding and sorting notes in a part, looking up how long
 * a pitch stays in the harmony, comparing timelines and resetting to blank values. Most tests
 * build a small Scene or ScenePart on the heap, call one operation and compare fields or whole
 * objects with a copy made before. The last test fills a Scene with random bytes and runs the same
 * operations on it, so they must also cope with counts and values that no generator would write.
 */
#include "phrases/Scene.h"

#include "phrases/GeneratorTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
// One call of appendNote or appendNoteStrict and its outcome. The stored length and velocity are
// read only when stored is true, so refused cases put 0 there.
struct NoteCase
{
    const char* name;
    bool strict;
    int existing;       // notes already in the part
    std::int32_t start;
    std::int32_t length;
    float velocity;
    bool stored;        // false: the part stays as it was (strict: after the capacity error)
    std::int32_t storedLength;
    float storedVelocity;
};

// A part already holding `count` notes.
std::unique_ptr<ScenePart> partWithNotes (int count)
{
    auto part = std::make_unique<ScenePart>();
    // Each filler note starts on its own tick and fits the timeline, so none is refused and
    // noteCount ends up equal to count, up to the capacity of 512.
    for (int i = 0; i < count; ++i)
        part->appendNote (i, 10, 0, 0.5f, false);
    return part;
}

// Writes at contextCount and then raises it, without sorting or a bounds check. Callers add
// contexts in ascending order of start.
void addContext (Scene& scene, std::int32_t start, std::int32_t length, std::int32_t pitchClasses)
{
    scene.contexts[static_cast<std::size_t> (scene.contextCount++)] = { start, length, 0, pitchClasses, -1 };
}

// Reads every field through its declared type, so a sanitizer sees any value that is not one.
template <typename T>
void readAll (const T& value, std::uint64_t& sum);

// More specialised than the general template, so arrays are taken here. The declaration above is
// needed because argument-dependent lookup finds nothing for plain numbers, and a later definition
// would not be seen from here.
template <typename T, std::size_t N>
void readAll (const std::array<T, N>& values, std::uint64_t& sum)
{
    for (const auto& value : values)
        readAll (value, sum);
}

// The tuple holds references, so each field is read in place in the scene and not from a copy.
template <typename... Fields>
void readTuple (const std::tuple<const Fields&...>& fields, std::uint64_t& sum)
{
    std::apply ([&sum] (const auto&... field) { (readAll (field, sum), ...); }, fields);
}

template <typename T>
void readAll (const T& value, std::uint64_t& sum)
{
    // A float only adds 1, or 0 for NaN, because converting an out-of-range float to an integer is
    // undefined. Integers are added with unsigned wraparound, which is defined: 5 adds 6, and -1
    // wraps to 0. Any other type must offer fields().
    if constexpr (std::is_floating_point_v<T>)
        sum += value == value ? 1u : 0u;
    else if constexpr (std::is_enum_v<T>)
        sum += static_cast<std::uint64_t> (value);
    else if constexpr (std::is_integral_v<T>)
        sum += static_cast<std::uint64_t> (value) + (value != 0 ? 1u : 0u);
    else
        readTuple (value.fields(), sum);
}
} // namespace

TEST (OneNoteScene, AppendingNotesCutsClampsAndRefusesAsEachFormSays)
{
    constexpr std::int32_t kEnd = kTimelineTicks;
    constexpr int kFull = kMaxSceneNotes;
    // The plain form cuts a note at the timeline end: start 30719 with length 960 keeps 1 tick.
    // The strict form refuses the same overrun, as with 11 ticks from 30710. Their lowest
    // velocities differ too, 0.05 against 0.001. In the huge length case start + length does not
    // fit in 32 bits, so the end check must not rely on that sum.
    const NoteCase cases[] {
        { "last tick, cut to 1", false, 3, kEnd - 1, 960, 0.7f, true, 1, 0.7f },
        { "at the end", false, 3, kEnd, 960, 0.7f, false, 0, 0 },
        { "negative start", false, 3, -1, 960, 0.7f, false, 0, 0 },
        { "zero length", false, 3, 0, 0, 0.7f, false, 0, 0 },
        { "the 512th note", false, kFull - 1, 0, 10, 0.7f, true, 10, 0.7f },
        { "the 513th note", false, kFull, 0, 10, 0.7f, false, 0, 0 },
        { "quiet velocity", false, 3, 0, 10, 0.01f, true, 10, 0.05f },
        { "loud velocity", false, 3, 0, 10, 1.5f, true, 10, 1.0f },
        { "strict quiet velocity", true, 3, 0, 10, 0.01f, true, 10, 0.01f },
        { "strict very quiet velocity", true, 3, 0, 10, 0.0001f, true, 10, 0.001f },
        { "strict loud velocity", true, 3, 0, 10, 1.5f, true, 10, 1.0f },
        { "strict up to the end", true, 3, kEnd - 10, 10, 0.5f, true, 10, 0.5f },
        { "strict past the end", true, 3, kEnd - 10, 11, 0.5f, false, 0, 0 },
        { "strict negative start", true, 3, -1, 10, 0.5f, false, 0, 0 },
        { "strict zero length", true, 3, 0, 0, 0.5f, false, 0, 0 },
        { "strict huge length", true, 3, 100, std::numeric_limits<std::int32_t>::max(), 0.5f, false, 0, 0 },
        { "strict 513th note", true, kFull, 0, 10, 0.5f, false, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto part = partWithNotes (c.existing);
        const auto before = std::make_unique<ScenePart> (*part);
        // Only the strict form reports a refusal, with the same text for a bad position as for a
        // full part. The plain form returns silently and is judged by the comparison below.
        if (c.strict && ! c.stored)
        {
            try
            {
                part->appendNoteStrict (c.start, c.length, 4, c.velocity);
                ADD_FAILURE() << "no error";
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ (e.what(), texts::kV15EventCapacity);
            }
        }
        else if (c.strict)
            part->appendNoteStrict (c.start, c.length, 4, c.velocity);
        else
            part->appendNote (c.start, c.length, 4, c.velocity, true);

        if (! c.stored)
        {
            // Compares the whole part, so a refused note may not leave traces in an unused slot
            // either.
            EXPECT_EQ (*part, *before);
            continue;
        }
        ASSERT_EQ (part->noteCount, c.existing + 1);
        // The new note lands behind the existing ones and ids count from 1: with 3 notes present
        // it has index 3 and id 4.
        const auto& note = part->notes[static_cast<std::size_t> (c.existing)];
        EXPECT_EQ (note.id, c.existing + 1);
        EXPECT_EQ (note.start, c.start);
        EXPECT_EQ (note.length, c.storedLength);
        EXPECT_EQ (note.pitch, 4);
        EXPECT_EQ (note.velocity, c.storedVelocity);
        // The plain call passes true for the gate, while the strict form has no such argument and
        // stores 0.
        EXPECT_EQ (note.openGate, c.strict ? 0 : 1);
    }
}

TEST (OneNoteScene, SortingOrdersByStartThenPitchAndRenumbers)
{
    auto part = std::make_unique<ScenePart>();
    part->appendNote (960, 100, 5, 0.5f, false);
    part->appendNote (0, 200, 7, 0.5f, false);
    part->appendNote (0, 300, 3, 0.5f, false);
    part->sortNotes();

    // Rows are id, start, pitch and length. The lengths differ so that a sort moving only some
    // fields of a note would be noticed.
    const std::int32_t expected[3][4] { { 1, 0, 3, 300 }, { 2, 0, 7, 200 }, { 3, 960, 5, 100 } };
    for (int i = 0; i < 3; ++i)
    {
        const auto& note = part->notes[static_cast<std::size_t> (i)];
        EXPECT_EQ (note.id, expected[i][0]);
        EXPECT_EQ (note.start, expected[i][1]);
        EXPECT_EQ (note.pitch, expected[i][2]);
        EXPECT_EQ (note.length, expected[i][3]);
    }
    // The slot behind the last note must still be blank after the sort.
    EXPECT_EQ (part->notes[3], SceneNote {});
}

TEST (OneNoteScene, HarmonyRunsEndWhereThePitchClassLeavesTheChords)
{
    auto scene = std::make_unique<Scene>();
    scene->bars = 8;
    // Bit n of the mask stands for pitch class n. The first context starts late, at tick 1000, to
    // leave a stretch without harmony before it.
    addContext (*scene, 1000, 6680, 0b000010001001);  // 0, 3, 7
    addContext (*scene, 7680, 7680, 0b000100101001);  // 0, 3, 5, 8
    addContext (*scene, 15360, 7680, 0b010010000100); // 2, 7, 10
    addContext (*scene, 23040, 7680, 0b000010001001); // 0, 3, 7

    struct Case
    {
        std::int32_t tick;
        std::int32_t pitch;
        std::int32_t end;
    };
    // The run starts in the context at the tick and goes on while the next one holds the pitch
    // class. From tick 0 with pitch 0, the first two contexts hold 0 and the third does not, so
    // the run ends at 15360. If the starting context already lacks the pitch, its own end is
    // returned.
    const Case cases[] {
        { 25000, 12, kTimelineTicks }, // last context holds 0: the phrase end
        { 30719, -9, kTimelineTicks }, // -9 is pitch class 3
        { 25000, 2, 30720 },           // lacks 2: its own end, which is the phrase end too
        { 0, 0, 15360 },               // before the first context: the search starts there
        { 999, 2, 7680 },              // the first context lacks 2
        { 16000, -10, 23040 },         // pitch class 2 in the third context only
        { 7680, 7, 7680 + 7680 },      // the second context lacks 7
        { 7679, 7, 7680 },             // still in the first context, which holds 7; the second does not
    };
    for (const auto& c : cases)
        EXPECT_EQ (scene->harmonyRunEnd (c.tick, c.pitch), c.end) << c.tick << " " << c.pitch;

    // Only the count is cleared and the old entries stay in the array, so the result of 0 shows
    // that the lookup goes by the count.
    scene->contextCount = 0;
    EXPECT_EQ (scene->harmonyRunEnd (100, 0), 0);
}

TEST (OneNoteScene, PitchClassCountAndHarmonyComparison)
{
    EXPECT_EQ (pitchClassCount (0), 0);
    EXPECT_EQ (pitchClassCount (0x5AD), 7);
    // 0x5AD has bits 0, 2, 3, 5, 7, 8 and 10 set, the seven notes of the natural minor scale.
    EXPECT_EQ (pitchClassCount (0xFFF), 12);
    EXPECT_EQ (pitchClassCount (-1), 12); // bits above 11 do not count
    EXPECT_EQ (pitchClassOf (-1), 11);
    // Negative pitches must wrap upwards; the plain remainder of -1 by 12 would be -1 in C++, not
    // 11.
    EXPECT_EQ (pitchClassOf (-12), 0);
    EXPECT_EQ (pitchClassOf (25), 1);

    HarmonyTimeline a {};
    auto b = a;
    EXPECT_TRUE (sameHarmony (a, b));
    b[31].root = 0; // an unused entry counts too
    EXPECT_FALSE (sameHarmony (a, b));
}

TEST (OneNoteScene, ResettingRestoresEveryBlankValue)
{
    auto scene = std::make_unique<Scene>();
    EXPECT_EQ (scene->seed, 1u);
    EXPECT_EQ (scene->formatVersion, 1);
    EXPECT_EQ (scene->generatorVersion, 9);
    EXPECT_EQ (scene->bars, 4);
    EXPECT_EQ (scene->colourContext, -1);
    EXPECT_EQ (scene->patternGrid, 480);
    EXPECT_EQ (scene->category, -1);
    EXPECT_EQ (scene->swing, 0.5f);
    EXPECT_EQ (scene->contexts[31].root, -1);
    EXPECT_EQ (scene->fx.timeBeats, 0.75f);
    EXPECT_EQ (scene->fx.amountC, 0.73f);
    for (const auto& part : scene->parts)
    {
        EXPECT_EQ (part.role, PartRole {});
        EXPECT_EQ (part.rangeHigh, 24);
        EXPECT_EQ (part.layerMask, 1u);
        EXPECT_EQ (part.sound.cutoff, 3500.0f);
        EXPECT_EQ (part.sound.oscLevel, 0.2f);
        EXPECT_EQ (part.sound.routes[7].routeFlag, 1);
        EXPECT_EQ (part.notes[511].length, 240);
        EXPECT_EQ (part.notes[511].velocity, 0.7f);
    }

    const auto blank = std::make_unique<Scene>();
    scene->seed = 99;
    scene->contexts[3].root = 4;
    scene->parts[2].notes[500].pitch = 3;
    scene->parts[0].sound.routes[2].amount = 1.0f;
    scene->parts[1].noteCount = 7;
    // Shows that the comparison sees the changes above; otherwise the final equality could pass
    // without any reset.
    EXPECT_NE (*scene, *blank);

    auto partsOnly = std::make_unique<Scene> (*scene);
    resetParts (*partsOnly, 1, 5); // limited to parts 1 and 2
    EXPECT_EQ (partsOnly->parts[1], blank->parts[1]);
    EXPECT_EQ (partsOnly->parts[2], blank->parts[2]);
    // Part 0 still carries its changed route amount, so the reset began at part 1 and not at the
    // front.
    EXPECT_EQ (partsOnly->parts[0], scene->parts[0]);
    EXPECT_EQ (partsOnly->seed, 99u);

    resetScene (*scene);
    EXPECT_EQ (*scene, *blank);
}

TEST (OneNoteScene, AnySceneBytesAreReadFieldByFieldWithoutUndefinedValues)
{
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937_64 random (20261227);
    auto scene = std::make_unique<Scene>();
    std::vector<unsigned char> bytes (sizeof (Scene));
    for (int round = 0; round < 16; ++round)
    {
        for (auto& byte : bytes)
            byte = static_cast<unsigned char> (random());
        std::memcpy (static_cast<void*> (scene.get()), bytes.data(), bytes.size());

        std::uint64_t sum = 0;
        readAll (*scene, sum);
        const auto copy = std::make_unique<Scene> (*scene);
        // The result is added and not asserted, because a random float may be NaN, which differs
        // even from its own copy.
        sum += *copy == *scene ? 1u : 0u;
        // Ticks before, inside and behind the timeline, with pitches -2, 0, 1 and 2 from the
        // remainder. The context count is random too, so the lookup has to limit it itself.
        for (int tick : { -100, 0, 20000, 40000 })
            sum += static_cast<std::uint64_t> (scene->harmonyRunEnd (tick, tick % 7));
        for (auto& part : scene->parts)
        {
            // noteCount holds random bytes here and may be negative or far above 512; both calls
            // must stay inside the note array all the same.
            part.sortNotes();
            part.appendNote (0, 1, 0, 0.5f, false);
        }
        // Using the sum keeps the reads from being optimised away.
        EXPECT_NE (sum, 0u);
    }
}
} // namespace tarvelo::onenote
