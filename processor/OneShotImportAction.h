#pragma once

#include "state/EditHistory.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class TarveloAudioProcessor;

// Records the parameter change that accompanies a finished oscillator operation (the table
// selection, the oscillator mode, the one-shot switch) around the operation's own action, so
// that both undo as one step. Undo restores the innermost change first and this parameter last;
// a parameter moved since the step was recorded refuses the step. [message]
class OneShotImportAction : public tarvelo::state::EditHistory::Action
{
public:
    // values: the normalised parameter value before (0) and after (1) the change.
    OneShotImportAction (TarveloAudioProcessor& owner, std::shared_ptr<tarvelo::state::EditHistory::Action> innerAction,
                         juce::RangedAudioParameter& changedParameter, std::array<float, 2> normalisedValues);

    bool apply (int direction) override;
    // The inner action's cost plus this wrapper's.
    [[nodiscard]] std::uint64_t memoryCost() const override;
    [[nodiscard]] std::vector<SharedResource> sharedResources() const override;

private:
    static constexpr std::uint64_t kWrapperBytes = 48;
    static constexpr float kValueTolerance = 0.000001f;

    TarveloAudioProcessor& processor;
    std::shared_ptr<tarvelo::state::EditHistory::Action> inner;
    juce::RangedAudioParameter& parameter;
    std::array<float, 2> values;
};
