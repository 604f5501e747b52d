#include "editor/artboard/ProcessorToggles.h"

#include "engine/notes/ArpSettings.h"
#include "processor/TarveloAudioProcessor.h"

namespace tarvelo::ui
{
void toggleLightCpuRequest (TarveloAudioProcessor& processor)
{
    processor.beginOneNoteEdit();
    processor.setLightCpuModeRequested (! processor.isLightCpuModeRequested());
    processor.endOneNoteEdit();
}

void toggleOneNote (TarveloAudioProcessor& processor)
{
    processor.beginOneNoteEdit();
    auto& oneNote = processor.getOneNote();
    oneNote.setEnabled (! oneNote.isEnabled());
    if (oneNote.isEnabled())
        processor.changeArpeggiatorBits (dsp::ArpSettings::kEnabledBit, 0);
    processor.endOneNoteEdit();
}
} // namespace tarvelo::ui
