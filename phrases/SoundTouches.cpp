/*
 * Reshapes a finished recipe in place: gain and cutoff are replaced, resonance is capped, and
 * blend, depth and route amounts are scaled. Because of the scaling, it must run once per recipe,
 * after the routes are added.
 */
#include "phrases/SoundTouches.h"

#include "phrases/RandomStreams.h"

#include <algorithm>

namespace tarvelo::onenote
{
const SoundTouchSet kSoundTouchesA { true, 1.05f, 0.55f, 0.0f, 0.2f, 0.7f, 1000.0f, 2300.0f, 0.65f, 0.55f, false,
                                     { 0.082f, 0.009f, 0.21f, 0.3f, 0.12f } };
const SoundTouchSet kSoundTouchesB { true, 1.03f, 0.35f, 0.0f, 0.16f, 0.65f, 1200.0f, 2600.0f, 0.55f, 0.5f, false,
                                     { 0.075f, 0.008f, 0.23f, 0.25f, 0.18f } };
// Same numbers as set B, except that the gain is fixed at 1.04 and the auxiliary oscillator is
// silenced.
const SoundTouchSet kSoundTouchesC { false, 0.0f, 0.0f, 1.04f, 0.16f, 0.65f, 1200.0f, 2600.0f, 0.55f, 0.5f, true,
                                     { 0.075f, 0.008f, 0.23f, 0.25f, 0.18f } };

void applySoundTouches (SoundRecipe& recipe, const SoundTouchSet& touches, bool patternPart, bool patternMonophonic,
                        std::uint64_t& state) noexcept
{
    // Only the chosen branch runs, so a set with a fixed gain takes one draw, the cutoff, instead
    // of two.
    recipe.gain = touches.drawsGain ? uniformRandom (state, touches.gainLow, touches.gainWidth) : touches.fixedGain;
    recipe.resonance = std::min (recipe.resonance, touches.resonanceMax);
    recipe.blend = recipe.blend * touches.blendScale;
    recipe.cutoff = uniformRandom (state, touches.cutoffLow, touches.cutoffWidth);
    recipe.depth = recipe.depth * touches.depthScale;
    for (int i = 0; i < recipe.usedRouteCount(); ++i)
    {
        auto& amount = recipe.routes[static_cast<std::size_t> (i)].amount;
        amount = amount * touches.routeAmountScale;
    }
    if (touches.clearsAuxOsc)
        recipe.auxOscLevel = 0.0f;

    if (! patternPart)
        return;
    recipe.oscLevel = touches.pattern.oscLevel;
    recipe.attack = touches.pattern.attack;
    recipe.decay = touches.pattern.decay;
    recipe.sustain = touches.pattern.sustain;
    recipe.release = touches.pattern.release;
    // Only ever switches the flag on; a recipe that is already monophonic stays so.
    if (patternMonophonic)
        recipe.monophonic = 1;
}
} // namespace tarvelo::onenote
