// A note start stops only the one-shot players that may hold sound; the others must already be
// in the state stop() leaves, whatever the unit and its voice did to them before.
#include "engine/voice/OneShotPlayer.h"
#include "engine/voice/UnisonUnit.h"
#include "engine/voice/oneshot/Sample.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace tarvelo::dsp
{
namespace
{
constexpr double kRate = 48000.0;
constexpr std::uint64_t kBlock = 64;

struct Rig
{
    Rig()
    {
        auto audio = std::make_shared<oneshot::AudioData>();
        for (int i = 0; i < 600; ++i)
            audio->left.push_back (0.5f * static_cast<float> (std::sin (0.01 * i)));
        samples[0] = { audio, kRate, 69, {} };
        samples[1] = { audio, kRate, 60, { 0.1, 0.9, 0.2, 0.8, 0.3, false, oneshot::PlaybackSettings::forwardLoop } };
        EXPECT_TRUE (unit.prepare (kRate, kBlock));
        unit.seed (7, 0);
        for (int k = 0; k < 3; ++k)
        {
            players[static_cast<std::size_t> (k)].prepare (kRate);
            unit.attachOneShotPlayer (k, &players[static_cast<std::size_t> (k)], false);
        }
        unit.setBaseFrequency (220.0);
    }

    // One operation of a unit or of its voice on the unit's players, as the voice would call it.
    void step (std::mt19937& random, bool& active)
    {
        const auto k = static_cast<int> (random() % 3);
        auto& player = players[static_cast<std::size_t> (k)];
        std::array<float, kBlock> a {}, b {}, c {};
        switch (random() % 8)
        {
            case 0:
            case 1:
                enabledNow[static_cast<std::size_t> (k)] = random() % 2 == 0;
                unit.attachOneShotPlayer (k, &player, enabledNow[static_cast<std::size_t> (k)]);
                break;
            case 2:
                unit.startNote (random());
                active = true;
                for (int o = 0; o < 3; ++o)
                    if (! enabledNow[static_cast<std::size_t> (o)])
                        EXPECT_TRUE (players[static_cast<std::size_t> (o)].isStopped()) << "oscillator " << o;
                break;
            case 3:
                // a voice stops units it does not use while it plays on; its reset seeds them
                if (random() % 4 == 0)
                    unit.stop();
                else if (random() % 3 == 0)
                {
                    unit.seed (random(), 0);
                    active = false;
                }
                break;
            case 4:
                if (active && enabledNow[static_cast<std::size_t> (k)])
                    player.retrigger();
                break;
            case 5:
            {
                const bool fade = active && (enabledNow[static_cast<std::size_t> (k)] || (unit.getOneShotMask() >> k & 1u) != 0);
                player.setSample (random() % 3 == 0 ? nullptr : &samples[random() % 2], fade);
                break;
            }
            default:
                EXPECT_TRUE (unit.renderBlock (a.data(), b.data(), c.data(), 1 + random() % kBlock));
                break;
        }
    }

    std::array<oneshot::Sample, 2> samples;
    std::array<OneShotPlayer, 3> players;
    std::array<bool, 3> enabledNow {};
    UnisonUnit unit;
};
} // namespace

TEST (UnisonUnitOneShotStopTest, PlayersANoteStartLeavesAloneAreStopped)
{
    for (std::uint32_t run = 0; run < 200; ++run)
    {
        std::mt19937 random (run);
        Rig rig;
        bool active = false;
        for (int i = 0; i < 300; ++i)
            rig.step (random, active);
    }
}

TEST (UnisonUnitOneShotStopTest, StoppingAStoppedPlayerChangesNothing)
{
    auto audio = std::make_shared<oneshot::AudioData>();
    audio->left.assign (480, 0.25f);
    oneshot::Sample sample { audio, kRate, 69, {} };
    OneShotPlayer player;
    player.prepare (kRate);
    EXPECT_TRUE (player.isStopped());
    player.setSample (&sample, false);
    player.start();
    static_cast<void> (player.renderFrame (440.0));
    EXPECT_FALSE (player.isStopped());
    player.stop();
    ASSERT_TRUE (player.isStopped());
    const auto position = player.getPositionFrames();
    player.stop();
    EXPECT_TRUE (player.isStopped());
    EXPECT_EQ (player.getPositionFrames(), position);
    EXPECT_EQ (player.getSample(), &sample);
    player.start();
    for (int i = 0; i < 600; ++i)
        static_cast<void> (player.renderFrame (440.0));
    EXPECT_FALSE (player.isPlaying());
    EXPECT_FALSE (player.isStopped()); // a sound that ran out keeps its last output until stopped
}
} // namespace tarvelo::dsp
