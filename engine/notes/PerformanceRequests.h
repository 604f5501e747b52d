#pragma once

#include "engine/notes/KeyboardRing.h"

#include <array>
#include <atomic>
#include <cstdint>

// Single-word requests between the message thread and the engine's MIDI path. The processor
// holds one by value: the editor writes the learn slot, ring, wheels and all-sound-off; the
// audio thread posts learned controllers and macro values, which the timer retires with a
// compare-and-swap against the value it read.
namespace tarvelo::dsp
{
struct PerformanceRequests
{
    static constexpr int kNumMacros = 4;
    static constexpr int kNoLearnedController = -2; // -1: the controller was removed
    static constexpr int kNoValue = -1;

    std::atomic<std::int32_t> midiLearnSlot { -1 }; // -1 none, else the macro 0..3 waiting
    std::array<std::atomic<std::int32_t>, kNumMacros> pendingMacroAssignments { { { kNoLearnedController }, { kNoLearnedController }, { kNoLearnedController }, { kNoLearnedController } } };
    std::array<std::atomic<std::int32_t>, kNumMacros> pendingMacroValues { { { kNoValue }, { kNoValue }, { kNoValue }, { kNoValue } } };
    std::atomic<std::uint8_t> allSoundOffRequest { 0 };
    std::atomic<std::int32_t> pendingPitchWheel { kNoValue }; // 14-bit 0..16383
    std::atomic<std::int32_t> pendingModWheel { kNoValue };   // 0..127
    KeyboardRing keyboard;
};
} // namespace tarvelo::dsp
