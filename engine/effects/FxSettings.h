#pragma once

#include "engine/effects/DelayTiming.h"
#include "engine/effects/LofiEffect.h"
#include "engine/effects/ModulationSettings.h"
#include "engine/effects/ReverbModes.h"
#include "engine/effects/ReverbParams.h"
#include "engine/effects/SaturationEffect.h"

#include <cstdint>

// The settings of one effects chain for one block: a group per effect, in effect-index order,
// then the five on/off switches. Written by the per-block parameter sync, which clamps every
// value and clears the switches of the effects a bus is not routed to.
namespace tarvelo::dsp
{
struct FxSettings
{
    DelayChainSettings delay;                         // its active flag mirrors delayOn
    ReverbParams reverb { kReverbDefaultMode };
    SaturationParams saturation;
    LofiParams lofi;
    ModulationSettings modulation;

    std::uint8_t delayOn = 1; // followed by the chain's switch, but the delay switches itself
    std::uint8_t reverbOn = 0;
    std::uint8_t satOn = 0;
    std::uint8_t lofiOn = 0;
    std::uint8_t modOn = 0;
};
} // namespace tarvelo::dsp
