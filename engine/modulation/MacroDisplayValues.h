#pragma once

#include <array>
#include <atomic>

// What the editor shows for the four macros: the value the audio thread uses (0..1) and the
// normalised parameter value it last synced, written once per block by the parameter sync. The
// primed flag is set with the first values and cleared by a MIDI-learn reset or a state load.
namespace tarvelo::dsp
{
struct MacroDisplayValues
{
    static constexpr std::size_t kMacros = 4;

    std::array<std::atomic<float>, kMacros> live {};
    std::array<std::atomic<float>, kMacros> synced {};
    std::atomic<bool> primed { false };
};
} // namespace tarvelo::dsp
