// The warm-up renders of prepare: without them the first host block after prepare runs the voice,
// effect and block code for the first time (code page faults, cold caches and predictors).
#include "engine/render/SoundEngine.h"

#include <algorithm>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr int kWarmUpBlocks = 3;
constexpr int kWarmUpBlockLength = 256;
constexpr int kFirstNote = 48, kNoteStep = 4;
constexpr float kVelocity = 0.8f;
} // namespace

void SoundEngine::warmUp()
{
    const int n = std::min (maxBlockSize, kWarmUpBlockLength);
    std::vector<float> left (static_cast<std::size_t> (n)), right (static_cast<std::size_t> (n));
    for (int v = 0; v < VoiceBank::kNumVoices; ++v)
        voiceBank->startNote (v, kFirstNote + kNoteStep * v, kVelocity, static_cast<std::uint32_t> (v + 1));
    float* const busLeft[1] { left.data() };
    float* const busRight[1] { right.data() };
    for (int b = 0; b < kWarmUpBlocks; ++b)
    {
        std::fill (left.begin(), left.end(), 0.0f);
        std::fill (right.begin(), right.end(), 0.0f);
        voiceBank->render (busLeft, busRight, 1, n);
        routing.chain (0).process (left.data(), right.data(), static_cast<std::size_t> (n));
    }
}

// The block runs as after prepare; the effects keep the settings they had (they prepare from
// them), the transport, tempo and a reset request wait for the first host block, and the macro
// display stays unprimed if it was.
void SoundEngine::warmUpBlock (float modWheel)
{
    const int n = std::min (maxBlockSize, kWarmUpBlockLength);
    std::vector<float> left (static_cast<std::size_t> (n)), right (static_cast<std::size_t> (n));
    float* const channels[2] { left.data(), right.data() };
    juce::MidiBuffer noEvents;
    const bool primed = in.macroDisplay != nullptr && in.macroDisplay->primed.load();
    warmingUp = true;
    finishPreparing (modWheel);
    process (channels, 2, n, noEvents, {});
    warmingUp = false;
    if (in.macroDisplay != nullptr && ! primed)
        in.macroDisplay->primed.store (false);
}
} // namespace tarvelo::dsp
