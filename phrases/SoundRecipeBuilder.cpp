/*
 * Builds a part's recipe in layers, later ones overwriting earlier ones: common draws, the role's
 * preset, a second variation, then the modulation routes. baseSoundRecipe makes the first two and
 * buildPartSound adds the rest. Both advance the caller's stream state, so even a draw whose value
 * is overwritten later must stay, or whatever is drawn after it changes. The bass leaves early
 * with fixed routes, while the other roles end in addRoutes.
 */
#include "phrases/SoundRecipeBuilder.h"

#include "phrases/RandomStreams.h"

#include <array>

namespace tarvelo::onenote
{
namespace
{
constexpr float kBaseOscLevel = 0.13f;
// Floor for the filter envelope decay, which otherwise copies the amplitude decay. The values set
// here run from 0.13 to 0.3, so it acts only if a preset becomes shorter than 0.06.
constexpr float kMinFilterEnvDecay = 0.06f;
// Indexed by division, so its six entries set the accepted range 0..5.
constexpr std::array<float, 6> kModeAmountByDivision { 4.0f, 8.0f, 2.0f, 1.0f, 6.0f, 3.0f };
constexpr int kFifthRoutePalette = 5;

// Takes two draws, waveform and cutoff. Through buildPartSound only waveform, attack, decay,
// cutoff and the monophonic flag survive, because finishBass sets the other values again.
void applyBassPreset (SoundRecipe& recipe, std::uint64_t& state) noexcept
{
    recipe.waveform = boundedRandom (state, 2) == 0 ? 2u : 0u;
    recipe.attack = 0.004f;
    recipe.decay = 0.17f;
    recipe.sustain = 0.5f;
    recipe.release = 0.12f;
    recipe.cutoff = uniformRandom (state, 500.0f, 900.0f);
    recipe.monophonic = 1;
    recipe.oscLevel = 0.26f;
    recipe.oscBipolar = 0.0f;
    recipe.depth = 0.0f;
    recipe.blend = 0.015f;
}

// In buildPartSound the decay is the one value here that lasts; varyCommonFields and varyChords
// replace the others. The cutoff draw still moves the stream.
void applyChordsPreset (SoundRecipe& recipe, std::uint64_t& state) noexcept
{
    recipe.waveform = 2;
    recipe.attack = 0.025f;
    recipe.decay = 0.3f;
    recipe.sustain = 0.45f;
    recipe.release = 0.8f;
    recipe.cutoff = uniformRandom (state, 1600.0f, 1800.0f);
    recipe.oscLevel = 0.095f;
    recipe.detune = 4.0f;
}

void applyPatternPreset (SoundRecipe& recipe) noexcept
{
    recipe.waveform = 2;
    recipe.attack = 0.005f;
    recipe.decay = 0.13f;
    recipe.sustain = 0.15f;
    recipe.release = 0.14f;
    recipe.cutoff = 2500.0f;
    recipe.oscLevel = 0.12f;
    recipe.depth = 0.3f;
}

// Runs for every role before the role's own second layer, which may replace these values: the bass
// zeroes detune, depth and blend, and the pattern draws its depth again.
void varyCommonFields (SoundRecipe& recipe, std::uint64_t& state) noexcept
{
    recipe.gain = uniformRandom (state, 1.15f, 1.5f);
    recipe.resonance = uniformRandom (state, 0.12f, 0.26f);
    recipe.detune = uniformRandom (state, 3.0f, 9.0f);
    recipe.depth = uniformRandom (state, 0.16f, 0.22f);
    recipe.blend = uniformRandom (state, 0.12f, 0.22f);
}

// The bass is finished here: its routes are fixed and it takes no further draws.
void finishBass (SoundRecipe& recipe, std::uint64_t& state) noexcept
{
    // The gain below is the only draw in this function. It replaces the one from varyCommonFields,
    // and mode 0 with amount 8 replaces the values chosen by division.
    recipe.sustain = 0.85f;
    recipe.oscLevel = 0.21f;
    recipe.release = 0.075f;
    recipe.detune = 0.0f;
    recipe.gain = uniformRandom (state, 1.1f, 0.6f);
    recipe.resonance = 0.08f;
    recipe.mode = 0;
    recipe.modeAmount = 8.0f;
    recipe.depth = 0.0f;
    recipe.blend = 0.0f;
    recipe.oscBipolar = 0.0f;
    recipe.addRoute ({ 0, 0, 0.25f, 1 });
    recipe.addRoute ({ 2, 0, 0.45f, 0 });
}

void varyChords (SoundRecipe& recipe, std::uint64_t& state) noexcept
{
    // Gives 1, 2 or 3, so a chord part never keeps waveform 0.
    recipe.waveform = 1 + boundedRandom (state, 3);
    recipe.attack = uniformRandom (state, 0.025f, 0.085f);
    recipe.sustain = uniformRandom (state, 0.58f, 0.22f);
    recipe.oscLevel = 0.065f;
    recipe.release = uniformRandom (state, 0.25f, 0.65f);
    recipe.cutoff = uniformRandom (state, 950.0f, 2600.0f);
    recipe.filterEnvAmount = uniformRandom (state, 0.5f, 0.8f);
}

void varyPattern (SoundRecipe& recipe, std::uint64_t& state) noexcept
{
    recipe.oscLevel = 0.105f;
    recipe.waveform = randomBit (state) == 0 ? 2u : 1u;
    recipe.depth = uniformRandom (state, 0.22f, 0.18f);
    recipe.cutoff = uniformRandom (state, 1800.0f, 4200.0f);
}

// Adds five routes whatever the branch, so it relies on routeCount being 0 on entry. Palette 5
// takes one draw more than the others, for its gain.
void addRoutes (SoundRecipe& recipe, int palette, int division, std::uint64_t& state) noexcept
{
    recipe.addRoute ({ 0, 0, uniformRandom (state, 0.55f, 1.15f), 1 });
    // Takes no draw but reads filterEnvAmount, so varyChords has to run first; a pattern part
    // still holds the blank 1.0 here.
    recipe.addRoute ({ 2, 0, recipe.filterEnvAmount, 0 });
    recipe.addRoute ({ 1, 2, uniformRandom (state, 0.15f, 0.32f), 1 });
    recipe.addRoute ({ 1, 1, uniformRandom (state, 0.03f, 0.11f), 1 });

    if (division == 2 || division == 3 || palette == kFifthRoutePalette)
    {
        // Negated, so the amount is -3 or lower.
        recipe.addRoute ({ 0, 3, -uniformRandom (state, 3.0f, 4.0f), 0 });
        if (palette == kFifthRoutePalette)
        {
            recipe.gain = uniformRandom (state, 2.2f, 1.2f);
            // Scales the cutoff already drawn for the role, for example 2000 Hz to 2500 Hz.
            recipe.cutoff = recipe.cutoff * 1.25f;
        }
    }
    else
    {
        recipe.addRoute ({ 0, 2, uniformRandom (state, 0.12f, 0.2f), 1 });
    }
}
} // namespace

SoundRecipe baseSoundRecipe (PartRole role, std::uint64_t& state) noexcept
{
    SoundRecipe recipe;
    recipe.oscLevel = kBaseOscLevel;
    recipe.waveform = randomTwoBits (state);
    // Centres the draw on zero and halves it: 0.9 gives 0.2, and 0.5 gives 0.
    recipe.oscBipolar = (nextRandomFloat (state) - 0.5f) * 0.5f;
    recipe.cutoff = uniformRandom (state, 1500.0f, 4500.0f);
    recipe.release = uniformRandom (state, 0.18f, 0.4f);

    switch (role)
    {
        case PartRole::Bass: applyBassPreset (recipe, state); break;
        case PartRole::Chords: applyChordsPreset (recipe, state); break;
        case PartRole::Pattern: applyPatternPreset (recipe); break;
        default: break;
    }

    // Follows the switch because the presets set the decay: 0.17 for bass, 0.3 for chords, 0.13
    // for pattern.
    recipe.filterEnvDecay = recipe.decay > kMinFilterEnvDecay ? recipe.decay : kMinFilterEnvDecay;
    return recipe;
}

SoundRecipe buildPartSound (PartRole role, int palette, int division, std::uint64_t& state)
{
    // Looked up before the first draw, so a bad division throws with the stream unmoved. A
    // negative one becomes a huge index in the cast and throws too.
    const float modeAmount = kModeAmountByDivision.at (static_cast<std::size_t> (division));

    auto recipe = baseSoundRecipe (role, state);
    recipe.routeCount = 0;
    recipe.modeAmount = modeAmount;
    // Keeps the mode within 0..3: divisions 4 and 5 wrap to modes 0 and 1, yet have mode amounts
    // of their own.
    recipe.mode = static_cast<std::uint32_t> (division % 4);
    varyCommonFields (recipe, state);

    switch (role)
    {
        case PartRole::Bass: finishBass (recipe, state); return recipe;
        case PartRole::Chords: varyChords (recipe, state); break;
        case PartRole::Pattern: varyPattern (recipe, state); break;
        default: break;
    }

    addRoutes (recipe, palette, division, state);
    return recipe;
}
} // namespace tarvelo::onenote
