/*
 * Builds the complete parameter list by running ten family functions one after another on a single
 * ParameterLayoutBuilder. The builder keeps a running index, and each creating call makes the
 * parameter at that index and moves on by one, so the position in the call sequence decides which
 * id, bounds and default a parameter receives. The kinds and counts of calls must therefore match
 * the tables entry for entry. A final assertion checks the total, and choiceListOf reads the texts
 * back from finished parameter objects.
 */
#include "processor/ParameterLayout.h"

#include "processor/ParameterLayoutBuilder.h"
#include "parameters/ParameterTable.h"
#include "processor/SinglePolivoksParameter.h"

namespace tarvelo::state
{
namespace
{
using CL = ChoiceList;

// Passed as the interval in place of the table's step, so these parameters snap to multiples of
// 0.01 above their minimum.
constexpr float kSnapHundredths = 0.01f;
// Three families loop over this count, so a change would shift the index of everything that
// follows the first loop.
constexpr int kNumOscillators = 3;

// Joins the parts with a single space before the word: "OSC ", 2 and "Pan" give "OSC 2 Pan". The
// prefix brings its own trailing space.
juce::String numbered (const char* prefix, int number, const char* word)
{
    return juce::String (prefix) + juce::String (number) + " " + word;
}

juce::String oscName (int osc, const char* word) { return numbered ("OSC ", osc, word); }
juce::String lfoName (int lfo, const char* word) { return numbered ("LFO ", lfo, word); }
// Rows are padded to two digits, so row 3 gives "Matrix 03 Source" and row 24 gives "Matrix 24
// Source".
juce::String matrixName (int row, const char* word) { return "Matrix " + juce::String (row).paddedLeft ('0', 2) + " " + word; }

// Each family adds its parameters in index order; the index comments are where each starts.

void addOscillators (ParameterLayoutBuilder& b) // 0
{
    // Nine parameters per oscillator, so oscillator n starts at 9 * (n - 1); "OSC 2 Pan" is 9 + 4
    // = 13.
    for (int osc = 1; osc <= kNumOscillators; ++osc)
    {
        b.choice (oscName (osc, "Type"), CL::oscillatorWaveform);
        b.integer (oscName (osc, "Octave"));
        b.linear (oscName (osc, "Semitone"));
        b.linear (oscName (osc, "Fine"));
        b.linear (oscName (osc, "Pan"), kSnapHundredths);
        b.integer (oscName (osc, "Voices"));
        b.linear (oscName (osc, "Unison"), kSnapHundredths);
        b.linear (oscName (osc, "Spread"), kSnapHundredths);
        b.linear (oscName (osc, "Level"));
    }
}

void addFilterAndEnvelopes (ParameterLayoutBuilder& b) // 27
{
    b.linear ("Oscillator Drift");
    // A skew of 0.25 raises the normalised position to the 4th power, so the middle position lies
    // 0.0625 of the way up the range. 1300 replaces the table default in the parameter object.
    b.skewed ("Filter Frequency", 0.25f, 1300.0f);
    b.linear ("Filter Resonance");
    b.linear ("Filter Drive", kSnapHundredths);
    b.envelopeTime ("Amp Attack");
    b.envelopeTime ("Amp Decay");
    b.linear ("Amp Sustain");
    b.envelopeTime ("Amp Release");
    b.envelopeTime ("Filter Env Attack");
    b.envelopeTime ("Filter Env Decay");
    b.linear ("Filter Env Sustain");
    b.envelopeTime ("Filter Env Release");
}

void addDelayAndMaster (ParameterLayoutBuilder& b) // 39
{
    b.centred ("Delay Time", 375.0f);
    b.linear ("Delay Feedback");
    b.choice ("Delay Division", CL::delayDivision);
    b.linear ("Delay Mix");
    b.toggle ("Delay Active");
    b.choice ("Delay Free / Sync", CL::delayFreeSync);
    b.linear ("Delay Drift");
    b.linear ("Delay Drift Rate");
    b.linear ("Delay Drift Color");
    b.linear ("Master Output");
    b.envelopeAmount ("Filter Env Amount", true);
    b.choice ("Voice Mode", CL::voiceMode);
}

void addEffects (ParameterLayoutBuilder& b, model::AtomicSinglePolivoksModes& filterModes) // 51
{
    // The last argument picks the filter's slot in the shared modes pair: 0 here, 1 for "Filter 2
    // Mode". The state writer reads the pair with the same numbering.
    b.filterMode ("Filter Mode", filterModes, 0);
    b.toggle ("Reverb Active");
    b.choice ("Reverb Mode", CL::reverbMode);
    b.linear ("Reverb Mix");
    b.centred ("Reverb Decay", 3.0f);
    b.linear ("Reverb Predelay");
    b.linear ("Reverb Size");
    b.skewed ("Reverb Tone", 0.3f);
    b.linear ("Reverb Drift");
    b.toggle ("Saturation Active");
    b.choice ("Saturation Type", CL::saturationType);
    for (const auto* name : { "Saturation Drive", "Saturation Tone", "Saturation Mix", "Saturation Output" })
        b.linear (name);
    b.toggle ("Lo-Fi Active");
    for (const auto* name : { "Lo-Fi Drift", "Lo-Fi Rate", "Lo-Fi Mix", "Lo-Fi Spread", "Lo-Fi Color" })
        b.linear (name);
    b.toggle ("Mod Active");
    b.choice ("Mod Type", CL::modType);
    b.centred ("Mod Rate", 1.0f);
    for (const auto* name : { "Mod Depth", "Mod Feedback", "Mod Mix" })
        b.linear (name);
}

// The six parameters that sit together for all three LFOs. Phase mode and position stay outside
// because LFO 1 and 2 have theirs in a later family, while LFO 3 has them directly after this
// block.
void addLfoCore (ParameterLayoutBuilder& b, int lfo)
{
    b.centred (lfoName (lfo, "Rate"), 2.0f);
    b.linear (lfoName (lfo, "Depth"));
    b.choice (lfoName (lfo, "Shape"), CL::lfoShape);
    b.choice (lfoName (lfo, "Destination"), CL::destination);
    b.choice (lfoName (lfo, "Free / Sync"), CL::lfoFreeSync);
    b.choice (lfoName (lfo, "Division"), CL::lfoDivision);
}

void addFirstLfosAndFlux (ParameterLayoutBuilder& b) // 78
{
    addLfoCore (b, 1);
    addLfoCore (b, 2);
    b.linear ("Oscillator Drift Rate");
    b.linear ("Glide");
    b.logHz ("Reverb Damp", "Hz");
    b.choice ("Mod Range", CL::fluxRange);
    b.linear ("Mod Time");
    b.choice ("Mod LFO Shape", CL::fluxLfoShape);
    b.linear ("Mod Drive");
    b.choice ("Mod Stereo", CL::fluxStereo);
    b.choice ("Mod Sync", CL::lfoFreeSync);
    b.choice ("Mod Division", CL::lfoDivision);
}

void addAuxEnvelopeMacrosAndMatrix (ParameterLayoutBuilder& b) // 100
{
    b.envelopeTime ("Aux Env Attack");
    b.envelopeTime ("Aux Env Decay");
    b.linear ("Aux Env Sustain");
    b.envelopeTime ("Aux Env Release");
    for (int macro = 1; macro <= 4; ++macro)
        b.linear ("Macro " + juce::String (macro));
    b.integer ("Key Track Center");
    // Four parameters per row, starting at 109 after the envelope, the macros and the key track
    // centre. Row r has its source at 109 + 4 * (r - 1), so row 24 ends at 204.
    for (int row = 1; row <= 24; ++row)
    {
        b.choice (matrixName (row, "Source"), CL::matrixSource);
        b.choice (matrixName (row, "Destination"), CL::destination);
        b.linear (matrixName (row, "Depth"));
        b.choice (matrixName (row, "Mode"), CL::matrixMode);
    }
}

void addGlideAndSecondFilter (ParameterLayoutBuilder& b, model::AtomicSinglePolivoksModes& filterModes) // 205
{
    b.choice ("Glide Mode", CL::glideMode);
    for (int osc = 1; osc <= kNumOscillators; ++osc)
        b.linear ("Osc " + juce::String (osc) + " Glide");
    b.filterMode ("Filter 2 Mode", filterModes, 1);
    b.logHz ("Filter 2 Frequency");
    b.linear ("Filter 2 Resonance");
    b.linear ("Filter 2 Drive");
    b.envelopeAmount ("Filter 2 Envelope Amount", false);
    for (int osc = 1; osc <= kNumOscillators; ++osc)
        b.choice ("Osc " + juce::String (osc) + " Filter", CL::oscillatorFilter);
    for (int lfo = 1; lfo <= 2; ++lfo)
    {
        b.choice (lfoName (lfo, "Phase Mode"), CL::lfoPhaseMode);
        b.degrees (lfoName (lfo, "Phase Position"));
    }
    // The explicit true stands in for the table's default in the parameter object.
    b.toggle ("Poly Glide", true);
}

// The families below are named by their ids.

void addCurves (ParameterLayoutBuilder& b, int count)
{
    // nextId() is evaluated before the call advances the index, so the name is the id of the very
    // parameter being created.
    for (int i = 0; i < count; ++i)
        b.linear (b.nextId());
}

void addChoices (ParameterLayoutBuilder& b, ChoiceList list, int count)
{
    for (int i = 0; i < count; ++i)
        b.choice (b.nextId(), list);
}

void addToggles (ParameterLayoutBuilder& b, int count)
{
    for (int i = 0; i < count; ++i)
        b.toggle (b.nextId());
}

// The order is attack, decay, sustain, release. Sustain is a level and takes a linear range; the
// other three take the envelope time range.
void addEnvelope (ParameterLayoutBuilder& b)
{
    b.envelopeTime (b.nextId());
    b.envelopeTime (b.nextId());
    b.linear (b.nextId());
    b.envelopeTime (b.nextId());
}

void addWavetablesAndCurves (ParameterLayoutBuilder& b) // 222
{
    // Mode, table choice and one linear value per oscillator fill 222 to 230; the toggle is 231
    // and the envelope starts at 232.
    for (int osc = 1; osc <= kNumOscillators; ++osc)
    {
        b.choice (b.nextId(), CL::oscillatorMode);
        b.choice (b.nextId(), CL::builtInWavetable);
        b.linear (b.nextId());
    }
    b.toggle (b.nextId());
    addEnvelope (b);
    addCurves (b, 9);
    addChoices (b, CL::pitchSnap, 2);
    addToggles (b, 2);
    addChoices (b, CL::wavetableExtension, 26);
    addToggles (b, 24);
    addCurves (b, 3);
}

void addThirdLfoAndFilter (ParameterLayoutBuilder& b) // 302
{
    // The envelope takes 302 to 305 and the curves 306 to 308, which puts the third LFO's core at
    // 309 to 314 and its phase pair at 315 and 316.
    addEnvelope (b);
    addCurves (b, 3);
    addLfoCore (b, 3);
    b.choice (lfoName (3, "Phase Mode"), CL::lfoPhaseMode);
    b.degrees (lfoName (3, "Phase Position"));
    b.choice (b.nextId(), CL::pitchSnap);
    b.toggle (b.nextId());
    b.choice (b.nextId(), CL::wavetableExtension);
    b.choice (b.nextId(), CL::filterCExtension);
    // One choice for each of the 24 matrix rows, at 321 to 344; the filter C choices that follow
    // run from 345 to 370.
    addChoices (b, CL::matrixSourceExtension, 24);
    addChoices (b, CL::filterCExtension, 26);
    addToggles (b, 3);
    b.choice ("Filter C Mode", CL::filterCMode);
    b.logHz ("Filter C Frequency");
    b.linear ("Filter C Resonance");
    b.linear ("Filter C Drive");
    b.envelopeAmount ("Filter C Envelope Amount", false);
    addEnvelope (b);
    addCurves (b, 3);
    b.choice (b.nextId(), CL::filterEnvelopeSource);
    // Starts on the fourth text of its list (index 3) whatever the table default says. The
    // neighbours before and after use a shorter call and keep the table default.
    b.choice (b.nextId(), CL::filterEnvelopeSourceWithLegacy, 3);
    b.choice (b.nextId(), CL::filterEnvelopeSource);
}

void addLaterAdditions (ParameterLayoutBuilder& b) // 389
{
    b.linear ("Master Age");
    // These 27 choices take 390 to 416. The family ends at index 505, the last of the 506
    // parameters.
    addChoices (b, CL::semitoneExtension, 27);
    addToggles (b, 15);
    addToggles (b, 2);
    b.toggle ("ARP Tempo Sync");
    b.centred ("ARP Free Rate", 8.0f);
    for (int i = 0; i < 6; ++i)
        b.integer (b.nextId());
    addChoices (b, CL::modulatorExtension, 27);
    for (int i = 0; i < 4; ++i)
        b.integer (b.nextId());
    addToggles (b, 3);
    addToggles (b, 27);
    b.integer (b.nextId());
    b.integer (b.nextId());
    b.linear (b.nextId());
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (model::AtomicSinglePolivoksModes& filterModes)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    ParameterLayoutBuilder builder (layout);
    addOscillators (builder);
    addFilterAndEnvelopes (builder);
    addDelayAndMaster (builder);
    addEffects (builder, filterModes);
    addFirstLfosAndFlux (builder);
    addAuxEnvelopeMacrosAndMatrix (builder);
    addGlideAndSecondFilter (builder, filterModes);
    addWavetablesAndCurves (builder);
    addThirdLfoAndFilter (builder);
    addLaterAdditions (builder);
    // A call too many or too few in a family gives later parameters the wrong id and bounds. The
    // assertion catches a wrong total in debug builds, but not two mistakes that cancel out.
    jassert (builder.nextIndex() == kNumParameters);
    return layout;
}

const juce::StringArray* choiceListOf (const juce::RangedAudioParameter* parameter)
{
    // The returned pointer refers to the list inside the parameter object, so it must not be used
    // after that parameter is destroyed. A null argument fails both casts and reaches the last
    // return.
    if (const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (parameter))
        return &choice->choices;
    if (const auto* filterMode = dynamic_cast<const SinglePolivoksParameter*> (parameter))
        return &filterMode->choices;
    return nullptr;
}
} // namespace tarvelo::state
