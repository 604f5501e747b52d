#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <vector>

// The one-shot sample sets or custom wavetables of the three oscillators as one immutable
// bundle, and its portable payload text in the state. The sample and wavetable loading is not
// part of this build yet: a bundle holds no audio, so only the empty payload is read or written.
namespace tarvelo::state
{
struct OneShotBundle
{
    // The identity texts (64 lowercase hexadecimal characters, empty for the empty set).
    juce::String identity;
    juce::String legacyIdentity;

    [[nodiscard]] bool isEmpty() const noexcept { return true; }
};

using SharedOneShotBundle = std::shared_ptr<const OneShotBundle>;

// An empty text gives an empty bundle; an invalid one gives null with the reason in `error`. [any]
SharedOneShotBundle readOneShotPayload (const juce::String& text, juce::String& error);
SharedOneShotBundle readCustomWavetablePayload (const juce::String& text, juce::String& error);

// Empty when the bundle is absent or holds nothing to store. [any]
juce::String writeOneShotPayload (const SharedOneShotBundle& bundle);
} // namespace tarvelo::state
