#include "editor/artboard/ProcessorToggles.h"

#include "processor/TarveloAudioProcessor.h"

#include <cstdint>

namespace tarvelo::ui
{
namespace
{
constexpr std::uint32_t kArpeggiatorEnabledBit = 1u; // bit 0 of the packed arpeggiator word
} // namespace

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
        processor.changeArpeggiatorBits (kArpeggiatorEnabledBit, 0);
    processor.endOneNoteEdit();
}
} // namespace tarvelo::ui
