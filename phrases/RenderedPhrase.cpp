#include "phrases/RenderedPhrase.h"

namespace tarvelo::onenote
{
void clearRenderedPhrase (RenderedPhrase& phrase) noexcept
{
    phrase.enabled = false;
    phrase.soundBankCurrent = true;
    phrase.rootFollowsKey = true;
    phrase.phraseIndex = 0;
    phrase.resolvedKey = 2;
    phrase.lengthTicks = 0;
    phrase.eventCount = 0;
    phrase.noteCount = 0;
    phrase.lowestPitch = 0;
    phrase.highestPitch = 0;
    phrase.droppedCount = 0;
    phrase.mute = {};
    phrase.layerSounds.fill (SoundRecipe {});
    phrase.layerPresetIndex = { -1, -1, -1 };
    phrase.layerPatches.fill (dsp::VoicePatch {});
    phrase.layerPatchValid = {};
    phrase.layerGainDb = {};
    phrase.events.fill (PhraseEvent {});
    phrase.notes.fill (PhraseNote {});
}
} // namespace tarvelo::onenote
