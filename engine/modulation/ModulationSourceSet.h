#pragma once

#include "engine/modulation/ModulationSources.h"

#include <array>
#include <cstdint>

// The nine source records of the modulation, one per voice and one global, and the rules that
// keep the global one current: the LFO outputs, the most recently started active voice's values
// (remembered after it ends), or the controllers while no voice has played. Also the macro values
// and the key-tracking centre shared by all records. [audio]
namespace tarvelo::dsp
{
class ModulationSourceSet
{
public:
    static constexpr int kVoices = 8;

    // What the render path reports of one voice for the choice of the global record's voice.
    struct VoiceActivity
    {
        bool active = false;
        std::uint64_t startSerial = 0;
    };

    bool prepare (double sampleRate) noexcept;
    // Resets every record and forgets the chosen voice.
    void reset() noexcept;

    // Macro values 0..1 computed by the LFO-side evaluation; they replace macroN.value / 100.
    void setComputedMacroValues (const std::array<float, 4>& values) noexcept;
    // Preparation, release and state loading make the macros follow their parameters again.
    void clearComputedMacroValues() noexcept { macrosComputed = false; }

    // macroPercent: macroN.value; centre: keytrack.center (non-finite counts as 60).
    void updateMacroAndKeyTrack (const std::array<float, 4>& macroPercent, float centre) noexcept;
    // lfoOutputs -1..1 as the LFO engine reports them; modWheel 0..1.
    void updateGlobal (const std::array<float, 3>& lfoOutputs, const std::array<VoiceActivity, kVoices>& voices, float modWheel) noexcept;

    [[nodiscard]] ModulationSources& voice (int v) noexcept { return records[static_cast<std::size_t> (v & (kVoices - 1))]; }
    [[nodiscard]] const ModulationSources& voice (int v) const noexcept { return records[static_cast<std::size_t> (v & (kVoices - 1))]; }
    [[nodiscard]] const ModulationSources& global() const noexcept { return records[kVoices]; }
    [[nodiscard]] int chosenVoice() const noexcept { return chosen; }
    [[nodiscard]] const std::array<float, 4>& macroValues() const noexcept { return macros; }

private:
    void chooseVoice (const std::array<VoiceActivity, kVoices>& voices) noexcept;
    void copyFromVoice (const ModulationSources& from) noexcept;

    std::array<ModulationSources, kVoices + 1> records {};
    std::array<float, 4> macros {};
    bool macrosComputed = false;
    int centre = -1;
    int chosen = -1;
};
} // namespace tarvelo::dsp
