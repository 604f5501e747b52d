/*
 * Checks that a random sound changes just the parameters meant to be drawn, forms one undo step
 * and repeats for the same seed. Each test reads all parameter values into an array with
 * plainValues() before and after a roll and compares the arrays. The first test also follows the
 * One Note performance, because the roll changes it together with the parameters and undo has to
 * bring both back.
 */
#include "processor/TarveloAudioProcessor.h"

#include "parameters/ParameterLookup.h"
#include "models/SoundRandomiser.h"

#include <gtest/gtest.h>
#include "support/PerformanceTexts.h"

namespace
{
std::array<float, TarveloAudioProcessor::kNumParameters> plainValues (TarveloAudioProcessor& p)
{
    std::array<float, TarveloAudioProcessor::kNumParameters> values {};
    for (int i = 0; i < TarveloAudioProcessor::kNumParameters; ++i)
        values[size_t (i)] = p.parameters.getRawParameterValue (tarvelo::state::parameterIdText (i))->load();
    return values;
}

// A performance that refers to the preset sound bank, so isSoundBankCurrent() is false until a
// roll moves it on.
juce::String legacyPerformance() { return tarvelo::test::enginePerformanceText (55, tarvelo::onenote::kPresetSoundBank); }
} // namespace

TEST (SoundRoll, ChangesOnlyTheDrawnParametersAndIsOneUndoStep)
{
    TarveloAudioProcessor p;
    ASSERT_TRUE (p.oneNote.restorePerformance (legacyPerformance()));
    // Clears what the setup may have recorded, so that an undo size of 1 belongs to the roll
    // alone.
    p.clearEditHistory();
    const auto before = plainValues (p);
    const auto performanceBefore = p.oneNote.getPerformanceSnapshotJson();
    auto& history = p.getEditHistory();

    p.randomizeSound (1234);
    EXPECT_TRUE (p.oneNote.isSoundBankCurrent()); // the layers now play the rolled sound
    EXPECT_EQ (history.undoSize(), 1u);

    const auto rolled = plainValues (p);
    const auto drawn = tarvelo::state::SoundRandomiser::randomisedParameters();
    int changed = 0;
    for (int i = 0; i < TarveloAudioProcessor::kNumParameters; ++i)
    {
        const bool isDrawn = std::find (drawn.begin(), drawn.end(), i) != drawn.end();
        // Exact comparison is intended: a parameter outside the drawn list must not be written at
        // all, not even with a rounded copy of itself.
        if (! isDrawn)
            EXPECT_EQ (rolled[size_t (i)], before[size_t (i)]) << tarvelo::state::parameterIdText (i);
        changed += rolled[size_t (i)] != before[size_t (i)] ? 1 : 0;
    }
    // A drawn parameter may land on its old value, so the test asks for many changes rather than
    // one for each drawn parameter.
    EXPECT_GT (changed, 50);
    EXPECT_LE (p.parameters.getRawParameterValue ("osc1.level")->load(), 0.65f + 1e-4f);
    const auto octave = p.parameters.getRawParameterValue ("osc1.octave")->load();
    EXPECT_TRUE (octave >= -1.0f && octave <= 1.0f);

    ASSERT_TRUE (p.undo());
    // One undo returns the parameters and the performance, including its older bank reference.
    EXPECT_EQ (plainValues (p), before);
    EXPECT_EQ (p.oneNote.getPerformanceSnapshotJson(), performanceBefore);
    EXPECT_FALSE (p.oneNote.isSoundBankCurrent());
    EXPECT_TRUE (tarvelo::onenote::Engine::isValidPerformanceJson (performanceBefore));

    ASSERT_TRUE (p.redo());
    EXPECT_EQ (plainValues (p), rolled);
}

TEST (SoundRoll, TheSameSeedGivesTheSameSound)
{
    TarveloAudioProcessor a, b;
    a.randomizeSound (99);
    b.randomizeSound (99);
    EXPECT_EQ (plainValues (a), plainValues (b));
    b.randomizeSound (100);
    // Another seed must differ; without this, a roll that ignored its seed would pass the
    // comparison above.
    EXPECT_NE (plainValues (a), plainValues (b));
}
