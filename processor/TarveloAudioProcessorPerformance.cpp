// The processor's editor-facing performance operations: wheels, macro names, MIDI learn of the
// macro controllers and the One Note edit bracket, which records the One Note performance, the
// Light CPU request and the arpeggiator settings.
#include "processor/TarveloAudioProcessor.h"

#include "platform/MessageThread.h"
#include "processor/EditHistorySnapshot.h"
#include "state/MacroNamesText.h"
#include "state/StateTreeParts.h"

#include <cmath>

namespace
{
constexpr int kPitchBendCentre = 8192;

// The finite check has to come first: a NaN compares false with both limits and would pass through
// jlimit unchanged. An infinity gives the fallback too, not the nearer end.
float clampedPosition (float position, float fallback)
{
    return juce::jlimit (0.0f, 1.0f, std::isfinite (position) ? position : fallback);
}
} // namespace

// The position is kept unrounded while the request carries a MIDI value from 0 to 127; 0.5 becomes
// 64.
void TarveloAudioProcessor::setModWheel (float position)
{
    const auto clamped = clampedPosition (position, 0.0f);
    performanceModWheel.store (clamped);
    performanceRequests.pendingModWheel.store (std::int32_t (std::lroundf (clamped * 127.0f)));
}

void TarveloAudioProcessor::setPitchBend (float position)
{
    const auto clamped = clampedPosition (position, 0.5f);
    // The halves are scaled separately so that the centre is exactly 8192 and the top fits 14
    // bits: 0 gives 0, 0.5 gives 8192 and 1 gives 8192 + 8191 = 16383. One factor of 16384
    // throughout would end at 16384, one too many.
    const auto value = clamped <= 0.5f ? std::lroundf (clamped * 16384.0f)
                                       : kPitchBendCentre + std::lroundf ((clamped - 0.5f) * 16382.0f);
    pitchBendPosition.store (clamped);
    performanceRequests.pendingPitchWheel.store (std::int32_t (value));
}

// Withdraws the learn slot and the macro values and assignments still waiting. With primed off,
// getDisplayValue shows the macros' own values until it is set again.
void TarveloAudioProcessor::resetMidiLearn()
{
    performanceRequests.midiLearnSlot.store (-1);
    for (auto& value : performanceRequests.pendingMacroValues)
        value.store (tarvelo::dsp::PerformanceRequests::kNoValue);
    for (auto& assignment : performanceRequests.pendingMacroAssignments)
        assignment.store (tarvelo::dsp::PerformanceRequests::kNoLearnedController);
    macroDisplay.primed.store (false);
}

// The raw value is the controller number itself. An unknown macro and a missing or non-finite
// value read as -1, which also stands for no controller.
int TarveloAudioProcessor::getMacroMidiController (std::size_t macro) const
{
    if (macro >= std::size_t (kNumMacros))
        return -1;
    const auto* value = rawParameterValues[size_t (kFirstMacroControllerParameter) + macro];
    return value != nullptr && std::isfinite (value->load()) ? int (std::lroundf (value->load())) : -1;
}

// Controllers -1 to 119 map to (controller + 1) / 120, so -1 gives 0.0 and 119 gives 1.0. Numbers
// from 120 up are MIDI channel mode messages and are refused. The begin and end calls make the
// change one undo step on the message thread.
void TarveloAudioProcessor::setMacroMidiController (std::size_t macro, int controller)
{
    if (macro >= std::size_t (kNumMacros) || controller < -1 || controller > 119)
        return;
    const auto index = std::uint16_t (kFirstMacroControllerParameter + int (macro));
    beginEdit (index);
    setValue (index, float (controller + 1) / 120.0f);
    endEdit (index);
    performanceRequests.midiLearnSlot.store (-1);
}

juce::String TarveloAudioProcessor::getMacroName (std::size_t macro)
{
    if (macro >= std::size_t (kNumMacros))
        return {};
    std::lock_guard<std::recursive_mutex> lock (stateMutex);
    return macroNames[macro];
}

void TarveloAudioProcessor::setMacroName (std::size_t macro, const juce::String& name)
{
    if (! tarvelo::onMessageThread() || macro >= std::size_t (kNumMacros))
        return;
    {
        // Held from the comparison to the commit so that the name cannot change in between. The
        // undo calls lock the same mutex again, which its recursive type allows.
        std::lock_guard<std::recursive_mutex> lock (stateMutex);
        // The fallback name counts from 1, so macro 0 gets "MACRO 1".
        const auto cleaned = tarvelo::state::sanitizeMacroName (name, "MACRO " + juce::String (macro + 1));
        if (cleaned == macroNames[macro])
            return;
        openUndoTransaction();
        // The old names are recorded before the assignment, since undo has to restore them.
        editHistory.touchRootProperty (tarvelo::state::ids::macroNames.toString(), tarvelo::state::writeMacroNames (macroNames));
        macroNames[macro] = cleaned;
        commitUndoTransaction();
    }
    // Runs after the lock is released, so host code is not called with stateMutex held.
    updateHostDisplay (ChangeDetails().withLatencyChanged (true).withParameterInfoChanged (true).withProgramChanged (true));
}

// Records the three properties as they are before the edit, so the caller must call this ahead of
// its changes and endOneNoteEdit after them; the whole bracket is then committed together.
void TarveloAudioProcessor::beginOneNoteEdit()
{
    if (! tarvelo::onMessageThread())
        return;
    namespace ids = tarvelo::state::ids;
    openUndoTransaction();
    for (const auto* id : { &ids::oneNote, &ids::lightCpuMode, &ids::arpeggiator })
        editHistory.touchRootProperty (id->toString(), tarvelo::state::currentRootProperty (*this, *id));
}

void TarveloAudioProcessor::endOneNoteEdit()
{
    if (tarvelo::onMessageThread())
        commitUndoTransaction();
}
