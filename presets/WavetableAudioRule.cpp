/*
 * Tries attachCustomWavetable on a temporary lane, so checking and attaching follow one rule;
 * `table` changes only on success.
 */
#include "presets/WavetableAudioRule.h"

#include "presets/format/CustomWavetableAttach.h"

namespace tarvelo::state
{
bool isValidWavetableAudio (const OneShotSlot& sample, SharedCustomWavetable& table, juce::String& error)
{
    OneShotBundle::Lane lane;
    lane.head = sample;
    if (! attachCustomWavetable (lane, error))
        return false;
    table = std::move (lane.wavetable);
    return true;
}
} // namespace tarvelo::state
