#pragma once

#include "phrases/SoundRecipe.h"

#include <cstdint>

// The touches a generator gives the chord and pattern sounds after buildPartSound, drawing on
// from the part's stream: set A (versions 9, 10, 11), B (12, 13) and C (15).
namespace tarvelo::onenote
{
struct PatternEnvelope
{
    float oscLevel;
    float attack;
    float decay;
    float sustain;
    float release;
};

struct SoundTouchSet
{
    bool drawsGain;      // the first draw sets the gain; else the gain becomes fixedGain
    float gainLow;
    float gainWidth;
    float fixedGain;
    float resonanceMax;
    float blendScale;
    float cutoffLow;     // the cutoff draw
    float cutoffWidth;
    float depthScale;
    float routeAmountScale;
    bool clearsAuxOsc;
    PatternEnvelope pattern; // part 2 only
};

extern const SoundTouchSet kSoundTouchesA;
extern const SoundTouchSet kSoundTouchesB;
extern const SoundTouchSet kSoundTouchesC;

// patternPart: part 2, which also takes the pattern envelope and, with patternMonophonic, plays
// monophonic.
void applySoundTouches (SoundRecipe& recipe, const SoundTouchSet& touches, bool patternPart, bool patternMonophonic,
                        std::uint64_t& state) noexcept;
} // namespace tarvelo::onenote
