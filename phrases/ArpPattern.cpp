/*
 * Turns a drawn arpeggio choice into notes of scene part 2, one figure at a time. Drawing and
 * playing stay apart: drawArpChoice advances the random state, then playArpFigures walks the
 * contexts bar by bar and hands the qualifying bars to playFigure. There a figure is built in a
 * local buffer (steps, ending, lengths) before it reaches the part. The part is also an input,
 * since its last appended note steers the first pitch of the next figure, so bars must be played
 * in order and sorting has to wait until the end.
 */
#include "phrases/ArpPattern.h"

#include "phrases/FigurePitches.h"
#include "phrases/FigureRowDraw.h"
#include "phrases/MinorScale.h"
#include "phrases/RandomStreams.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::onenote
{
namespace
{
constexpr int kPatternPart = 2;
constexpr std::uint32_t kVariantDrawRange = 12;
constexpr std::uint32_t kPlainVariantDraws = 7; // draws 0..6 give variant 0
constexpr std::int32_t kRotatedVariant = 1;
constexpr std::int32_t kBackwardsVariant = 2;
constexpr std::int32_t kLiftToDegreeVariant = 3;
constexpr std::int32_t kLiftByOctaveVariant = 4;
constexpr std::int32_t kShortVariant = 5;
constexpr std::int32_t kHalfBar = 1920;
// Compared with a context's start, not a bar's: a context that begins at 3840 and runs past 7680
// keeps its endings unlifted throughout.
constexpr std::int32_t kLiftedEndingsFrom = 7680;
constexpr int kMaxFigureNotes = 48;
constexpr float kLegatoLow = 0.62f;
constexpr float kLegatoWidth = 0.18f;
constexpr float kVelocityScale = 0.82f;
constexpr float kDownbeatAccent = 0.04f;
constexpr float kVelocityLow = 0.35f;
constexpr float kVelocityHigh = 0.72f;
constexpr std::int32_t kMinFigureNoteLength = 24;
constexpr double kBudgetShare = 0.54;

struct FigureNote
{
    std::int32_t start = 0; // ticks from the bar's start
    std::int32_t length = 0;
    std::int32_t pitch = 0;
    float velocity = 0.0f;
};

// Notes in step order, with the first count entries in use. last() indexes count - 1, so the
// figure must hold a note; playFigure returns early on an empty one.
struct Figure
{
    std::array<FigureNote, kArpFigureSteps> notes {};
    int count = 0;

    FigureNote& last() noexcept { return notes[static_cast<std::size_t> (count - 1)]; }
};

// What every figure of the pattern shares.
struct FigurePlan
{
    // References to the caller's objects, so a plan must not outlive the playArpFigures call that
    // made it.
    const ArpFigure& figure;
    const ArpChoice& choice;
    int steps; // the notes a figure may play at most
};

// A context's first bar always gets a figure; a later bar when the mask allows its first half bar.
bool playsBar (const HarmonyContext& context, std::int32_t barOffset, std::uint32_t mask) noexcept
{
    // Adding 8 before the second remainder keeps the index in 0..7 even for a negative tick, so
    // the shift stays valid. A bar at tick 7680 gives 7680 / 1920 = 4 and tests bit 4; one at
    // 15360 wraps to bit 0.
    const auto halfBar = (((context.start + barOffset) / kHalfBar) % 8 + 8) % 8;
    return barOffset == 0 || (mask >> halfBar & 1u) != 0;
}

// Latest note in append order, which holds while the part is still unsorted; null for an empty
// part.
const SceneNote* lastAppended (const ScenePart& part) noexcept
{
    const auto used = part.usedNoteCount();
    return used > 0 ? &part.notes[static_cast<std::size_t> (used - 1)] : nullptr;
}

// The pitch near the figure's last note, or the part's last note when the figure is empty.
std::int32_t referencePitch (const Figure& figure, const ScenePart& part, std::int32_t fallback) noexcept
{
    if (figure.count > 0)
        return figure.notes[static_cast<std::size_t> (figure.count - 1)].pitch;
    const auto* last = lastAppended (part);
    return last != nullptr ? last->pitch : fallback;
}

// Start, length and velocity come from step g, while the degree may come from another step:
// variants 1 and 2 reorder the pitches and leave the rhythm alone.
void addSteps (Figure& out, const FigurePlan& plan, const FigurePitches& candidates, const ScenePart& part,
               std::int32_t w, std::int32_t gap)
{
    const auto& figure = plan.figure;
    const auto& choice = plan.choice;
    for (int g = 0; g < plan.steps; ++g)
    {
        const auto& step = figure.steps[static_cast<std::size_t> (g)];
        // Whole units are counted before the grid is applied, so a start between two units falls
        // back to the lower one. With a unit of 240 and a grid of 480, start 720 becomes 3 * 480 =
        // 1440.
        const auto start = choice.grid * (step.start / figure.stepUnit);
        // Leaving the loop instead of skipping the step relies on the table listing steps by
        // rising start.
        if (start >= w - gap)
            break;

        // With 8 steps, backwards reads the degree of step 7 for g = 0, even when the plan plays
        // fewer notes. A rotation of 3 reads step (6 + 3) % 8 = 1 for g = 6.
        const auto aa = choice.variant == kBackwardsVariant ? figure.stepCount - 1 - g
                                                            : (g + choice.rotation) % figure.stepCount;
        const auto target = scaleDegreePitch (figure.steps[static_cast<std::size_t> (aa)].degree) + 12 * choice.octaveBit;
        const auto nearest = candidates.nearest (target);
        // The reference is the pitch just placed or, for the first step, the note that closed the
        // previous figure. With neither, nearest is its own reference.
        const auto pitch = withinOctaveOf (nearest, referencePitch (out, part, nearest));
        // For grid 480, a step one unit long and legato 0.62 this is 297.6, cut to 297. fitLengths
        // may later go below the minimum of 24 applied here.
        const auto length = static_cast<std::int32_t> (
            std::trunc (static_cast<double> (choice.grid) * step.length / figure.stepUnit * choice.legato));
        // Velocity 100 gives 100 / 127 * 0.82 = 0.646, or 0.686 on the first step. The clamp
        // flattens the loud end: 127 would give 0.82 and ends at 0.72.
        const auto velocity = std::clamp (static_cast<float> (step.velocity) / 127.0f * kVelocityScale
                                              + (g == 0 ? kDownbeatAccent : 0.0f),
                                          kVelocityLow, kVelocityHigh);
        out.notes[static_cast<std::size_t> (out.count++)] = { start, std::max (kMinFigureNoteLength, length), pitch, velocity };
    }
}

// Variants 3 to 5 from the third bar on: the last note moves up to the chord's degree an
// octave higher (3, 5) or an octave above itself (4).
void liftEnding (Figure& out, const ArpChoice& choice, const FigurePitches& candidates, const ScenePart& part,
                 std::int32_t degree)
{
    auto& last = out.last();
    const auto target = choice.variant == kLiftByOctaveVariant ? last.pitch + 12 : scaleDegreePitch (degree) + 12;
    const auto nearest = candidates.nearest (target);
    const auto* before = lastAppended (part);
    // The note being moved cannot be its own reference, so a figure of one note looks back to the
    // part, and the part's very first note to the candidate itself.
    const auto reference = out.count >= 2 ? out.notes[static_cast<std::size_t> (out.count - 2)].pitch
                         : before != nullptr ? before->pitch
                                             : nearest;
    last.pitch = withinOctaveOf (nearest, reference);
}

// Notes end before the next one and E before the bar's end, and fill at most 54 % of it.
void fitLengths (Figure& out, const ArpChoice& choice, std::int32_t w, std::int32_t gap) noexcept
{
    std::int64_t sum = 0;
    for (int i = 0; i < out.count; ++i)
    {
        auto& note = out.notes[static_cast<std::size_t> (i)];
        // The space before the next note grows with the grid but is at least 8 ticks: grid 480
        // leaves 480 / 24 = 20.
        const auto limit = i + 1 < out.count
                               ? out.notes[static_cast<std::size_t> (i + 1)].start - std::max (8, choice.grid / 24)
                               : w - gap;
        note.length = std::max (1, std::min (note.length, limit - note.start));
        sum += note.length;
    }

    // A full bar of 3840 ticks gives 2073. If the lengths add up to 2592, a note of 324 becomes
    // 324 * 2073 / 2592 = 259. Truncating keeps the sum within the budget, except where the
    // minimum of 1 tick applies.
    const auto budget = static_cast<std::int32_t> (std::trunc (w * kBudgetShare));
    const auto scale = [] (FigureNote& note, double share, std::int64_t total) {
        note.length = std::max (1, static_cast<std::int32_t> (std::trunc (note.length * share / static_cast<double> (total))));
    };
    if (choice.variant == kShortVariant)
    {
        auto& last = out.last();
        // The short variant sets its last note anew, and it may grow. In a full bar at grid 480,
        // with start 960 and gap 240, the limits are 2640, max(960, 864) = 960 and 1492, so it
        // gets 960 ticks and the others share 2073 - 960 = 1113.
        const auto lastLength = std::min ({ w - last.start - gap,
                                            std::max (w / 4, static_cast<std::int32_t> (std::trunc (choice.grid * 1.8))),
                                            static_cast<std::int32_t> (std::trunc (budget * 0.72)) });
        // Subtracts the old last length, which sum still contains, so this has to run before that
        // length is replaced.
        const auto others = sum - last.length;
        if (others > budget - lastLength)
            for (int i = 0; i + 1 < out.count; ++i)
                scale (out.notes[static_cast<std::size_t> (i)], budget - lastLength, others);
        last.length = std::max (1, lastLength);
    }
    else if (sum > budget)
        for (int i = 0; i < out.count; ++i)
            scale (out.notes[static_cast<std::size_t> (i)], budget, sum);
}

void playFigure (ScenePart& part, const FigurePlan& plan, const FigurePitches& candidates,
                 const HarmonyContext& context, std::int32_t barOffset)
{
    const auto& choice = plan.choice;
    // A context need not fill its last bar: one of 5760 ticks has w = 1920 in its second bar. At
    // grid 960 the gap is then 240 instead of the 480 of a full bar.
    const auto w = std::min (context.length - barOffset, kTicksPerBar);
    const auto gap = std::max (40, std::min (choice.grid / 2, w / 8));

    Figure out;
    addSteps (out, plan, candidates, part, w, gap);
    // Late notes go before lifting and fitting, so both work on the note that really ends the
    // figure. The first note stays whatever its start.
    if (choice.variant == kShortVariant)
        while (out.count > 1 && out.last().start > w / 2)
            --out.count;
    if (out.count == 0)
        return;
    if (context.start >= kLiftedEndingsFrom && choice.variant >= kLiftToDegreeVariant)
        liftEnding (out, choice, candidates, part, context.degree);
    fitLengths (out, choice, w, gap);

    for (int i = 0; i < out.count; ++i)
    {
        const auto& note = out.notes[static_cast<std::size_t> (i)];
        part.appendNote (context.start + barOffset + note.start, note.length, note.pitch, note.velocity, false);
    }
}
} // namespace

// The draws share one state, so adding, removing or moving one changes what the same seed gives
// from there on. The rotation is drawn for variant 1 alone, which shifts the two draws after it.
ArpChoice drawArpChoice (std::uint64_t& state) noexcept
{
    ArpChoice choice;
    choice.family = static_cast<std::int32_t> (boundedRandom (state, kArpFamilyCount));
    choice.row = drawRowOfFamily (kArpFigures, choice.family, state);

    const auto z = boundedRandom (state, kVariantDrawRange);
    // Draws 7..11 become variants 1..5, so a plain figure has 7 chances in 12 and the others one
    // each.
    choice.variant = z < kPlainVariantDraws ? 0 : static_cast<std::int32_t> (z - kPlainVariantDraws + 1);
    choice.grid = kArpGateTable[boundedRandom (state, kArpGateCount)];
    // Counting from 1 excludes the unrotated order. The range stepCount - 1 needs a row of two or
    // more steps.
    if (choice.variant == kRotatedVariant)
        choice.rotation = 1 + static_cast<std::int32_t> (boundedRandom (
                              state, static_cast<std::uint32_t> (kArpFigures[static_cast<std::size_t> (choice.row)].stepCount - 1)));
    choice.octaveBit = static_cast<std::int32_t> (randomBit (state));
    choice.legato = uniformRandom (state, kLegatoLow, kLegatoWidth);
    return choice;
}

// Uses the same loop and test as playArpFigures, and the two must stay in step or the note cap no
// longer fits. Contexts without candidate pitches count here although they are skipped there, so
// the result is an upper bound.
int countFigureSlots (const Scene& scene, std::uint32_t halfBarMask) noexcept
{
    int slots = 0;
    for (int i = 0; i < scene.usedContextCount(); ++i)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (i)];
        for (std::int32_t v = 0; v < context.length; v += kTicksPerBar)
            if (playsBar (context, v, halfBarMask))
                ++slots;
    }
    return slots;
}

