/*
 * Shapes the sound recipes of a scene's parts 0 and 2 from tables: a row names a category and
 * holds one list of steps per part, and a small interpreter runs that list over the recipe. The
 * entry points look up a row and hand the caller's random stream down to the steps, so draws come
 * in table order, with part 0 before part 2 in the finishes. A draw moves the shared stream on, so
 * reordering the drawing steps, adding one or dropping one changes the values that follow. A
 * category without a row takes no steps and draws nothing.
 */
#include "phrases/MoodSounds.h"

#include "phrases/RandomStreams.h"

#include <algorithm>
#include <array>

namespace tarvelo::onenote
{
namespace
{
enum class Field
{
    attack,
    release,
    cutoff,
    gain,
    blend,
    depth,
    detune,
    oscBipolar,
    waveform,
};

enum class Op
{
    // Has to stay the first enumerator: the steps a row leaves out are zero-initialised, which
    // makes them Op::none, and applySteps passes over them.
    none,
    set,          // value a
    scale,        // value x a
    draw,         // a + b f
    addCapped,    // min (value + a, b)
    drawCentred,  // (f - a) x b
    drawTwoBits,  // nextRandom AND 3
};

struct Step
{
    Field field;
    Op op;
    // What a and b mean depends on op. For draw, b is the width above a and not an upper bound:
    // 900 and 2200 with f at 0.5 give 2000.
    float a;
    float b;
};

// The steps of one part in the order they draw; unused trailing steps do nothing.
using Steps = std::array<Step, 7>;

struct MoodRow
{
    std::int32_t category;
    std::int32_t pairGroup; // -1: any
    Steps part0;
    Steps part2;
};

// clang-format off
constexpr std::array<MoodRow, 2> kMoodTouches {{
    { 4, -1, {{ { Field::cutoff, Op::scale, 0.75f, 0 }, { Field::attack, Op::set, 0.045f, 0 }, { Field::gain, Op::set, 1.05f, 0 } }},
             {{ { Field::cutoff, Op::scale, 0.75f, 0 }, { Field::attack, Op::set, 0.012f, 0 }, { Field::gain, Op::set, 1.05f, 0 } }} },
    { 5, -1, {},
             {{ { Field::waveform, Op::drawTwoBits, 0, 0 }, { Field::release, Op::set, 0.09f, 0 }, { Field::cutoff, Op::draw, 900.0f, 2200.0f },
                { Field::oscBipolar, Op::drawCentred, 0.5f, 0.45f } }} },
}};

// Category 4 has no row: its touches have already scaled the cutoff by 0.75, and a second pass
// would bring it to 0.5625. In category 5 the finish overwrites the waveform, release and cutoff
// the touches gave part 2, while their oscBipolar stays. Those touch draws still count, since they
// decide where the stream stands when the finish starts.
constexpr std::array<MoodRow, 6> kV13Finish {{
    { 1, -1, {{ { Field::cutoff, Op::draw, 1900.0f, 2200.0f }, { Field::attack, Op::set, 0.025f, 0 }, { Field::release, Op::set, 0.65f, 0 }, { Field::gain, Op::set, 1.08f, 0 } }},
             {{ { Field::cutoff, Op::draw, 1900.0f, 2200.0f }, { Field::attack, Op::set, 0.006f, 0 }, { Field::release, Op::set, 0.22f, 0 }, { Field::gain, Op::set, 1.08f, 0 } }} },
    { 2, -1, {{ { Field::cutoff, Op::draw, 1200.0f, 1700.0f }, { Field::attack, Op::set, 0.04f, 0 }, { Field::release, Op::set, 0.85f, 0 }, { Field::gain, Op::set, 1.04f, 0 } }},
             {{ { Field::cutoff, Op::draw, 1200.0f, 1700.0f }, { Field::attack, Op::set, 0.01f, 0 }, { Field::release, Op::set, 0.27f, 0 }, { Field::gain, Op::set, 1.04f, 0 } }} },
    { 3, -1, {{ { Field::attack, Op::set, 0.008f, 0 }, { Field::cutoff, Op::draw, 1600.0f, 2200.0f }, { Field::release, Op::set, 0.32f, 0 } }},
             {{ { Field::attack, Op::set, 0.008f, 0 }, { Field::cutoff, Op::draw, 1600.0f, 2200.0f }, { Field::release, Op::set, 0.12f, 0 } }} },
    { 5, 1, {{ { Field::waveform, Op::set, 3, 0 }, { Field::attack, Op::set, 0.004f, 0 }, { Field::release, Op::set, 0.08f, 0 }, { Field::gain, Op::draw, 1.35f, 0.25f },
               { Field::blend, Op::scale, 0.4f, 0 }, { Field::cutoff, Op::draw, 1100.0f, 1500.0f }, { Field::depth, Op::scale, 0.35f, 0 } }},
            {{ { Field::waveform, Op::set, 1, 0 }, { Field::attack, Op::set, 0.004f, 0 }, { Field::release, Op::set, 0.08f, 0 }, { Field::gain, Op::draw, 1.35f, 0.25f },
               { Field::blend, Op::scale, 0.4f, 0 }, { Field::cutoff, Op::draw, 1100.0f, 1500.0f }, { Field::depth, Op::scale, 0.35f, 0 } }} },
    { 5, 2, {{ { Field::gain, Op::set, 1.04f, 0 }, { Field::waveform, Op::set, 2, 0 }, { Field::attack, Op::set, 0.12f, 0 }, { Field::release, Op::set, 1.1f, 0 },
               { Field::cutoff, Op::draw, 900.0f, 1700.0f }, { Field::blend, Op::addCapped, 0.07f, 0.3f } }},
            {{ { Field::gain, Op::set, 1.04f, 0 }, { Field::waveform, Op::set, 0, 0 }, { Field::attack, Op::set, 0.015f, 0 }, { Field::release, Op::set, 0.6f, 0 },
               { Field::cutoff, Op::draw, 900.0f, 1700.0f }, { Field::blend, Op::addCapped, 0.07f, 0.3f } }} },
    { 5, 3, {{ { Field::gain, Op::set, 1.1f, 0 }, { Field::attack, Op::set, 0.01f, 0 }, { Field::waveform, Op::set, 2, 0 }, { Field::release, Op::set, 0.55f, 0 },
               { Field::cutoff, Op::draw, 1600.0f, 2000.0f }, { Field::detune, Op::set, 4.0f, 0 } }},
            {{ { Field::gain, Op::set, 1.1f, 0 }, { Field::attack, Op::set, 0.01f, 0 }, { Field::waveform, Op::set, 1, 0 }, { Field::release, Op::set, 0.25f, 0 },
               { Field::cutoff, Op::draw, 1600.0f, 2000.0f }, { Field::detune, Op::set, 1.5f, 0 } }} },
}};

// Borrows rows by index, so moving row 0 or 2 of kV13Finish or row 0 of kMoodTouches changes
// version 15 too. Category 5 has one row for any pair group here, and category 2 leaves the gain
// as it was.
constexpr std::array<MoodRow, 5> kV15Finish {{
    { 1, -1, kV13Finish[0].part0, kV13Finish[0].part2 },
    { 2, -1, {{ { Field::cutoff, Op::draw, 1200.0f, 1700.0f }, { Field::attack, Op::set, 0.04f, 0 }, { Field::release, Op::set, 0.85f, 0 } }},
             {{ { Field::cutoff, Op::draw, 1200.0f, 1700.0f }, { Field::attack, Op::set, 0.01f, 0 }, { Field::release, Op::set, 0.27f, 0 } }} },
    { 3, -1, kV13Finish[2].part0, kV13Finish[2].part2 },
    { 4, -1, kMoodTouches[0].part0, kMoodTouches[0].part2 },
    { 5, -1, {{ { Field::waveform, Op::set, 2, 0 }, { Field::cutoff, Op::draw, 900.0f, 2200.0f }, { Field::release, Op::set, 0.55f, 0 }, { Field::gain, Op::set, 1.1f, 0 } }},
             {{ { Field::waveform, Op::drawTwoBits, 0, 0 }, { Field::cutoff, Op::draw, 900.0f, 2200.0f }, { Field::release, Op::set, 0.16f, 0 }, { Field::gain, Op::set, 1.1f, 0 } }} },
}};
// clang-format on

float& floatField (SoundRecipe& sound, Field field) noexcept
{
    switch (field)
    {
        case Field::attack: return sound.attack;
        case Field::release: return sound.release;
        case Field::cutoff: return sound.cutoff;
        case Field::gain: return sound.gain;
        case Field::blend: return sound.blend;
        case Field::depth: return sound.depth;
        case Field::detune: return sound.detune;
        case Field::oscBipolar:
        case Field::waveform: break;
    }
    // Meant for oscBipolar alone; applyStep sends waveform elsewhere first, as it would otherwise
    // be written to this member.
    return sound.oscBipolar;
}

void applyWaveform (SoundRecipe& sound, const Step& step, std::uint64_t& state) noexcept
{
    // Any op but drawTwoBits counts as set here: a waveform step with scale or draw would store a
    // itself and draw nothing.
    sound.waveform = step.op == Op::drawTwoBits ? randomTwoBits (state) : static_cast<std::uint32_t> (step.a);
}

void applyStep (SoundRecipe& sound, const Step& step, std::uint64_t& state) noexcept
{
    if (step.field == Field::waveform)
        return applyWaveform (sound, step, state);

    auto& value = floatField (sound, step.field);
    switch (step.op)
    {
        case Op::set: value = step.a; return;
        case Op::scale: value = value * step.a; return;
        case Op::draw: value = uniformRandom (state, step.a, step.b); return;
        // The cap also pulls down a value already above it: with a 0.07 and b 0.3, a blend of 0.2
        // becomes 0.27, while 0.28 and 0.5 both become 0.3.
        case Op::addCapped: value = std::min (value + step.a, step.b); return;
        case Op::drawCentred: value = (nextRandomFloat (state) - step.a) * step.b; return;
        case Op::none:
        case Op::drawTwoBits: return;
    }
}

void applySteps (SoundRecipe& sound, const Steps& steps, std::uint64_t& state) noexcept
{
    for (const auto& step : steps)
        if (step.op != Op::none)
            applyStep (sound, step, state);
}

// Takes the first row that fits, so a row for any pair group must not stand ahead of a more
// specific one of its category. A caller's pairGroup of -1 matches only the rows marked -1; null
// means no row fits.
template <std::size_t N>
const MoodRow* findRow (const std::array<MoodRow, N>& rows, std::int32_t category, std::int32_t pairGroup) noexcept
{
    for (const auto& row : rows)
        if (row.category == category && (row.pairGroup < 0 || row.pairGroup == pairGroup))
            return &row;
    return nullptr;
}

void applyToPart (SoundRecipe& sound, const MoodRow* row, int partIndex, std::uint64_t& state) noexcept
{
    if (row == nullptr || (partIndex != 0 && partIndex != 2))
        return;
    applySteps (sound, partIndex == 0 ? row->part0 : row->part2, state);
}

void finishParts (Scene& scene, const MoodRow* row, bool clearsAuxOsc, std::uint64_t& state) noexcept
{
    // The order is part of the result: in category 1 the first draw becomes the cutoff of part 0
    // and the second that of part 2.
    for (const int partIndex : { 0, 2 })
    {
        auto& sound = scene.parts[static_cast<std::size_t> (partIndex)].sound;
        // Does not depend on the row: a version 13 scene in category 4, or in category 5 with a
        // pair group outside 1..3, loses its aux oscillator level and keeps everything else.
        if (clearsAuxOsc)
            sound.auxOscLevel = 0.0f;
        applyToPart (sound, row, partIndex, state);
    }
}
} // namespace

void applyMoodTouches (SoundRecipe& sound, std::int32_t category, int partIndex, std::uint64_t& moodState) noexcept
{
    applyToPart (sound, findRow (kMoodTouches, category, -1), partIndex, moodState);
}

void applyV13MoodFinish (Scene& scene, std::int32_t pairGroup, std::uint64_t& moodState) noexcept
{
    finishParts (scene, findRow (kV13Finish, scene.category, pairGroup), true, moodState);
}

void applyV15MoodFinish (Scene& scene, std::uint64_t& moodState) noexcept
{
    finishParts (scene, findRow (kV15Finish, scene.category, -1), false, moodState);
}
} // namespace tarvelo::onenote
