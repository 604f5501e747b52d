/*
 * Builds the text list for each kind of choice parameter. choiceTexts switches on the list kind
 * and returns a fresh StringArray, made from a literal array, a short inline list, or the label
 * tables of the modulation sources and destinations. A text's position is the value a parameter
 * stores, so entries must keep their places and new ones can only go at the end. Extension lists
 * start with a legacy entry at 0, which leaves the decision to the older parameters.
 */
#include "parameters/ParameterChoices.h"

#include "parameters/ModulationDestinations.h"
#include "parameters/ModulationSources.h"

namespace tarvelo::state
{
namespace
{
const char* const kWaveforms[] { "Triangle", "Saw", "Square 50%", "Wide ~29%", "Narrow ~15%", "White Noise", "Pink Noise", "Sine" };
// The eight plain divisions do not run in order of length, and the triplet and dotted forms follow
// them; delay.division's default of 2 is 1/4.
const char* const kDelayDivisions[] { "1/16", "1/8", "1/4", "1/2", "1/32", "1/1", "2/1", "4/1", "1/32T", "1/32D",
                                      "1/16T", "1/16D", "1/8T", "1/8D", "1/4T", "1/4D", "1/2T", "1/2D", "1/1T", "1/1D" };
// Ordered differently from kDelayDivisions: index 2 is 1/8 here and 1/4 there, so the two lists
// cannot share an index.
const char* const kLfoDivisions[] { "1/32", "1/16", "1/8", "1/4", "1/2", "1/1", "2/1", "4/1" };
const char* const kLfoShapes[] { "SINE", "TRI", "SAW", "RAMP", "SQUARE", "S&H" };
const char* const kFluxLfoShapes[] { "SINE", "TRI", "SAW", "RAMP", "SQUARE", "S&H", "SMOOTH" };
const char* const kReverbModes[] { "GRAND HALL", "GLASS HALL", "STEEL PLATE", "STUDIO ROOM", "WOOD CHAMBER", "DRIFT SPACE",
                                   "ENSEMBLE", "AIR", "REFUGE", "DUST HALL", "RUST PLATE", "SILK PLATE", "VELVET ROOM",
                                   "SOFT DRIFT", "GATED", "STORM HALL", "SWIRL CHAMBER", "ORBIT", "VAULT", "ATRIUM",
                                   "RETRO CHAMBER", "RETRO HALL" };
const char* const kWavetables[] { "Sine / Triangle", "Triangle / Saw", "Saw / Square", "Square / Hollow", "Warm Sub",
                                  "Rounded Saw", "Pulse Width", "Dual Saw", "Acid Sweep", "Soft Square" };
const char* const kFilterCModes[] { "LP 6", "LP 12", "LP 24", "HP 6", "HP 12", "HP 24", "BP 2-pole", "BP 4-pole",
                                    "Notch 2-pole", "Notch 4-pole" };
// Entries 1..3 are sources 16..18, matching extensionIndex with kFirstExtendedSource; entry 0
// leaves the choice to the older source parameters.
const char* const kMatrixSourceExtensions[] { "Legacy source", "ENV2", "LFO 3", "FILTER ENV 3" };
const char* const kFilterEnvelopeSources[] { "OFF", "FILTER ENV 1", "FILTER ENV 2", "FILTER ENV 3", "ENV1", "ENV2" };

// N is deduced from the array, so adding a text needs no separate count.
template <size_t N>
juce::StringArray texts (const char* const (&items)[N])
{
    return juce::StringArray (items, (int) N);
}

// last is included. With the legacy entry, destination first sits at position 1, which is the
// offset extensionIndex undoes.
juce::StringArray destinationLabels (int first, int last, bool withLegacyEntry)
{
    juce::StringArray labels;
    if (withLegacyEntry)
        labels.add ("Legacy route");
    for (int d = first; d <= last; ++d)
    {
        // The label is passed on with its length, so it need not end in a null character.
        const auto label = kModulationDestinations[(size_t) d].label;
        labels.add (juce::String (label.data(), label.size()));
    }
    return labels;
}

juce::StringArray matrixSourceLabels()
{
    juce::StringArray labels;
    for (const auto label : kMatrixSourceLabels)
        labels.add (juce::String (label.data(), label.size()));
    return labels;
}

juce::StringArray filterEnvelopeSources (bool withLegacyEntry)
{
    auto list = texts (kFilterEnvelopeSources);
    // Inserting at 0 moves the rest up by one: OFF is 0 in the plain list and 1 in the legacy one.
    if (withLegacyEntry)
        list.insert (0, "LINK FILTER 1 (legacy)");
    return list;
}
} // namespace

juce::StringArray choiceTexts (ChoiceList list)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new ChoiceList without a case.
    switch (list)
    {
        case ChoiceList::oscillatorWaveform: return texts (kWaveforms);
        case ChoiceList::delayDivision: return texts (kDelayDivisions);
        case ChoiceList::delayFreeSync: return { "Free", "Sync" };
        case ChoiceList::lfoDivision: return texts (kLfoDivisions);
        case ChoiceList::lfoFreeSync: return { "FREE", "SYNC" };
        case ChoiceList::lfoShape: return texts (kLfoShapes);
        case ChoiceList::fluxLfoShape: return texts (kFluxLfoShapes);
        case ChoiceList::voiceMode: return { "MONO", "POLY" };
        case ChoiceList::reverbMode: return texts (kReverbModes);
        case ChoiceList::saturationType: return { "TAPE", "TUBE" };
        case ChoiceList::modType: return { "FLUX", "PHASER" };
        case ChoiceList::fluxRange: return { "FLANGE", "CHORUS" };
        case ChoiceList::fluxStereo: return { "INVERT", "QUAD" };
        case ChoiceList::matrixSource: return matrixSourceLabels();
        case ChoiceList::destination: return destinationLabels (0, kNumBaseDestinations - 1, false);
        case ChoiceList::matrixMode: return { "UNI", "BI" };
        case ChoiceList::glideMode: return { "LINKED", "INDIVIDUAL" };
        case ChoiceList::oscillatorFilter: return { "F1", "F2" };
        case ChoiceList::lfoPhaseMode: return { "UNLOCKED", "LOCKED" };
        case ChoiceList::oscillatorMode: return { "Analog", "Wavetable" };
        case ChoiceList::builtInWavetable: return texts (kWavetables);
        case ChoiceList::pitchSnap: return { "Off", "Semitone", "Octave" };
        // This list and the next two end just before the following block's first destination, the
        // same bounds combineSplitDestination uses for its counts.
        case ChoiceList::wavetableExtension: return destinationLabels (kFirstWavetableDestination, kFirstFilterCDestination - 1, true);
        case ChoiceList::filterCExtension: return destinationLabels (kFirstFilterCDestination, kFirstSemitoneDestination - 1, true);
        case ChoiceList::semitoneExtension: return destinationLabels (kFirstSemitoneDestination, kFirstModulatorDestination - 1, true);
        case ChoiceList::modulatorExtension: return destinationLabels (kFirstModulatorDestination, kLastModulatorDestination, true);
        case ChoiceList::matrixSourceExtension: return texts (kMatrixSourceExtensions);
        case ChoiceList::filterCMode: return texts (kFilterCModes);
        case ChoiceList::filterEnvelopeSource: return filterEnvelopeSources (false);
        case ChoiceList::filterEnvelopeSourceWithLegacy: return filterEnvelopeSources (true);
    }
    // Reached only by a value outside the enumerators.
    return {};
}
} // namespace tarvelo::state