// 8 slots allow 6 steps and 4 allow 12. Zero slots count as one, which avoids a division by zero.
// From 25 slots on the minimum of 2 applies, so the total can pass 48.
int figureMaxSteps (int slots) noexcept
{
    return std::max (2, kMaxFigureNotes / std::max (1, slots));
}

void playArpFigures (Scene& scene, const ArpFigure& figure, std::uint32_t halfBarMask, const ArpChoice& choice) noexcept
{
    auto& part = scene.parts[kPatternPart];
    part.rangeLow = kFigureLow;
    part.rangeHigh = kFigureHigh;
    part.clearNotes();

    // The smallest limit wins: stepCount keeps reads within the row's steps, and kArpFigureSteps
    // bounds the figure's fixed array.
    const FigurePlan plan { figure, choice,
                            std::min ({ figure.stepCount, figureMaxSteps (countFigureSlots (scene, halfBarMask)),
                                        choice.variant == kShortVariant ? 4 : kArpFigureSteps }) };
    for (int i = 0; i < scene.usedContextCount(); ++i)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (i)];
        const FigurePitches candidates (context.pitchClasses);
        if (candidates.empty())
            continue;
        for (std::int32_t v = 0; v < context.length; v += kTicksPerBar)
            if (playsBar (context, v, halfBarMask))
                playFigure (part, plan, candidates, context, v);
    }
    part.sortNotes();
}

void buildArpPattern (Scene& scene, std::uint64_t& state) noexcept
{
    const auto choice = drawArpChoice (state);
    scene.patternSource = choice.family;
    scene.patternChoice = choice.row;
    scene.patternVariant = choice.variant;
    scene.patternGrid = choice.grid;
    playArpFigures (scene, kArpFigures[static_cast<std::size_t> (choice.row)],
                    kArpFamilies[static_cast<std::size_t> (choice.family)].halfBarMask, choice);
}
} // namespace tarvelo::onenote
