#pragma once

#include "engine/voice/CustomWavetable.h"
#include "engine/voice/oneshot/Sample.h"
#include "presets/OneShotPreview.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <vector>

// The one-shot sample sets or custom wavetables of the three oscillators as one immutable
// bundle, and its portable payload text in the state. The payload of a bundle with audio is not
// part of this build yet: only the empty payload is read or written.
namespace tarvelo::state
{
// One sample position of an oscillator's lane.
struct OneShotSlot
{
    std::shared_ptr<const dsp::CustomWavetable> wavetable; // custom wavetable lanes only
    std::shared_ptr<const dsp::oneshot::Sample> sample;    // null: the slot is empty
    preview::SharedOneShotPreview preview;                 // in a lane's first slot: of the whole lane
    juce::String name;
    juce::String factoryId;
};

struct OneShotBundle
{
    static constexpr int kLanes = 3;

    std::array<OneShotSlot, kLanes> lanes;
    // The further round-robin samples of each lane, 0..3.
    std::array<std::vector<OneShotSlot>, kLanes> roundRobin;
    // The identity texts (64 lowercase hexadecimal characters, empty for the empty set).
    juce::String identity;
    juce::String legacyIdentity;

    // Sample n (1-based) of a lane's set: its first slot, then its round-robin slots; null
    // outside the set.
    [[nodiscard]] const OneShotSlot* sampleSlot (int lane, int n) const noexcept
    {
        if (lane < 0 || lane >= kLanes || n < 1 || lanes[size_t (lane)].sample == nullptr)
            return nullptr;
        if (n == 1)
            return &lanes[size_t (lane)];
        const auto& more = roundRobin[size_t (lane)];
        return size_t (n - 2) < more.size() ? &more[size_t (n - 2)] : nullptr;
    }

    [[nodiscard]] bool isEmpty() const noexcept
    {
        for (const auto& slot : lanes)
            if (slot.sample != nullptr || slot.wavetable != nullptr)
                return false;
        return true;
    }
};

using SharedOneShotBundle = std::shared_ptr<const OneShotBundle>;

// An empty text gives an empty bundle; an invalid one gives null with the reason in `error`. [any]
SharedOneShotBundle readOneShotPayload (const juce::String& text, juce::String& error);
SharedOneShotBundle readCustomWavetablePayload (const juce::String& text, juce::String& error);

// Empty when the bundle is absent or holds nothing to store. [any]
juce::String writeOneShotPayload (const SharedOneShotBundle& bundle);
} // namespace tarvelo::state
