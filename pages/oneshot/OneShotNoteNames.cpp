/*
 * Names a MIDI note through JUCE's own naming, clamped first, so 130 reads as 127: "G9".
 */
#include "pages/oneshot/OneShotNoteNames.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
constexpr int kMiddleCOctave = 4;
} // namespace

juce::String oneShotNoteName (int note)
{
    return juce::MidiMessage::getMidiNoteName (std::clamp (note, 0, 127), true, true, kMiddleCOctave);
}
} // namespace tarvelo::ui
