/*
 * Loops one stored phrase pattern over four bars and bends it to the chords. Playing takes two
 * passes: generateStep works out start, length and pitch step by step, then appendFitted trims the
 * collected notes and adds them to part 2. The second pass is separate because a note's end
 * depends on the start of the one after it. The scene's contexts must be in place beforehand,
 * since both passes read the harmony from the scene.
 */
#include "phrases/CompletePhrasePattern.h"

#include "phrases/FigurePitches.h"
#include "phrases/FigureRowDraw.h"
#include "phrases/MinorScale.h"
#include "phrases/RandomStreams.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
constexpr int kPatternPart = 2;
constexpr std::int32_t kPhraseTicks = 4 * kTicksPerBar;
constexpr std::int32_t kLateFrom = 2 * kTicksPerBar;
constexpr std::int32_t kLatestEnd = kPhraseTicks - 24;
constexpr std::int32_t kGapBeforeNext = 8;
constexpr std::int32_t kBeat = 960;
constexpr std::int32_t kLiftedUpTo = 24;
constexpr double kMaxPassingLength = 480.0;
constexpr std::int32_t kLeapLimit = 20;
constexpr std::int32_t kLeapPenalty = 8;
constexpr float kVelocityScale = 0.84f;
constexpr float kVelocityLow = 0.32f;
constexpr float kVelocityHigh = 0.76f;
constexpr std::int32_t kMinNoteLength = 24;
constexpr double kLengthShare = 0.86;

constexpr std::int32_t kLiftedVariant = 1;
constexpr std::int32_t kRootVariant = 2;
constexpr std::int32_t kThinnedVariant = 3;

struct PhraseNote
{
    std::int32_t start = 0;
    std::int32_t length = 0;
    std::int32_t pitch = 0;
    float velocity = 0.0f;
};

std::int32_t truncated (double value) noexcept
{
    return static_cast<std::int32_t> (std::trunc (value));
}

// Folded into 0..36 by octaves: below 0 into 0..11, above 36 into 25..36.
std::int32_t foldIntoRange (std::int32_t k) noexcept
{
    // Moves by whole octaves, so the pitch class survives: -5 gives 11 - 16 % 12 = 7, and 40 gives
    // 25 + 15 % 12 = 28. The constants 11 and 25 belong to the range 0..36 and have to change with
    // it.
    if (k < kFigureLow)
        return 11 - (11 - k) % 12;
    if (k > kFigureHigh)
        return 25 + (k - 25) % 12;
    return k;
}

// The candidate nearest the target, with a leap of 20 or more from the last note costing 8 more;
// the lower pitch on a tie.
std::int32_t choosePitch (const FigurePitches& candidates, std::int32_t target, const PhraseNote* last) noexcept
{
    // Returned as it is when there are no candidates, so the caller tests for that first.
    std::int32_t best = 0;
    auto bestCost = std::numeric_limits<std::int32_t>::max();
    for (const auto pitch : candidates)
    {
        // With target 31 and a last pitch of 8, candidate 31 leaps 23 and costs 0 + 8, while 27
        // leaps 19 and costs 4, so 27 wins. A wide leap is discouraged, not forbidden.
        const auto cost = std::abs (target - pitch)
                        + (last != nullptr && std::abs (pitch - last->pitch) >= kLeapLimit ? kLeapPenalty : 0);
        // The strict comparison keeps the first of two equal costs, which is the lower pitch as
        // long as the candidates run upwards.
        if (cost < bestCost)
        {
            best = pitch;
            bestCost = cost;
        }
    }
    return best;
}

struct StepPlay
{
    const Scene& scene;
    const PhrasePattern& pattern;
    const PhraseChoice& choice;
};

// The note of step j in the loop that starts at loopStart; none when the step is skipped.
bool generateStep (const StepPlay& play, int j, std::int32_t loopStart, const PhraseNote* last, PhraseNote& out)
{
    const auto& pattern = play.pattern;
    const auto& choice = play.choice;
    const auto& step = pattern.steps[static_cast<std::size_t> (j)];
    // The rate multiplies time: 0.5 puts a step at 960 on tick 480 and packs the loop into half
    // the ticks, while 2 spreads it out.
    const auto start = loopStart + truncated (step.start * choice.rate);
    if (start >= kPhraseTicks)
        return false;

    const auto& context = play.scene.contexts[static_cast<std::size_t> (play.scene.contextAt (start))];
    const auto next = j + 1 < pattern.stepCount ? pattern.steps[static_cast<std::size_t> (j + 1)].start : pattern.loopLength;
    // Judged in the pattern's own ticks, so the rate does not change which steps are held. With a
    // unit of 240, a length of 480 or a distance of 720 to the next step is enough; the last step
    // measures to the loop's end.
    const bool held = step.length >= 2 * pattern.stepUnit || next - step.start >= 3 * pattern.stepUnit;
    const bool late = start >= kLateFrom;
    // Drops short steps 2, 6, 10 and so on in the last two bars, but spares the loop's last step.
    if (choice.variant == kThinnedVariant && ! held && late && j != 0 && j != pattern.stepCount - 1 && j % 4 == 2)
        return false;

    auto target = foldIntoRange (step.pitch + choice.octave);
    // The limit of 24 leaves room for the octave: 24 + 12 = 36 is still in range.
    if (choice.variant == kLiftedVariant && late && held && target <= kLiftedUpTo)
        target += 12;
    if (choice.variant == kRootVariant && late && held)
        target = context.root + 12;

    // Short notes off the beat may take pitches from the whole natural minor set; the others are
    // bound to the chord. Length is compared after the rate, so 240 at rate 2 just qualifies.
    const bool passing = ! held && start % kBeat != 0 && step.length * choice.rate <= kMaxPassingLength;
    const FigurePitches candidates (passing ? kNaturalMinorSet : context.pitchClasses);
    if (candidates.empty())
        return false;

    out.start = start;
    out.length = std::max (kMinNoteLength, truncated (step.length * choice.rate * kLengthShare));
    out.pitch = choosePitch (candidates, target, last);
    out.velocity = std::clamp (static_cast<float> (step.velocity) / 127.0f * kVelocityScale, kVelocityLow, kVelocityHigh);
    return true;
}

