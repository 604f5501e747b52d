#pragma once

class TarveloAudioProcessor;

// The processor's own switches the editor flips, each as one undo step. [message]
namespace tarvelo::ui
{
// Inverts the Light CPU request.
void toggleLightCpuRequest (TarveloAudioProcessor& processor);
// Inverts One Note; turning it on also switches the arpeggiator off, in the same step.
void toggleOneNote (TarveloAudioProcessor& processor);
} // namespace tarvelo::ui
