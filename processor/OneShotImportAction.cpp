/*
 * Replays one undo or redo step made of an inner action and a parameter change, and reports
 * failure when either part cannot be replayed.
 */
#include "processor/OneShotImportAction.h"

#include "processor/TarveloAudioProcessor.h"

#include <cmath>

OneShotImportAction::OneShotImportAction (TarveloAudioProcessor& owner,
                                          std::shared_ptr<tarvelo::state::EditHistory::Action> innerAction,
                                          juce::RangedAudioParameter& changedParameter,
                                          std::array<float, 2> normalisedValues)
    : processor (owner), inner (std::move (innerAction)), parameter (changedParameter), values (normalisedValues)
{
}

bool OneShotImportAction::apply (int direction)
{
    // Direction 0 goes back to values[0]; any other direction goes to values[1].
    const auto to = direction == 0 ? 0 : 1;
    std::lock_guard<std::recursive_mutex> lock (processor.stateMutex);
    // The parameter must still hold the side being left: undo (to = 0) compares it with values[1].
    // The check comes before the inner action, so a refusal here changes nothing.
    if (std::abs (parameter.getValue() - values[size_t (1 - to)]) > kValueTolerance)
        return false;
    if (inner == nullptr || ! inner->apply (direction))
        return false;
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (values[size_t (to)]);
    parameter.endChangeGesture();
    return true;
}

std::uint64_t OneShotImportAction::memoryCost() const
{
    return (inner != nullptr ? inner->memoryCost() : 0) + kWrapperBytes;
}

std::vector<OneShotImportAction::SharedResource> OneShotImportAction::sharedResources() const
{
    return inner != nullptr ? inner->sharedResources() : std::vector<SharedResource> {};
}