// Each note ends where its pitch leaves the harmony, by tick 15336 and 8 ticks before the next.
void appendFitted (Scene& scene, const std::vector<PhraseNote>& notes) noexcept
{
    auto& part = scene.parts[kPatternPart];
    for (std::size_t i = 0; i < notes.size(); ++i)
    {
        const auto& note = notes[i];
        auto end = std::min (scene.harmonyRunEnd (note.start, note.pitch), kLatestEnd);
        if (i + 1 < notes.size())
            end = std::min (end, notes[i + 1].start - kGapBeforeNext);
        // A note 8 ticks or less before the next start has no room and is dropped: with two notes
        // at 960, the first would have to end by 952. Of notes that share a start, at most the
        // last one generated remains.
        if (note.start >= end)
            continue;
        // The minimum of 24 ticks from generateStep does not bind here: with 20 ticks to the next
        // start, the note gets 12.
        part.appendNote (note.start, std::min (end - note.start, note.length), note.pitch, note.velocity, false);
    }
}
} // namespace

// The order matters because the draw picks by index. A unit of 240 with a loop of exactly 7680
// passes both tests and offers three rates. A longer loop is not offered 2, as it would outgrow
// the phrase of 15360 ticks.
PhraseRates phraseRates (const PhrasePattern& pattern) noexcept
{
    PhraseRates rates;
    rates.rates[rates.count++] = 1.0;
    if (pattern.stepUnit >= 240 && pattern.loopLength >= 7680)
        rates.rates[rates.count++] = 0.5;
    if (pattern.loopLength <= 7680)
        rates.rates[rates.count++] = 2.0;
    return rates;
}

PhraseChoice drawPhraseChoice (std::uint64_t& state) noexcept
{
    PhraseChoice choice;
    choice.family = static_cast<std::int32_t> (boundedRandom (state, kPhrasePatternFamilyCount));
    choice.row = drawRowOfFamily (kPhrasePatterns, choice.family, state);
    choice.variant = static_cast<std::int32_t> (randomTwoBits (state));

    // The list depends on the row, so the row must be drawn first.
    const auto rates = phraseRates (kPhrasePatterns[static_cast<std::size_t> (choice.row)]);
    choice.rate = rates.rates[boundedRandom (state, rates.count)];
    choice.octave = 12 * static_cast<std::int32_t> (randomBit (state));
    return choice;
}

void playPhrasePattern (Scene& scene, const PhrasePattern& pattern, const PhraseChoice& choice)
{
    auto& part = scene.parts[kPatternPart];
    part.rangeLow = kFigureLow;
    part.rangeHigh = kFigureHigh;
    part.clearNotes();

    const StepPlay play { scene, pattern, choice };
    const auto stepCount = std::clamp (pattern.stepCount, 0, kPhrasePatternSteps);
    // At least 1, or the loop below would not advance. A loop of 7680 at rate 0.5 gives 3840 and
    // four passes.
    const auto loop = std::max (1, std::min (kPhraseTicks, truncated (pattern.loopLength * choice.rate)));
    std::vector<PhraseNote> notes;
    for (std::int32_t loopStart = 0; loopStart < kPhraseTicks; loopStart += loop)
        for (int j = 0; j < stepCount; ++j)
        {
            PhraseNote note;
            // The last collected note feeds the leap cost across loop borders, even if
            // appendFitted drops that note later.
            if (generateStep (play, j, loopStart, notes.empty() ? nullptr : &notes.back(), note))
                notes.push_back (note);
        }
    appendFitted (scene, notes);
    part.sortNotes();
}

void buildCompletePhrasePattern (Scene& scene, std::uint64_t& state)
{
    const auto choice = drawPhraseChoice (state);
    const auto& pattern = kPhrasePatterns[static_cast<std::size_t> (choice.row)];
    scene.patternSource = choice.family;
    scene.patternChoice = choice.row;
    scene.patternVariant = choice.variant;
    scene.patternGrid = std::max (1, truncated (pattern.stepUnit * choice.rate));
    playPhrasePattern (scene, pattern, choice);
}
} // namespace tarvelo::onenote
