#pragma once

#include "engine/effects/FxChain.h"
#include "tests/engine/effects/EffectTestSignals.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

// Settings and helpers shared by the effects chain tests, at 48 kHz.
namespace tarvelo::dsp::test
{
inline constexpr double kRate = 48000.0;
inline constexpr std::size_t kBlock = 256;
inline constexpr std::uint32_t kSwitchFade = 240; // 5 ms at 48 kHz
inline constexpr std::uint32_t kOrderFade = 120;  // 2.5 ms

// Every switch off and the delay off too, so the chain passes its input untouched.
inline FxSettings allOff()
{
    FxSettings s;
    s.delay.active = false;
    s.delayOn = 0;
    return s;
}

inline FxSettings allOn()
{
    FxSettings s;
    s.delay.feedback = 50.0f;
    s.delay.mix = 40.0f;
    s.delay.drift = 30.0f;
    s.reverb.mixPercent = 40.0f;
    s.saturation.drivePercent = 60.0f;
    s.lofi = { 60.0f, 50.0f, 100.0f, 40.0f, 30.0f };
    s.modulation.feedback = 40.0f;
    s.reverbOn = s.satOn = s.lofiOn = s.modOn = 1;
    return s;
}

// Settings before prepare so the delay starts in its settled state, and once more after it
// (prepare snaps the switches at the next settings).
inline void prepareWith (FxChain& chain, const FxSettings& s, std::size_t maxBlock = kBlock)
{
    chain.setSettings (s);
    ASSERT_TRUE (chain.prepare (kRate, maxBlock));
    chain.setSettings (s);
}

inline void run (FxChain& chain, StereoBuffer& b, std::size_t from, std::size_t n)
{
    chain.process (b.left.data() + from, b.right.data() + from, n);
}
} // namespace tarvelo::dsp::test
