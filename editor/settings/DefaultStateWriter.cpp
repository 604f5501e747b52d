/*
 * Hands the state bytes to the file writer and turns its error text, empty on success, into a
 * juce::Result.
 */
#include "editor/settings/DefaultStateWriter.h"

#include "state/DefaultStateFile.h"

namespace tarvelo::ui
{
juce::Result writeDefaultState (const juce::MemoryBlock& state)
{
    const auto failure = state::writeDefaultStateFile (state);
    return failure.isEmpty() ? juce::Result::ok() : juce::Result::fail (failure);
}
} // namespace tarvelo::ui
