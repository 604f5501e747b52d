// The processor's sound roll: the randomiser's draws applied as editor edits in one undo step
// that also holds the One Note performance.
#include "processor/TarveloAudioProcessor.h"

#include "platform/MessageThread.h"
#include "models/SoundRandomiser.h"
#include "state/StateTreeParts.h"

void TarveloAudioProcessor::randomizeSound (std::int64_t seed)
{
    const bool recording = tarvelo::onMessageThread();
    if (recording)
    {
        openUndoTransaction();
        editHistory.touchRootProperty (tarvelo::state::ids::oneNote.toString(), oneNote.getPerformanceSnapshotJson());
    }
    if (! oneNote.isSoundBankCurrent())
        oneNote.adoptCurrentSoundBank();

    for (const auto& d : tarvelo::state::SoundRandomiser::roll (seed))
        if (auto* parameter = parameterAt (d.parameterIndex))
        {
            const auto index = std::uint16_t (d.parameterIndex);
            beginEdit (index);
            setValue (index, parameter->convertTo0to1 (d.plainValue));
            endEdit (index);
        }

    if (recording)
        commitUndoTransaction();
}
