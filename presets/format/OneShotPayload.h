#pragma once

#include "engine/voice/CustomWavetable.h"
#include "engine/voice/oneshot/Sample.h"
#include "presets/format/OneShotAudioResource.h"
#include "presets/format/OneShotPreview.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <vector>

// The one-shot sample sets or custom wavetables of the three oscillators as one immutable
// bundle, and its portable payload text in the state and in presets.
namespace tarvelo::state
{
using SharedSample = std::shared_ptr<const dsp::oneshot::Sample>;
using SharedCustomWavetable = std::shared_ptr<const dsp::CustomWavetable>;

// One sample of a set, with what the editor shows of it.
struct OneShotSlot
{
    SharedSample sample;                   // null: the slot is empty
    preview::SharedOneShotPreview preview; // in a lane's head: of the whole lane
    juce::String name;                     // 1..160 characters, no CR or LF
    juce::String factoryId;                // library id, empty for a user file
    SharedOneShotAudioResource resource;   // with a sample: its audio in portable form
};

struct OneShotBundle
{
    static constexpr int kLanes = 3;
    static constexpr std::size_t kMaxRoundRobin = 3;

    // One oscillator's set: the head sample (null for an empty lane) and 0..3 further
    // round-robin samples; a wavetable bundle holds the lane's custom wavetable instead.
    struct Lane
    {
        OneShotSlot head;
        std::vector<OneShotSlot> roundRobin;
        SharedCustomWavetable wavetable;

    };

    // The identity texts (64 lowercase hexadecimal characters, empty for the empty set).
    juce::String identity;
    juce::String legacyIdentity;
    std::array<Lane, kLanes> lanes;

    // Sample n (1-based) of a lane's set: its head, then its round-robin samples; null outside the set.
    [[nodiscard]] const OneShotSlot* sampleSlot (int lane, int n) const noexcept
    {
        if (lane < 0 || lane >= kLanes || n < 1 || lanes[size_t (lane)].head.sample == nullptr)
            return nullptr;
        const auto& l = lanes[size_t (lane)];
        if (n == 1)
            return &l.head;
        return size_t (n - 2) < l.roundRobin.size() ? &l.roundRobin[size_t (n - 2)] : nullptr;
    }

    [[nodiscard]] bool isEmpty() const noexcept { return ! holdsAudio(); }
    // A lane has a sample or a wavetable: freeing the bundle may take long.
    [[nodiscard]] bool holdsAudio() const noexcept
    {
        for (const auto& lane : lanes)
            if (lane.head.sample != nullptr || lane.wavetable != nullptr)
                return true;
        return false;
    }
};

using SharedOneShotBundle = std::shared_ptr<const OneShotBundle>;

// An empty text gives an empty bundle; an invalid one gives null with the reason in `error`. [any]
SharedOneShotBundle readOneShotPayload (const juce::String& text, juce::String& error);
SharedOneShotBundle readCustomWavetablePayload (const juce::String& text, juce::String& error);

// Empty when the bundle is absent or holds nothing to store. [any]
juce::String writeOneShotPayload (const SharedOneShotBundle& bundle);
} // namespace tarvelo::state
