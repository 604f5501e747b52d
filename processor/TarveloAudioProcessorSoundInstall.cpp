// The steps a host restore and a preset load share when they install a whole sound.
#include "processor/TarveloAudioProcessor.h"

#include "parameters/ParameterIndices.h"
#include "state/ArpeggiatorStateText.h"
#include "state/StateTreeParts.h"

#include <algorithm>
#include <cmath>

namespace
{
using tarvelo::state::kFilter2ModeIndex;
using tarvelo::state::kFilterModeIndex;

// Rounds to the nearest mode first and clamps to 0..2 after: 1.6 becomes 2, and 3.4 becomes 3 and
// then 2.
int filterModeOf (float value)
{
    return juce::jlimit (0, 2, int (std::lroundf (value)));
}
} // namespace

// installSoundValues calls through every parameter pointer without a null test, so this must hold
// before it runs.
bool TarveloAudioProcessor::hasAllParameters() const noexcept
{
    return std::all_of (parameterObjects.begin(), parameterObjects.end(), [] (auto* p) { return p != nullptr; });
}

void TarveloAudioProcessor::requestSoundReset (int modWheelSteps) noexcept
{
    // Steps outside the range are clamped, so 200 gives 127 and a wheel of 1.0. The wheel is
    // stored before the request, so a thread that loads the new request also sees the wheel value
    // that goes with it.
    const auto steps = juce::jlimit (0, 127, modWheelSteps);
    performanceModWheel.store (float (steps) / 127.0f);
    pendingResetRequest.store (std::int32_t (steps));
}

void TarveloAudioProcessor::installSoundValues (tarvelo::state::SharedOneShotBundle oneShots,
                                                tarvelo::state::SharedOneShotBundle wavetables,
                                                const tarvelo::state::MacroNames& names,
                                                std::array<float, kNumParameters>& values)
{
    // The mutex is recursive, so the calling thread may already hold it.
    std::lock_guard<std::recursive_mutex> lock (stateMutex);
    oneShotState.replaceBundle (std::move (oneShots));
    wavetableState.replaceBundle (std::move (wavetables));
    setMacroNames (names);
    resetMidiLearn();

    // The first filter wins: modes 2 and 1 come out as 2 and 0. The settled modes go back into the
    // caller's array, and the loop below sends them from there.
    const auto mode1 = filterModeOf (values[kFilterModeIndex]);
    const auto mode2 = mode1 > 0 ? 0 : filterModeOf (values[kFilter2ModeIndex]);
    values[kFilterModeIndex] = float (mode1);
    values[kFilter2ModeIndex] = float (mode2);

    const auto setPlain = [this] (int index, float plain)
    {
        auto* parameter = parameterObjects[size_t (index)];
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    };
    // The filter whose mode ends at LADDER goes there first, so both are never in a Polivoks mode at once.
    setPlain (mode2 > 0 ? kFilterModeIndex : kFilter2ModeIndex, 0.0f);
    for (int i = 0; i < kNumParameters; ++i)
        setPlain (i, values[size_t (i)]);
}

void TarveloAudioProcessor::installSoundSettings (const std::optional<juce::String>& arpeggiatorText,
                                                  const tarvelo::state::EditableShapes& shapes,
                                                  const tarvelo::dsp::RackOrder& order)
{
    std::lock_guard<std::recursive_mutex> lock (stateMutex);
    // No text means the default word; text that cannot be read leaves the current word in place.
    if (! arpeggiatorText)
        arpeggiatorWord.store (tarvelo::dsp::ArpSettings::kDefaultWord);
    else if (std::uint32_t word = 0; tarvelo::state::readArpeggiatorState (*arpeggiatorText, word))
        arpeggiatorWord.store (word);

    for (int i = 0; i < 3; ++i)
        editableShapeSlots[size_t (i)].setShape (shapes[size_t (i)]);

    setRackOrder (order);
    // The null undo manager keeps this write out of the undo history.
    parameters.state.setProperty (tarvelo::state::ids::rackOrder, tarvelo::state::rackOrderText (order), nullptr);
}
