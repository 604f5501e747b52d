#pragma once

#include "engine/effects/RackOrder.h"
#include "parameters/ParameterTable.h"
#include "phrases/OneNoteEngine.h"
#include "presets/OneShotState.h"
#include "state/EditableShapeSlot.h"
#include "state/EditableShapeText.h"
#include "state/MacroNamesText.h"
#include "state/PresetSelection.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>

// The services of the processor that the preset manager reads and changes: the state mutex
// every preset operation holds, the parameter tree, the sound's settings and payload states,
// the selection record, and the installing of a whole sound. The processor implements it.
namespace tarvelo::state
{
class PresetHost
{
public:
    // [any] The recursive mutex that guards the processor's state.
    [[nodiscard]] virtual std::recursive_mutex& getStateMutex() const noexcept = 0;
    // The parameter tree; it outlives the preset manager.
    [[nodiscard]] virtual juce::AudioProcessorValueTreeState& getParameterTree() noexcept = 0;
    // [any] The packed filter-mode pair.
    [[nodiscard]] virtual std::uint32_t getFilterModePair() const noexcept = 0;

    [[nodiscard]] virtual dsp::mod::EditableShape getEditableShape (int index) const = 0;
    [[nodiscard]] virtual const EditableShapeSlot& getEditableShapeSlot (std::size_t index) const noexcept = 0;
    [[nodiscard]] virtual MacroNames getMacroNames() const = 0;
    [[nodiscard]] virtual bool getOneNoteRoleRouting() const noexcept = 0;
    virtual void setOneNoteRoleRouting (bool routeByRole) noexcept = 0;
    [[nodiscard]] virtual std::uint32_t getArpeggiatorWord() const noexcept = 0;
    [[nodiscard]] virtual std::array<std::uint8_t, 5> getRackOrder() const noexcept = 0;
    [[nodiscard]] virtual OneShotState& getOneShotState() noexcept = 0;
    [[nodiscard]] virtual OneShotState& getWavetableState() noexcept = 0;
    [[nodiscard]] virtual onenote::Engine& getOneNote() noexcept = 0;

    [[nodiscard]] virtual PresetSelection getPresetSelection() const = 0;
    virtual void setPresetSelection (const PresetSelection& selection) = 0;
    [[nodiscard]] virtual std::uint64_t getPresetSelectionRevision() const = 0;

    // Turns pending MIDI-learned macro controller values and assignments into parameter changes.
    virtual void applyPendingParameterChanges() = 0;
    [[nodiscard]] virtual bool hasAllParameters() const noexcept = 0;
    // Under the state mutex: both payload sets, the macro names, a MIDI-learn reset, then the
    // values (filter modes made exclusive first, written back into `values`) with host notification.
    virtual void installSoundValues (SharedOneShotBundle oneShots, SharedOneShotBundle wavetables,
                                     const MacroNames& names, std::array<float, kNumParameters>& values) = 0;
    // Under the state mutex: the arpeggiator, the three shapes and the rack order.
    virtual void installSoundSettings (const std::optional<juce::String>& arpeggiatorText,
                                       const EditableShapes& shapes, const dsp::RackOrder& order) = 0;
    // [any] Off the message thread the clear is deferred to the next message-thread pass.
    virtual void clearEditHistory() = 0;
    // Sets the performance mod wheel to steps 0..127 and asks the next block for a full reset.
    virtual void requestSoundReset (int modWheelSteps) noexcept = 0;

protected:
    ~PresetHost() = default;
};
} // namespace tarvelo::state
