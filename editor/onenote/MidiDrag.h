#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarvelo::onenote
{
class Engine;

enum class MidiDragResult
{
    started,
    notPrepared, // the folder or the file could not be written
    refused      // the host would not start the drag; the file stays
};

// Writes the current phrase to "QUORVANE-<uuid>.mid" in "QUORVANE-MIDI" of the temporary folder
// and drags that one file out, not movable, from the component under the mouse (else the
// anchor). Each failure shows its notice titled "One Note MIDI". The file is left behind: the
// host may still be reading it. Message thread.
MidiDragResult dragMidi (const Engine& engine, juce::Component* anchor);

// The folder the drag files go to.
juce::File midiDragFolder();
} // namespace tarvelo::onenote
