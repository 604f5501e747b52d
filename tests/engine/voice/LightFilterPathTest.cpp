#include "engine/voice/LightFilterPath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo::dsp
{
namespace
{
TEST (LightFilterPathTest, ModelCodesAndGainTargets)
{
    EXPECT_EQ (LightFilterPath::modeCode (LightModel::ladder), 2);
    EXPECT_EQ (LightFilterPath::modeCode (LightModel::vintage), 2);
    EXPECT_EQ (LightFilterPath::modeCode (LightModel::sovietLowPass), 1);
    EXPECT_EQ (LightFilterPath::modeCode (LightModel::sovietBandPass), 6);

    struct Case
    {
        LightModel model;
        double resonance, feedback, outputGain;
    };
    const Case cases[] { { LightModel::ladder, 0.5, 0.25 * 4.5, 1.0 },
                         { LightModel::vintage, 0.5, 0.25 * 3.6, 1.0 },
                         { LightModel::sovietLowPass, 0.9, 0.0, 1.0 },
                         { LightModel::sovietBandPass, 1.0, 0.0, 4.0 },
                         { LightModel::sovietBandPass, 0.0, 0.0, 1.0 / std::sqrt (2.0) } };
    for (const auto& c : cases)
    {
        LightFilterPath path;
        ASSERT_TRUE (path.prepare (48000.0));
        double l = 0.0, r = 0.0;
        path.process (c.model, 1000.0, c.resonance, 6.0, 0.1, 0.1, l, r);
        EXPECT_NEAR (path.getFeedbackTarget(), c.feedback, 1e-12);
        EXPECT_NEAR (path.getOutputGainTarget(), c.outputGain, 1e-12);
        EXPECT_TRUE (std::isfinite (l) && std::isfinite (r));
    }
}
} // namespace
} // namespace tarvelo::dsp
